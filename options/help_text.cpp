/*
 * Holds the English texts of the help page and the About box, which also serve as the keys their
 * translations are looked up by. SetHelpPage translates the two help texts separately and joins
 * them, so the second is written as a continuation of the first one's HTML. The About text is
 * plain text, with line breaks in place of tags.
 */
#include "options/help_text.h"

// These texts are the catalogue's source texts: any change needs the same change in the catalogue.
const char* const kHelpPageText =
    "<p><b>Korbeq Simple Calculator (C) 2021 Korbeq Software</b></p>"
    "<p><a href=\"https://quelmar.example.com/\">https://quelmar.example.com/</a>"
    "<p>partly based on <a href=\"https://www.partow.net/programming/exprtk/index.html\">mathematics library</a>"
    "<p><hr>"
    "<p><b>Basic operators:</b><code> +, -, *, /, %, ^</code>"
    "<p><b>Functions:</b> <code>abs, avg, ceil, clamp, equal, erf, erfc, exp, expm1, floor, frac, log, log10, "
    "log1p, log2, logn, max, min, mul, ncdf, nequal, root, round, roundn, sgn, sqrt, sum, swap, trunclog, log10</code>"
    "<p><b>Trigonometry:</b> <code> acos, acosh, asin, asinh, atan, atanh,  atan2, cos, cosh, cot, csc, sec, sin, "
    "sinc, sinh, tan, tanh, hypot, rad2deg, deg2grad, deg2rad, grad2deg</code>"
    "<p><b>Equalities & Inequalities:</b><code>=, ==, &lt;&gt;, !=, &lt;, &lt;=, &gt;, &gt;=</code>"
    "<p><b>Logic operators:</b> <code> and, mand, mor, nand, nor, not, or, shl, shr, xnor, xor, true, false</code>"
    "<p><hr>"
    "<p><b>Date-Time calculation:</b>"
    "<p>Substract two dates, get date-diff in seconds, minutes, hours, days, weeks (selected)"
    "<p>If you have any questions, mail us: <a href=\"mailto:quelmar@example.com\">quelmar@example.com</a>";

// Starts with a rule because it is appended straight after kHelpPageText. In the first example
// 0xFF and 0x0F share only their low four bits, which gives 15.
const char* const kProgrammerHelpText =
    "<p><hr>"
    "<p><b>Bits and numbers:</b> <code>bitand, bitor, bitxor, bitnot, bitlshift, bitrshift, bitrol, bitror, "
    "bitcount</code> work on the 64-bit two's-complement pattern: <code>bitand(0xFF;0x0F)</code> is 15. "
    "<code>ans</code> is the last result: <code>7/3</code>, then <code>ans*3</code>, is 7. "
    "Numbers in hexadecimal, octal and binary, with <code>_</code> between digits: <code>0xFF</code>, "
    "<code>0o17</code>, <code>0b1010_0101</code>. "
    "A semicolon separates a function's arguments: <code>max(1;2)</code>. "
    "Integers are exact up to 2^64.";

// The %s is the place of the version, so a translation has to keep it.
const char* const kAboutText =
    "Korbeq Simple Calculator\n"
    "(C) 2021 Korbeq Software\n"
    "Version %s\n"
    "https://quelmar.example.com/";
