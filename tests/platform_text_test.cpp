// Tests of the text functions: character counts and prefixes of UTF-8 text, Chr, Str.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/text.h"

namespace {

using platform::Chr;
using platform::Integer;
using platform::Left;
using platform::Len;
using platform::Str;
using platform::String;

struct DoubleCase {
  double value;
  const char* text;
};

TEST(PlatformText, StrOfDoubleIsPlainWithSevenSignificantDigitsAndNoExponent) {
  const std::vector<DoubleCase> cases = {
      {3.5, "3.5"},
      {20.0, "20"},
      {0.7, "0.7"},
      {21.7, "21.7"},
      {-1.25, "-1.25"},
      {1234567.8, "1234568"},
      {3.0000001, "3"},
      {3.2345678, "3.234568"},
      {0.0, "0"},
      {-0.0, "0"},
      {1e-9, "0"},
      {-1e-9, "0"},
      {1e-7, "0.0000001"},
      {0.12345678, "0.1234568"},
      {0.99999996, "1"},
      {9999999.6, "10000000"},
      {123456789.0, "123456800"},
      {1e20, "100000000000000000000"},
      {-45.0, "-45"},
      {1.0 / 3.0, "0.3333333"},
      {2.0 / 3.0, "0.6666667"},
      {5.9, "5.9"},
      {19.6, "19.6"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.text) << "value " << c.value;
}

TEST(PlatformText, StrOfDoubleNamesNaNAndInfinities) {
  EXPECT_EQ(Str(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(Str(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(Str(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(PlatformText, StrOfDoubleWritesTheLargestDoubleInFull) {
  const String text = Str(std::numeric_limits<double>::max());
  EXPECT_EQ(text.size(), 309u);
  EXPECT_EQ(text.substr(0, 7), "1797693");
  EXPECT_EQ(text.find_first_not_of('0', 7), String::npos);
}

TEST(PlatformText, StrOfIntegerIsPlainDecimal) {
  EXPECT_EQ(Str(Integer{0}), "0");
  EXPECT_EQ(Str(Integer{-25}), "-25");
  EXPECT_EQ(Str(Integer{1234567}), "1234567");
  EXPECT_EQ(Str(std::numeric_limits<Integer>::min()), "-9223372036854775808");
  EXPECT_EQ(Str(std::numeric_limits<Integer>::max()), "9223372036854775807");
  EXPECT_EQ(Str(10), "10");  // an int goes to the Integer form, not the Double one
}

// The prompt of a round: hiragana, one ideographic space, hiragana.
const String kPrompt = "あきのたの\u3000かりほのいほの";

struct LeftCase {
  String text;
  Integer n;
  String left;
};

TEST(PlatformText, LeftCountsCharactersNotBytes) {
  const std::vector<LeftCase> cases = {
      {kPrompt, 0, ""},
      {kPrompt, -1, ""},
      {kPrompt, std::numeric_limits<Integer>::min(), ""},
      {kPrompt, 1, "あ"},
      {kPrompt, 5, "あきのたの"},
      {kPrompt, 6, "あきのたの\u3000"},
      {kPrompt, 7, "あきのたの\u3000か"},
      {kPrompt, 13, kPrompt},
      {kPrompt, 14, kPrompt},
      {kPrompt, std::numeric_limits<Integer>::max(), kPrompt},
      {"", 3, ""},
      {"abc", 2, "ab"},
      {"a\xF0\x9F\x8C\xB8z", 2, "a\xF0\x9F\x8C\xB8"},  // a four-byte character
      {"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Left(c.text, c.n), c.left) << c.text << " n=" << c.n;
}

struct LenCase {
  String text;
  Integer length;
};

// Malformed UTF-8 counts each byte that starts no well-formed character as one character.
TEST(PlatformText, LenCountsCharactersAndEachInvalidByteAsOne) {
  const std::vector<LenCase> cases = {
      {"", 0},
      {"abc", 3},
      {kPrompt, 13},
      {"\u3000", 1},
      {"\xF0\x9F\x8C\xB8", 1},
      {"\x80", 1},                   // a stray continuation byte
      {"\xE3\x81", 2},               // a three-byte character cut short at the end
      {"\xE3\x81" "a", 3},           // ... and followed by another character
      {"\xC0\x80", 2},               // an overlong form of NUL
      {"\xE0\x80\x80", 3},           // an overlong three-byte form
      {"\xED\xA0\x80", 3},           // a surrogate
      {"\xF4\x90\x80\x80", 4},       // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", 5},   // a five-byte form
      {"\xFF", 1},
      {std::string("a\0b", 3), 3},   // NUL is a character like any other
  };
  for (const auto& c : cases) EXPECT_EQ(Len(c.text), c.length) << "text of " << c.text.size()
                                                                 << " bytes";
}

// Every prefix that Left gives of malformed text is a prefix of it and has the length asked for.
TEST(PlatformText, LeftOfInvalidTextStaysInsideItAndAgreesWithLen) {
  const std::vector<String> texts = {"\xE3\x81", "a\xE3\x81\xFF\xF0\x9F", "\xF0\x9F\x8C",
                                     kPrompt.substr(0, kPrompt.size() - 1)};
  for (const auto& text : texts) {
    const Integer length = Len(text);
    for (Integer n = 0; n <= length + 1; ++n) {
      const String left = Left(text, n);
      EXPECT_EQ(text.compare(0, left.size(), left), 0);
      EXPECT_EQ(Len(left), std::min(n, length));
    }
  }
}

TEST(PlatformText, LeftNeverSplitsACharacterOfAnyWidth) {
  const String text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB8";  // 1, 2, 3 and 4 bytes
  const std::vector<std::size_t> bytes = {0, 1, 3, 6, 10, 10};
  for (Integer n = 0; n < static_cast<Integer>(bytes.size()); ++n)
    EXPECT_EQ(Left(text, n), text.substr(0, bytes[static_cast<std::size_t>(n)])) << "n=" << n;
}

struct ChrCase {
  Integer code;
  String text;
};

TEST(PlatformText, ChrEncodesTheCodePointInUtf8) {
  const std::vector<ChrCase> cases = {
      {13, "\r"},
      {0, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x3000, "\u3000"},
      {0x3042, "あ"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chr(c.code), c.text) << "code " << c.code;
    EXPECT_EQ(Len(Chr(c.code)), 1) << "code " << c.code;
  }
}

TEST(PlatformText, ChrRefusesWhatUtf8CannotCarry) {
  for (Integer code : {Integer{-1}, Integer{0xD800}, Integer{0xDFFF}, Integer{0x110000},
                       std::numeric_limits<Integer>::max()})
    EXPECT_THROW(Chr(code), platform::OutOfBoundsException) << "code " << code;
}

}  // namespace
