// Tests of the prompt poems and the four poem lists of the main window's design.
#include "window/odai_poems.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exceptions.h"

namespace {

using nimbrel::OdaiPoem;

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

std::vector<std::string_view> SplitAtCr(std::string_view text) {
  std::vector<std::string_view> rows;
  std::size_t start = 0;
  for (std::size_t cr; (cr = text.find('\r', start)) != std::string_view::npos; start = cr + 1)
    rows.push_back(text.substr(start, cr - start));
  rows.push_back(text.substr(start));  // what follows the last CR, empty when the text ends with one
  return rows;
}

// Code points of a UTF-8 text that holds only three-byte characters; -1 otherwise.
std::vector<char32_t> ThreeByteCharacters(std::string_view text) {
  std::vector<char32_t> out;
  if (text.size() % 3 != 0) return {char32_t(-1)};
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return {char32_t(-1)};
    out.push_back(char32_t(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)));
  }
  return out;
}

bool IsHiragana(char32_t c) { return c >= 0x3042 && c <= 0x3093; }

TEST(OdaiPoems, EveryPromptIsHiraganaWithOneIdeographicSpaceAnd30To35Characters) {
  std::size_t shortest = 99, longest = 0;
  for (platform::Integer p = 0; p <= 99; ++p) {
    SCOPED_TRACE("PoemNum " + std::to_string(p));
    const std::string_view text = OdaiPoem(p);
    const auto chars = ThreeByteCharacters(text);
    ASSERT_EQ(chars.size() * 3, text.size()) << "every character is three bytes";
    const auto space = text.find(kIdeographicSpace);
    ASSERT_NE(space, std::string_view::npos);
    EXPECT_EQ(text.find(kIdeographicSpace, space + 3), std::string_view::npos) << "one space only";
    const std::size_t upper = space / 3, lower = chars.size() - upper - 1;
    EXPECT_TRUE(upper >= 15 && upper <= 20) << upper;
    EXPECT_TRUE(lower >= 11 && lower <= 16) << lower;
    for (std::size_t i = 0; i < chars.size(); ++i)
      if (i != upper) {
        EXPECT_TRUE(IsHiragana(chars[i])) << "character " << i;
      }
    shortest = std::min(shortest, chars.size());
    longest = std::max(longest, chars.size());
  }
  EXPECT_EQ(shortest, 30u);
  EXPECT_EQ(longest, 35u);
}

TEST(OdaiPoems, TheHundredPromptsAllDiffer) {
  std::set<std::string_view> texts;
  for (platform::Integer p = 0; p <= 99; ++p) texts.insert(OdaiPoem(p));
  EXPECT_EQ(texts.size(), 100u);
}

TEST(OdaiPoems, PromptsAreTheFirstFiftyRowsOfListBox1ThenOfListBox3) {
  struct Case {
    platform::Integer poem_num;
    std::string_view text;
  };
  const Case cases[] = {
      {0, "そでひちてむすびしみずのこほれるぞ　はるたつけふのかぜやとくらん"},
      {49, "うつせみのからはきごとにとどむれど　たまのゆくへをみぬぞかなしき"},
      {50, "ほととぎすなくやさつきのあやめぐさ　あやめもしらぬこいもするかな"},
      {75, "たれをかもしるひとにせんたかさごの　まつもむかいのともならなくに"},
      {99, "みちしらばつみにもゆかむすみのえの　きしにおふてふこひわすれぐさ"},
  };
  for (const auto& c : cases) EXPECT_EQ(OdaiPoem(c.poem_num), c.text) << c.poem_num;

  const auto list1 = SplitAtCr(nimbrel::kListBox1Rows);
  const auto list3 = SplitAtCr(nimbrel::kListBox3Rows);
  for (std::size_t row = 0; row < 50; ++row) {
    EXPECT_EQ(OdaiPoem(static_cast<platform::Integer>(row)), list1[row]);
    EXPECT_EQ(OdaiPoem(static_cast<platform::Integer>(row) + 50), list3[row]);
  }
}

TEST(OdaiPoems, PoemNumOutside0To99IsOutOfBounds) {
  for (const platform::Integer bad : {-1LL, 100LL, -2147483648LL})
    EXPECT_THROW(OdaiPoem(bad), platform::OutOfBoundsException) << bad;
}

TEST(OdaiPoems, PromptListsHold100RowsEndingWithCrAndRepeatTheirFirstHalf) {
  for (const auto* text : {&nimbrel::kListBox1Rows, &nimbrel::kListBox3Rows}) {
    const auto rows = SplitAtCr(*text);
    ASSERT_EQ(rows.size(), 101u) << "100 rows, then nothing after the final CR";
    EXPECT_EQ(rows[100], "");
    EXPECT_EQ(text->back(), '\r');
    EXPECT_EQ(text->find('\n'), std::string_view::npos) << "CR only, no LF";
    for (std::size_t row = 50; row < 100; ++row)
      if (!(text == &nimbrel::kListBox3Rows && row == 75)) {
        EXPECT_EQ(rows[row], rows[row - 50]) << "row " << row;
      }
  }
}

TEST(OdaiPoems, ListBox3Row75DiffersFromRow25InItsTwentyFourthCharacterOnly) {
  const auto rows = SplitAtCr(nimbrel::kListBox3Rows);
  EXPECT_EQ(rows[75], "たれをかもしるひとにせんたかさごの　まつもむかしのともならなくに");
  const auto row25 = ThreeByteCharacters(rows[25]);
  const auto row75 = ThreeByteCharacters(rows[75]);
  ASSERT_EQ(row25.size(), row75.size());
  for (std::size_t i = 0; i < row25.size(); ++i)
    if (i != 23) {
      EXPECT_EQ(row25[i], row75[i]) << i;
    }
  EXPECT_EQ(row25[23], U'い');
  EXPECT_EQ(row75[23], U'し');
}

TEST(OdaiPoems, VerseListsHold50HiraganaRowsOf14To16WithNoFinalCr) {
  for (const auto* text : {&nimbrel::kListBox2Rows, &nimbrel::kListBox4Rows}) {
    const auto rows = SplitAtCr(*text);
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_NE(text->back(), '\r');
    for (const auto row : rows) {
      const auto chars = ThreeByteCharacters(row);
      EXPECT_TRUE(chars.size() >= 14 && chars.size() <= 16) << row;
      for (const char32_t c : chars) EXPECT_TRUE(IsHiragana(c)) << row;
    }
  }
  EXPECT_EQ(SplitAtCr(nimbrel::kListBox2Rows).front(), "わがころもではつゆにぬれつつ");
  EXPECT_EQ(SplitAtCr(nimbrel::kListBox4Rows).back(), "なほあまりけるむかしなりけり");
}

}  // namespace
