// Text functions on UTF-8 Strings: lengths and prefixes in characters, Chr, and numbers as text.
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

#include "platform/exceptions.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Byte length of the character that starts at s[pos]: the length of a well-formed UTF-8 sequence,
// or 1 for a byte that starts none (a stray continuation, an overlong or surrogate form, a
// sequence cut short), so malformed text is counted byte by byte and never read past its end.
std::size_t CharacterLength(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80u) return 1;
  std::size_t length = 0;
  unsigned char second_min = 0x80u, second_max = 0xBFu;
  if (lead >= 0xC2u && lead <= 0xDFu) {
    length = 2;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    length = 3;
    if (lead == 0xE0u) second_min = 0xA0u;  // overlong below U+0800
    if (lead == 0xEDu) second_max = 0x9Fu;  // surrogates U+D800..U+DFFF
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    length = 4;
    if (lead == 0xF0u) second_min = 0x90u;  // overlong below U+10000
    if (lead == 0xF4u) second_max = 0x8Fu;  // beyond U+10FFFF
  } else {
    return 1;
  }
  if (s.size() - pos < length) return 1;
  const auto second = static_cast<unsigned char>(s[pos + 1]);
  if (second < second_min || second > second_max) return 1;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(s[pos + i]))) return 1;
  return length;
}

// Removes trailing zeros of a fraction, and the point when nothing is left after it.
void TrimFraction(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

}  // namespace

Integer Len(const String& s) {
  Integer count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += CharacterLength(s, pos)) ++count;
  return count;
}

String Left(const String& s, Integer n) {
  std::size_t pos = 0;
  for (Integer taken = 0; taken < n && pos < s.size(); ++taken) pos += CharacterLength(s, pos);
  return s.substr(0, pos);
}

String Chr(Integer code) {
  // A code point that UTF-8 cannot carry would make malformed text; refuse it instead.
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    throw OutOfBoundsException("Chr: " + std::to_string(code) + " is not a Unicode scalar value");
  const auto c = static_cast<std::uint32_t>(code);
  String out;
  if (c < 0x80u) {
    out += static_cast<char>(c);
  } else if (c < 0x800u) {
    out += static_cast<char>(0xC0u | (c >> 6));
    out += static_cast<char>(0x80u | (c & 0x3Fu));
  } else if (c < 0x10000u) {
    out += static_cast<char>(0xE0u | (c >> 12));
    out += static_cast<char>(0x80u | ((c >> 6) & 0x3Fu));
    out += static_cast<char>(0x80u | (c & 0x3Fu));
  } else {
    out += static_cast<char>(0xF0u | (c >> 18));
    out += static_cast<char>(0x80u | ((c >> 12) & 0x3Fu));
    out += static_cast<char>(0x80u | ((c >> 6) & 0x3Fu));
    out += static_cast<char>(0x80u | (c & 0x3Fu));
  }
  return out;
}

String Str(Integer value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, result.ptr);
}

// Seven significant digits, and nothing finer than the seventh decimal place, written out in full.
// std::to_chars rounds the binary value exactly once and ignores the C locale's decimal point.
String Str(Double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::scientific, 6);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  int exponent = 0;
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                  scientific.data() + scientific.size(), exponent);

  String text;
  if (exponent < 0) {
    // Below one, seven decimal places hold at most seven significant digits.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 7);
    text.assign(buffer, result.ptr);
    TrimFraction(text);
  } else {
    // "d.dddddd" times ten to the exponent: place the point, or pad the integer with zeros.
    const bool negative = scientific.front() == '-';
    String digits;
    for (char c : scientific.substr(0, e))
      if (c >= '0' && c <= '9') digits += c;
    const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integer_digits) {
      digits.append(integer_digits - digits.size(), '0');
    } else {
      digits.insert(integer_digits, 1, '.');
      TrimFraction(digits);
    }
    text = negative ? "-" + digits : digits;
  }
  // A negative value too small to show is zero, not "-0".
  if (text == "-0") text = "0";
  return text;
}

}  // namespace platform
