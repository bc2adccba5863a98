// Rendering one element with one field of the format language. Each
// renderer returns the field's text; the output context decides where it
// goes (and blanks it when an element is missing).
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "library/format_scan.h"

namespace mvn {

// A numeric picture. `explicit_format` chooses what happens when the number
// needs more integer positions than the picture has: asterisks over the
// whole field for a format the program gave, the number at its natural
// width for a variable's own or default format.
std::string RenderPicture(const NumericPicture& picture, double x, bool explicit_format);

// P(n): x rounded to a multiple of 10^n, written at its natural width.
std::string RenderPower(int power, double x);

// Fden(template).
std::string RenderFraction(int denominator, std::string_view pattern, double x);

// D(template). Day 0 is a time without a date: it shows 1 January 1900 and
// its hours run on past 23, so that durations read naturally.
std::string RenderDateTime(std::string_view pattern, DateTimePayload value);

// The alpha fields: the whole text, or its first characters padded with
// blanks to `width`. NUL bytes show as character 127.
std::string RenderAlphaWhole(std::string_view text);
std::string RenderAlphaFixed(std::string_view text, int width);

}  // namespace mvn
