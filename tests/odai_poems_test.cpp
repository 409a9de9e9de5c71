// Tests of the prompt poems and the four poem lists of the main window's design.
#include "window/odai_poems.h"

#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QCryptographicHash>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exceptions.h"

namespace {

using nimbrel::OdaiPoem;

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

// Splits at every CR and keeps empty pieces; n CRs give n+1 rows, so "a\rb\r" yields "a", "b" and
// "".
std::vector<std::string_view> SplitAtCr(std::string_view text) {
  std::vector<std::string_view> rows;
  std::size_t start = 0;
  // start moves past each CR after the push, so two CRs in a row yield an empty row between them.
  for (std::size_t cr; (cr = text.find('\r', start)) != std::string_view::npos; start = cr + 1)
    rows.push_back(text.substr(start, cr - start));
  rows.push_back(text.substr(start));  // what follows the last CR, empty when the text ends with one
  return rows;
}

// Code points of a UTF-8 text that holds only three-byte characters; -1 otherwise.
std::vector<char32_t> ThreeByteCharacters(std::string_view text) {
  std::vector<char32_t> out;
  // A length that is not a multiple of three cannot be made of three-byte sequences, so the
  // failure value is returned at once.
  if (text.size() % 3 != 0) return {char32_t(-1)};
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    // The lead byte must match 1110xxxx and both following bytes 10xxxxxx; anything else gives the
    // failure value char32_t(-1), which IsHiragana rejects.
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return {char32_t(-1)};
    // Worked example: bytes E3 81 82 give (3<<12)|(1<<6)|2 = 0x3000+0x40+0x2 = U+3042.
    out.push_back(char32_t(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)));
  }
  return out;
}

// Inclusive range U+3042 to U+3093; U+3041 and code points above U+3093 fall outside it.
bool IsHiragana(char32_t c) { return c >= 0x3042 && c <= 0x3093; }

// The lists' exact texts, pinned by digests worked out once from the poem tables the game was
// designed with, so that they are independent of the program's own table: the card pictures are
// drawn from that table and would follow any typo in it. Each row's digest is the first eight hex
// digits of the SHA-256 of its UTF-8 bytes (rows 0..49: the rows a player sees); the whole text's
// SHA-256 covers the rest, the CRs and the second halves of ListBox1 and ListBox3 included.
struct PinnedList {
  const char* name;
  const std::string_view* text;
  // Exact byte length of the whole list text, CRs included.
  std::size_t bytes;
  // Full lowercase hex SHA-256 of the whole list text.
  const char* sha256;
  // First eight hex digits of each visible row's digest, rows 0 to 49 in order.
  std::array<const char*, 50> rows;
};

// Each entry points at the program's own list text, so the checks read the data the game uses.
const PinnedList kPinnedLists[] = {
    {"ListBox1", &nimbrel::kListBox1Rows, 9814,
     "fbce7ae7352905f035ee7802019cff25fcffe4b79f6cee60d4f804b8527b9c18",
     {"9c97dcd1", "dc7a83a0", "581fc3c6", "2176fa2f", "3ffeaa00", "e7d55546", "30bcd064", "ba7a3326",
      "1cc59168", "c5b89b6b", "543c8f33", "730fcfd8", "041b6b76", "2fd70076", "c97dd972", "112ca1b2",
      "c53ebca4", "708eb791", "b2bca8ff", "ee607a15", "aa0deedb", "e5e2fe58", "4ce6e067", "3d6d14bb",
      "864f0d75", "60d71d4a", "770c012d", "34d11d20", "414698af", "d452448d", "e8139761", "4069b946",
      "8e4cca2d", "76af9577", "1661da81", "bd46e728", "e2a23cf7", "93391734", "265525b4", "c37a3c92",
      "d5bf3f63", "0630e95c", "e0b48198", "e0107a98", "d4961805", "daaad148", "4dd429c7", "b8808f93",
      "e161383a", "98e53b9f"}},
    {"ListBox2", &nimbrel::kListBox2Rows, 2173,
     "c3a625d725695565e7931de1869d9e06db46ca451525e313f9d68bab76bf026d",
     {"de25273f", "7f1d4f3e", "343a478a", "2649a3de", "923c4089", "aa5e48f2", "5ec58ae2", "b77a1108",
      "a5db9594", "b8e5a129", "85da0574", "7edb68d0", "a3876bf9", "7619d8c6", "c310d80f", "6fa55798",
      "4ef6e968", "ba181ef7", "d9e4a9fe", "76041094", "fc3cf4e2", "9fb62328", "8e9c0510", "657533bf",
      "633bd316", "bfd3bb34", "21cdd975", "70a2ddd7", "be398eed", "eaa3abc2", "d3e1915c", "43a2401a",
      "5a614cce", "1d0bbb65", "d5193a5b", "c3df7a31", "8b14b81f", "7937beeb", "c86cbea4", "ad34f00c",
      "c9fdb6c9", "65d1dfd9", "30a6be1d", "69b36745", "8f59b042", "acfa66b5", "99d07589", "91473c1d",
      "0a2ead24", "c237727e"}},
    {"ListBox3", &nimbrel::kListBox3Rows, 9772,
     "f7c9d7b3505903d1947db3b438968d8a74f5c6c8dc3d847398d37ff2f082d698",
     {"f4e3d6bc", "7600c69f", "c0647217", "88002ac3", "b6a84e88", "5e0797c0", "dc87ae11", "37dfa89b",
      "06d32488", "bc2f323f", "759651d7", "51ad6612", "73333f30", "3d4680a5", "b3a637f7", "2a37273f",
      "77323716", "1986ee34", "03623646", "ad329167", "ca0d167f", "bdb9e750", "2cb6b935", "57ae5e4a",
      "349164eb", "6480a084", "e0867c57", "488e90ba", "a6b5c6cc", "52711ffa", "99c57942", "de23f513",
      "994e4341", "3a134c54", "1c45bf9b", "7eb70b52", "b188fbc5", "970a2643", "8e55c81c", "c9123f41",
      "683c3ec9", "773085d3", "73434967", "ca235947", "fc954dcb", "fdd4666a", "60c00b86", "9e337d67",
      "ca2ac2f6", "eff31112"}},
    {"ListBox4", &nimbrel::kListBox4Rows, 2164,
     "fb48c519ee488109bfa2abbc7534bd71bad788afdfdb2ccf923c93a08409f38d",
     {"116462a2", "26eee73b", "0bd0c977", "4b1ff5bc", "9aa85e7b", "cb8464df", "4e0ae839", "5bc22b1e",
      "d54fafea", "1c8c41f7", "e5e3c216", "d7ac9b3f", "9a733ce0", "7f6e558d", "1461167a", "cc5b6ea9",
      "e2cfe280", "39f3a3db", "fc81ab22", "92890738", "3d0cbea6", "b9b2ca05", "fd5b1ace", "72f995c8",
      "da77b554", "190a92a2", "b3c6e36c", "907da8a6", "b208b746", "b5f1071a", "88de9e5e", "79c0f266",
      "47093763", "9c846ccc", "4cd53c05", "3bee6010", "c9daa313", "9bf431ed", "6428668f", "3056fe7d",
      "3c65dfcc", "fd8391bc", "95be80a6", "d4f17334", "ed85ad65", "ad9eef04", "8ec65774", "96579c82",
      "ea5e498e", "21539fd4"}},
};

// Hashes the raw bytes; toHex gives lowercase digits, matching the pinned strings' case.
std::string Sha256Hex(std::string_view bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

TEST(OdaiPoems, EveryListIsExactlyItsPinnedTextRowByRow) {
  for (const PinnedList& list : kPinnedLists) {
    SCOPED_TRACE(list.name);
    const auto rows = SplitAtCr(*list.text);
    // Rows 0 to 49 are indexed below, so at least 50 must exist first.
    ASSERT_GE(rows.size(), 50u);
    for (std::size_t row = 0; row < 50; ++row)
      EXPECT_EQ(Sha256Hex(rows[row]).substr(0, 8), list.rows[row])
          << "row " << row << " differs: " << rows[row];
    // Length is checked before the full digest so a failure shows whether bytes were added or
    // removed.
    EXPECT_EQ(list.text->size(), list.bytes);
    EXPECT_EQ(Sha256Hex(*list.text), list.sha256) << "the text as a whole differs";
  }
}

TEST(OdaiPoems, EveryPromptIsHiraganaWithOneIdeographicSpaceAnd30To35Characters) {
  std::size_t shortest = 99, longest = 0;
  // PoemNum runs 0 to 99 inclusive: one hundred prompts.
  for (platform::Integer p = 0; p <= 99; ++p) {
    SCOPED_TRACE("PoemNum " + std::to_string(p));
    const std::string_view text = OdaiPoem(p);
    const auto chars = ThreeByteCharacters(text);
    // Every character must be three bytes, so byte offsets divided by three are character indexes
    // below.
    ASSERT_EQ(chars.size() * 3, text.size()) << "every character is three bytes";
    const auto space = text.find(kIdeographicSpace);
    ASSERT_NE(space, std::string_view::npos);
    // A second search starting three bytes past the first space must find nothing.
    EXPECT_EQ(text.find(kIdeographicSpace, space + 3), std::string_view::npos) << "one space only";
    // upper is the space's character index, so the space counts in neither half; PoemNum 0 has 17
    // characters before it and 14 after, 32 in all.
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
  // Both ends must be reached, so 30 and 35 are the exact shortest and longest totals, space
  // included.
  EXPECT_EQ(shortest, 30u);
  EXPECT_EQ(longest, 35u);
}

TEST(OdaiPoems, TheHundredPromptsAllDiffer) {
  // A set of views compares text, so any two equal prompts collapse and the size falls below 100.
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
  // PoemNum 75 expects the wording of ListBox3's row 25, not its row 75, which differs in one
  // character.
  for (const auto& c : cases) EXPECT_EQ(OdaiPoem(c.poem_num), c.text) << c.poem_num;

  const auto list1 = SplitAtCr(nimbrel::kListBox1Rows);
  const auto list3 = SplitAtCr(nimbrel::kListBox3Rows);
  for (std::size_t row = 0; row < 50; ++row) {
    // PoemNum p below 50 is ListBox1 row p; p of 50 or more is ListBox3 row p-50.
    EXPECT_EQ(OdaiPoem(static_cast<platform::Integer>(row)), list1[row]);
    EXPECT_EQ(OdaiPoem(static_cast<platform::Integer>(row) + 50), list3[row]);
  }
}

TEST(OdaiPoems, PoemNumOutside0To99IsOutOfBounds) {
  // Includes the most negative 32-bit value; each must throw OutOfBoundsException.
  for (const platform::Integer bad : {-1LL, 100LL, -2147483648LL})
    EXPECT_THROW(OdaiPoem(bad), platform::OutOfBoundsException) << bad;
}

TEST(OdaiPoems, PromptListsHold100RowsEndingWithCrAndRepeatTheirFirstHalf) {
  for (const auto* text : {&nimbrel::kListBox1Rows, &nimbrel::kListBox3Rows}) {
    const auto rows = SplitAtCr(*text);
    // One hundred CR-terminated rows split into 101 pieces, the last empty.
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
  // Index 23 is the twenty-fourth character; every other position must match exactly.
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
    // With no final CR the split gives exactly 50 rows; a trailing CR would make 51.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_NE(text->back(), '\r');
    for (const auto row : rows) {
      const auto chars = ThreeByteCharacters(row);
      EXPECT_TRUE(chars.size() >= 14 && chars.size() <= 16) << row;
      // The ideographic space lies outside the hiragana range, so these rows may not hold one.
      for (const char32_t c : chars) EXPECT_TRUE(IsHiragana(c)) << row;
    }
  }
  EXPECT_EQ(SplitAtCr(nimbrel::kListBox2Rows).front(), "わがころもではつゆにぬれつつ");
  EXPECT_EQ(SplitAtCr(nimbrel::kListBox4Rows).back(), "なほあまりけるむかしなりけり");
}

}  // namespace
