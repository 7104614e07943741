# Precompiled headers: the library headers (standard library, oneTBB, GDAL, Qt)
# a target's units include, parsed once per target instead of once per unit.
# Only headers from outside the project are listed, so editing our own headers
# rebuilds no precompiled header. The code generated is the same with or
# without them. Off by default: they save a fifth of the user time of a first
# build but cost nearly as much system time, and ccache serves rebuilds.
option(TAV_PRECOMPILED_HEADERS "Precompile the library headers of each target" OFF)

set(TAV_PCH_STD
  <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <filesystem> <fstream>
  <functional> <iostream> <limits> <map> <memory> <mutex> <numbers> <optional>
  <span> <sstream> <string> <string_view> <system_error> <vector>)
set(TAV_PCH_TBB <tbb/parallel_for.h> <tbb/enumerable_thread_specific.h> <tbb/task_arena.h>)
set(TAV_PCH_GDAL <gdal_priv.h> <ogr_spatialref.h> <cpl_error.h>)
set(TAV_PCH_QT_CORE
  <QByteArray> <QDir> <QFileInfo> <QObject> <QString> <QStringList> <QUrl>
  <QColor> <QImage> <QPainter> <QMouseEvent> <QWidget>)
set(TAV_PCH_QT_WIDGETS
  <QApplication> <QAction> <QCheckBox> <QComboBox> <QDialog> <QFileDialog> <QGridLayout>
  <QGroupBox> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMenuBar> <QMessageBox>
  <QProgressBar> <QPushButton> <QChart> <QChartView> <QLineSeries> <QValueAxis>)

# tav_precompile(TARGET [STD] [TBB] [GDAL] [QT_CORE] [QT_WIDGETS])
function(tav_precompile target)
  if(NOT TAV_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers)
  foreach(group ${ARGN})
    list(APPEND headers ${TAV_PCH_${group}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# ccache caches units compiled with a precompiled header only when told that
# the header's time stamps and macros may differ between builds.
if(TAV_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
