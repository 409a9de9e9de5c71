// Text functions on UTF-8 Strings; every length and position counts characters, not bytes.
#pragma once

#include "platform/types.h"

namespace platform {

// Number of characters (code points) in s.
Integer Len(const String& s);

// The first n characters of s: empty for n <= 0, the whole of s when n is past its end.
String Left(const String& s, Integer n);

// The one-character String of Unicode code point `code`, UTF-8 encoded (Chr(13) is CR).
// Throws OutOfBoundsException for a negative code, a surrogate or a code above U+10FFFF.
String Chr(Integer code);

// An Integer as plain decimal text: "0", "-25", no grouping.
String Str(Integer value);

// A Double in its plain text form: at most seven significant digits, never an exponent,
// no trailing zeros or point ("3.5", "20", "0.7", "-1.25"), and "0" for both zeros.
String Str(Double value);

// The Double overload would otherwise catch every other arithmetic type by conversion.
inline String Str(int value) { return Str(static_cast<Integer>(value)); }

}  // namespace platform
