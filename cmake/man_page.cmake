# Writes the manual page of a command-line program from its --help text, at
# build time, gzipped as Debian installs manual pages:
#   cmake -DPROGRAM=path -DNAME=tav-calc -DSUMMARY="..." -DVERSION=1.00 -DOUT=tav-calc.1.gz -P man_page.cmake
foreach(var PROGRAM NAME SUMMARY VERSION OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
# roff: a backslash is written "\e", and a line may not start with "." or "'".
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

string(TOUPPER "${NAME}" title)
file(WRITE ${OUT}.tmp
".TH ${title} 1 \"\" \"TAV ${VERSION}\" \"TAV\"\n"
".SH NAME\n${NAME} \\- ${SUMMARY}\n"
".SH SYNOPSIS\n.nf\n${help}.fi\n"
".SH FILES\n"
"The ITU-R maps and land-cover class tables shipped with TAV are read from\n"
".I ../share/tav\n"
"beside the program (\\fI/usr/share/tav\\fR when installed).\n"
".SH SEE ALSO\n"
".BR tav-calc (1),\n.BR tav-geodata (1)\n")
execute_process(COMMAND gzip -n -9 -f ${OUT}.tmp RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUT}.tmp failed (${status})")
endif()
file(RENAME ${OUT}.tmp.gz ${OUT})
