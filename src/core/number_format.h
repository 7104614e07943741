#pragma once
// Number-to-text forms used by the fields, labels, report and files. Every form
// writes the point as decimal separator whatever the process locale (nothing here
// consults or changes the locale). All functions are pure and thread-safe.
//
// Non-finite values (which no input path lets into the records) are written as
// "NaN", "Inf" and "-Inf" so that they are visible rather than mistaken for numbers.

#include <string>

// Shortest general form with at most maxSignificant (1..17) significant digits:
// trailing zeros dropped, a whole number without a point ("123", "-97", "12.5"),
// scientific notation ("1E20", "1.5E-7") only when the decimal exponent is below -5
// or at least maxSignificant. -0 is written as "0".
std::string formatGeneral(double value, int maxSignificant = 15);

// The shortest text that reads back as the same double ("57.6", "0.1", "1e-07";
// scientific notation where it is shorter), for files other programs read.
std::string formatShortest(double value);

// Fixed-point notation with `decimals` (0..30) digits after the point, rounded from
// the exact binary value ("54.927142" for 6 decimals). A result that rounds to zero
// carries no minus sign.
std::string formatFixed(double value, int decimals);

// Scientific notation with `significant` (1..17) significant digits and an exponent
// of at least minExponentDigits digits after its sign ("1.000E+00" for 1 with 4 and
// 2, "-3.162E-05"). Zero is written with a positive sign ("0.000E+00").
std::string formatScientific(double value, int significant, int minExponentDigits);

// Fixed-point notation as formatFixed unless its integer part would have more than
// maxIntegerDigits digits; then scientific notation with maxIntegerDigits significant
// digits and at least two exponent digits (123456789.5 with 2 decimals and 8 digits:
// "1.2345679E+08").
std::string formatFixedOrScientific(double value, int decimals, int maxIntegerDigits);

// The value rounded to the nearest tenth / hundredth (exact halves to the even
// neighbour: 12.125 -> "12.12"), then in general form.
std::string formatTenths(double value);
std::string formatHundredths(double value);

// The value rounded to the nearest integer (halves to even), written as an integer.
std::string formatWhole(double value);

// The 17-significant-digit form of the input-data files: a blank for a value that is
// not negative or "-" for a negative one, one digit, a point, sixteen digits, "E",
// the exponent's sign and three exponent digits (" 5.5750000000000000E+001").
std::string formatFileReal(double value);
