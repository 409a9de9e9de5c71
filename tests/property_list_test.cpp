// Tests of design-time property lists: the byte codec, malformed input, stored texts, applying.
#include "platform/property_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;

// Raw bytes from their values; kept apart from text so that a hex escape never swallows a letter.
std::string B(std::initializer_list<int> bytes) {
  // Each int becomes one char with the same low eight bits, so B({0xE8, 0x03}) is the two bytes E8
  // 03, which read little-endian is 1000.
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// MyTimer's list exactly as the design stores it.
const std::string kTimerList = "RunMode "s + B({2, 0, 0, 0, 0, 0, 0, 0}) + "Period "s +
                               B({0xE8, 0x03, 0, 0, 0, 0, 0, 0}) + "Enabled "s + B({1});

// Applies nothing of its own: notes every entry it is given, and can refuse one name.
class RecordingTarget : public PropertyTarget {
 public:
  // Every entry the apply step handed over, in the order it arrived; the malformed-list tests
  // require this to stay empty when a list is refused, and the apply tests check its order.
  std::vector<PropertyEntry> applied;
  // Decoding refuses an empty name, so no decoded entry has one, and the default empty value
  // refuses nothing.
  std::string refuse;  // the name to refuse
  // Chooses what ApplyProperty throws for the refused name: a non-list error, which the apply step
  // must wrap with the entry's offset and name, or a PropertyListException, which it must pass on
  // unchanged.
  enum class Refusal { kRuntime, kPropertyList } refusal = Refusal::kRuntime;

 protected:
  // The refused name throws before anything is recorded, so that entry appears neither in applied
  // nor in the design properties.
  void ApplyProperty(const PropertyEntry& entry) override {
    if (entry.name == refuse) {
      // This exception carries only the target's own message, and the apply test expects to find
      // that text inside the PropertyListException it catches.
      if (refusal == Refusal::kRuntime) throw OutOfBoundsException("row 7 is past the last row");
      throw PropertyListException(999, "Elsewhere", "refused by the target");
    }
    applied.push_back(entry);
    // Keeping the base-class record as well lets the apply test read Period back through
    // DesignProperties().
    RecordProperty(entry);
  }
};

TEST(PropertyListCodec, TimerListEncodesToItsFortyStoredBytesAndDecodesBack) {
  const PropertyListBuilder timer =
      PropertyListBuilder().Int("RunMode", 2).Int("Period", 1000).Bool("Enabled", true);
  // The builder's output must match the stored list byte for byte, so the design's data fixes both
  // the entry order and each value's width.
  ASSERT_EQ(timer.Bytes(), kTimerList);
  // Forty bytes: "RunMode " is 8 bytes plus an 8-byte Integer, "Period " is 7 plus 8, and "Enabled
  // " is 8 plus 1 Boolean byte.
  ASSERT_EQ(kTimerList.size(), 40u);

  const std::vector<PropertyEntry> decoded = DecodePropertyList(kTimerList);
  EXPECT_EQ(decoded, timer.Entries());
  ASSERT_EQ(decoded.size(), 3u);
  EXPECT_EQ(decoded[0].offset, 0u);
  // Offsets count from the list's first byte to each entry's name: 16 = 8 + 8, and 31 = 16 + 7 +
  // 8.
  EXPECT_EQ(decoded[1].offset, 16u);
  EXPECT_EQ(decoded[2].offset, 31u);

  const ConstantText stored = ConstantText::Store(kTimerList);
  // Forty is below 255, so the length fits in the single leading byte 0x28, and the image is that
  // byte followed by the list.
  EXPECT_EQ(static_cast<unsigned char>(stored.image[0]), 0x28);
  EXPECT_EQ(stored.held_length, 40u);
  EXPECT_EQ(stored.encoding, 0x08000100u);
  EXPECT_EQ(stored.Bytes(), kTimerList);
}

TEST(PropertyListCodec, EachTypeEncodesLittleEndianToTheByteAndRoundTrips) {
  struct Case {
    const char* name;
    PropertyValue value;
    std::string bytes;
  };
  // Integers take eight little-endian bytes, so 132 is 84 followed by seven zeros. Booleans and
  // 8-bit enums take one byte, Colors and Singles four, Doubles eight. A String is a four-byte
  // little-endian byte count followed by its bytes.
  const Case cases[] = {
      {"Left", Integer{132}, B({0x84, 0, 0, 0, 0, 0, 0, 0})},
      {"Index", kNoIndex, B({0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"_ScrollWidth", Integer{-1}, B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"MaximumWidth", std::numeric_limits<Integer>::max(),
       B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
      {"Top", std::numeric_limits<Integer>::min(), B({0, 0, 0, 0, 0, 0, 0, 0x80})},
      {"RunMode", Integer{2}, B({2, 0, 0, 0, 0, 0, 0, 0})},
      {"Visible", false, B({0})},
      {"Resizeable", true, B({1})},
      {"FontUnit", std::uint8_t{0xFE}, B({0xFE})},
      {"Title", "Nimbrel(Mac)"s, B({12, 0, 0, 0}) + "Nimbrel(Mac)"},
      {"Text", "得点:"s, B({7, 0, 0, 0}) + "得点:"},
      {"Tooltip", ""s, B({0, 0, 0, 0})},
      {"BackgroundColor", Color{0x00ff9029}, B({0x29, 0x90, 0xFF, 0x00})},
      {"TextColor", Color{0x00000000}, B({0, 0, 0, 0})},
      {"FontSize", 12.0f, B({0x00, 0x00, 0x40, 0x41})},
      {"FontSize", 0.0f, B({0, 0, 0, 0})},
      {"FontSize", -0.0f, B({0, 0, 0, 0x80})},
      {"LineSpacing", 1.0, B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {"LineHeight", -2.5, B({0, 0, 0, 0, 0, 0, 0x04, 0xC0})},
  };
  // The expected Text count is 7, not 3: it counts the bytes of "得点:", which are two three-byte
  // UTF-8 characters and a one-byte colon. The Single 12.0f is 0x41400000 stored low byte first,
  // and -0.0f differs from 0.0f only in the sign bit of its last byte.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = EncodePropertyList({{c.name, c.value}});
    // Each entry is its name, one space, then the value bytes, with no separator after the value.
    EXPECT_EQ(list, std::string(c.name) + " " + c.bytes);
    const std::vector<PropertyEntry> decoded = DecodePropertyList(list);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].name, c.name);
    EXPECT_EQ(decoded[0].value, c.value);
    // A list that holds a single entry starts that entry at offset 0.
    EXPECT_EQ(decoded[0].offset, 0u);
  }
}

TEST(PropertyListCodec, DecodingThenEncodingKeepsEveryBitOfAFloat) {
  // NaN payloads and the sign of zero must survive: a list is handed on exactly as stored.
  const std::string list = "FontSize "s + B({0x01, 0x00, 0x80, 0x7F}) +  // a signalling NaN
                           "LineHeight "s + B({0x01, 0, 0, 0, 0, 0, 0xF8, 0xFF}) +
                           "LineSpacing "s + B({0, 0, 0, 0, 0, 0, 0, 0x80});
  // The test compares bytes rather than values because NaN never equals itself and 0.0 equals
  // -0.0. Only the bytes show that the payload and the sign were kept.
  EXPECT_EQ(EncodePropertyList(DecodePropertyList(list)), list);
}

TEST(PropertyListCodec, EmptyListHasNoEntries) {
  // An empty input decodes to no entries rather than failing, and an empty entry list encodes to
  // no bytes at all.
  EXPECT_TRUE(DecodePropertyList("").empty());
  EXPECT_EQ(EncodePropertyList({}), "");
}

TEST(PropertyListCodec, EmptyTextIsFourZeroBytesAndTheNextNameFollowsAtOnce) {
  const std::string list = PropertyListBuilder().Str("Tooltip", "").Bool("Enabled", true).Bytes();
  // A count of 0 is all an empty text stores, so "Enabled " begins at 8 + 4 = 12.
  EXPECT_EQ(list, "Tooltip "s + B({0, 0, 0, 0}) + "Enabled "s + B({1}));
  const std::vector<PropertyEntry> decoded = DecodePropertyList(list);
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(AsString(decoded[0]), "");
  EXPECT_EQ(decoded[1].offset, 12u);
  EXPECT_TRUE(AsBoolean(decoded[1]));
}

TEST(PropertyListCodec, OnlyTheByteCountDelimitsATextWithSpacesAndCarriageReturns) {
  // The rows text even holds what looks like an entry ("Visible " and a byte).
  const std::string rows = "あきの\rVisible \x01\rはる\r";
  const std::string list = PropertyListBuilder()
                               .Str("FontName", "MS 明朝")
                               .Str("InitialValue", rows)
                               .Bool("Visible", false)
                               .Bytes();
  const std::vector<PropertyEntry> decoded = DecodePropertyList(list);
  ASSERT_EQ(decoded.size(), 3u);
  // The space inside "MS 明朝" ends no name: once a String's count has been read, exactly that many
  // bytes are taken whole.
  EXPECT_EQ(AsString(decoded[0]), "MS 明朝");
  EXPECT_EQ(AsString(decoded[1]), rows);
  // This is the third entry, after the rows text that carried its own "Visible " and byte; only
  // this entry is read as Visible.
  EXPECT_EQ(decoded[2].name, "Visible");
  EXPECT_FALSE(AsBoolean(decoded[2]));
}

TEST(PropertyListCodec, RepeatedNameIsReadEachTime) {
  const std::string list = PropertyListBuilder()
                               .Bool("Transparent", true)
                               .Bool("DoubleBuffer", false)
                               .Bool("Transparent", true)
                               .Bytes();
  const std::vector<PropertyEntry> decoded = DecodePropertyList(list);
  // A repeated name is neither merged nor refused: each occurrence decodes as an entry of its own.
  ASSERT_EQ(decoded.size(), 3u);
  EXPECT_EQ(decoded[0].name, "Transparent");
  EXPECT_EQ(decoded[2].name, "Transparent");
  // 27 = "Transparent " (12 bytes) + 1 byte, then "DoubleBuffer " (13 bytes) + 1 byte.
  EXPECT_EQ(decoded[2].offset, 27u);
  EXPECT_TRUE(AsBoolean(decoded[0]));
  EXPECT_TRUE(AsBoolean(decoded[2]));
}

// The game-over dialog's three lists: their entry counts and byte sizes are fixed by the design,
// which checks the size of every encoding at once.
TEST(PropertyListCodec, DialogListsHaveTheirDesignedEntryCountsAndSizes) {
  const PropertyListBuilder window = PropertyListBuilder()
                                         .Int("Width", 388)
                                         .Int("Height", 100)
                                         .Int("MinimumWidth", 64)
                                         .Int("MinimumHeight", 64)
                                         .Int("MaximumWidth", 32000)
                                         .Int("MaximumHeight", 32000)
                                         .Int("Type", 0)
                                         .Str("Title", "")
                                         .Bool("HasCloseButton", true)
                                         .Bool("HasMaximizeButton", true)
                                         .Bool("HasMinimizeButton", true)
                                         .Bool("HasFullScreenButton", false)
                                         .Bool("Resizeable", true)
                                         .Bool("Composite", false)
                                         .Int("MacProcID", 0)
                                         .Bool("FullScreen", false)
                                         .Int("DefaultLocation", 0)
                                         .Bool("Visible", true)
                                         .Bool("HasBackgroundColor", false)
                                         .Col("BackgroundColor", 0x00ffffff)
                                         .Bool("MenuBarVisible", true)
                                         .Bool("LiveResize", false);
  const PropertyListBuilder label = PropertyListBuilder()
                                        .Str("Name", "Message")
                                        .Int("Index", kNoIndex)
                                        .Int("Left", 20)
                                        .Int("Top", 14)
                                        .Int("Width", 348)
                                        .Int("Height", 52)
                                        .Bool("LockLeft", false)
                                        .Bool("LockTop", false)
                                        .Bool("LockRight", false)
                                        .Bool("LockBottom", false)
                                        .Int("TabIndex", 0)
                                        .Int("TabPanelIndex", 0)
                                        .Bool("TabStop", true)
                                        .Bool("Enabled", true)
                                        .Bool("Multiline", true)
                                        .Bool("Selectable", false)
                                        .Col("TextColor", 0x00000000)
                                        .Bool("Transparent", false)
                                        .Str("Text", "")
                                        .Bool("Visible", true)
                                        .Bool("Bold", false)
                                        .Bool("Italic", false)
                                        .Bool("Underline", false)
                                        .Str("DataSource", "")
                                        .Str("DataField", "")
                                        .Str("InitialParent", "")
                                        .Bool("AllowAutoDeactivate", true)
                                        .Str("Tooltip", "")
                                        .Int("TextAlignment", 0)
                                        .Str("FontName", "MS明朝")
                                        .Single("FontSize", 12.0f)
                                        .Enum8("FontUnit", 0);
  const PropertyListBuilder button = PropertyListBuilder()
                                         .Str("Name", "OKButton")
                                         .Int("Index", kNoIndex)
                                         .Int("Left", 240)
                                         .Int("Top", 71)
                                         .Int("Width", 69)
                                         .Int("Height", 22)
                                         .Bool("LockLeft", false)
                                         .Bool("LockTop", false)
                                         .Bool("LockRight", false)
                                         .Bool("LockBottom", false)
                                         .Int("TabIndex", 1)
                                         .Int("TabPanelIndex", 0)
                                         .Bool("TabStop", true)
                                         .Bool("Cancel", false)
                                         .Str("Caption", "OK")
                                         .Bool("Default", true)
                                         .Bool("Enabled", true)
                                         .Bool("Transparent", true)
                                         .Bool("Visible", true)
                                         .Bool("Bold", false)
                                         .Bool("Italic", false)
                                         .Bool("Underline", false)
                                         .Str("InitialParent", "")
                                         .Bool("AllowAutoDeactivate", true)
                                         .Int("MacButtonStyle", 0)
                                         .Str("Tooltip", "")
                                         .Str("FontName", "System")
                                         .Single("FontSize", 12.0f)
                                         .Enum8("FontUnit", 0);
  struct Case {
    const char* what;
    // Held by reference: the three builders outlive the loop over the braced list of cases.
    const PropertyListBuilder& list;
    std::size_t entries;
    std::size_t bytes;
  };
  // The expected byte counts are the design's own sizes, so a change to any encoding width or to
  // the name-space framing moves at least one of them.
  for (const Case& c : {Case{"window", window, 22, 367}, Case{"Message", label, 32, 422},
                        Case{"OKButton", button, 29, 378}}) {
    SCOPED_TRACE(c.what);
    const std::string bytes = c.list.Bytes();
    EXPECT_EQ(bytes.size(), c.bytes);
    const std::vector<PropertyEntry> decoded = DecodePropertyList(bytes);
    EXPECT_EQ(decoded.size(), c.entries);
    EXPECT_EQ(decoded, c.list.Entries());
    // Each window's list ends with LiveResize false, so with a single 00.
    if (c.what == std::string_view("window")) {
      // A false Boolean is a single 00 byte, so the list's length can never be found by scanning
      // for a terminating NUL.
      EXPECT_EQ(bytes.back(), '\0');
    }
  }
}

TEST(PropertyListCodec, NameTableHoldsTheNinetyFourNamesByEncoding) {
  // std::map's operator[] starts a missing type at 0, so any type that has no names reads as 0
  // below.
  std::map<PropertyType, int> per_type;
  for (std::string_view name : KnownPropertyNames()) {
    const std::optional<PropertyType> type = TypeOfProperty(name);
    // Every name in the table must map to a type; a listed name without one fails here.
    ASSERT_TRUE(type.has_value()) << name;
    ++per_type[*type];
  }
  // The eight per-type counts below add up to 94, so every known name falls in exactly these eight
  // types.
  EXPECT_EQ(KnownPropertyNames().size(), 94u);
  EXPECT_EQ(per_type[PropertyType::kInteger], 19);
  EXPECT_EQ(per_type[PropertyType::kEnumeration], 9);
  EXPECT_EQ(per_type[PropertyType::kBoolean], 46);
  EXPECT_EQ(per_type[PropertyType::kEnum8], 1);
  EXPECT_EQ(per_type[PropertyType::kString], 14);
  EXPECT_EQ(per_type[PropertyType::kColor], 2);
  EXPECT_EQ(per_type[PropertyType::kSingle], 1);
  EXPECT_EQ(per_type[PropertyType::kDouble], 2);

  EXPECT_EQ(TypeOfProperty("_ScrollOffset"), PropertyType::kInteger);
  EXPECT_EQ(TypeOfProperty("RunMode"), PropertyType::kEnumeration);
  EXPECT_EQ(TypeOfProperty("FontUnit"), PropertyType::kEnum8);
  EXPECT_EQ(TypeOfProperty("FontSize"), PropertyType::kSingle);
  // Lookup is exact: a change of case, a trailing space, a dropped leading underscore or a near
  // spelling each yield no type.
  for (std::string_view unknown : {"", "left", "Left ", "ScrollOffset", "Colour", "FontSizes"}) {
    EXPECT_FALSE(TypeOfProperty(unknown).has_value()) << unknown;
  }
}

TEST(PropertyListCodec, EncoderRejectsUnknownNamesAndValuesOfTheWrongKind) {
  struct Case {
    const char* what;
    PropertyListBuilder list;
    std::size_t offset;
    const char* property;
  };
  // The offset 9 in the first case is where the unknown entry starts, after "Enabled " and its
  // byte; the other cases fail at their only entry. A value is checked against the table type of
  // its name, so a Double is refused for a Single and an Integer for a Color.
  const Case cases[] = {
      {"unknown name", PropertyListBuilder().Bool("Enabled", true).Int("Colour", 1), 9, "Colour"},
      {"Boolean given to an Integer", PropertyListBuilder().Bool("Left", true), 0, "Left"},
      {"Double given to a Single", PropertyListBuilder().Dbl("FontSize", 12.0), 0, "FontSize"},
      {"Integer given to an 8-bit enum", PropertyListBuilder().Int("FontUnit", 0), 0, "FontUnit"},
      {"Integer given to a Color", PropertyListBuilder().Int("TextColor", 0), 0, "TextColor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      (void)c.list.Bytes();
      ADD_FAILURE() << "encoded";
    } catch (const PropertyListException& e) {
      EXPECT_EQ(e.Offset(), c.offset);
      EXPECT_EQ(e.Property(), c.property);
    }
  }
}

TEST(PropertyListCodec, TypedReadOfTheWrongKindNamesTheEntry) {
  const std::vector<PropertyEntry> decoded = DecodePropertyList(kTimerList);
  EXPECT_EQ(AsInteger(decoded[1]), 1000);
  EXPECT_TRUE(AsBoolean(decoded[2]));
  try {
    (void)AsString(decoded[2]);
    ADD_FAILURE() << "read a Boolean as a String";
  } catch (const PropertyListException& e) {
    EXPECT_EQ(e.Offset(), 31u);
    EXPECT_EQ(e.Property(), "Enabled");
    EXPECT_NE(std::string(e.what()).find("expected a String"), std::string::npos) << e.what();
  }
  // Each accessor refuses every kind but its own, even a kind of the same width: an 8-byte Integer
  // is not read as a Double.
  EXPECT_THROW((void)AsSingle(decoded[0]), PropertyListException);
  EXPECT_THROW((void)AsDouble(decoded[0]), PropertyListException);
  EXPECT_THROW((void)AsColor(decoded[0]), PropertyListException);
  EXPECT_THROW((void)AsEnum8(decoded[0]), PropertyListException);
  EXPECT_THROW((void)AsInteger(decoded[2]), PropertyListException);
  EXPECT_THROW((void)AsBoolean(decoded[0]), PropertyListException);
}

// Every kind of malformed list is refused whole: the fault names the entry's offset and its
// property (empty when the name itself cannot be read), and a target it is applied to is left
// untouched even when good entries come first.
TEST(PropertyListMalformed, RejectedWithTheEntryOffsetAndPropertyAndNothingApplied) {
  // A case that begins with good fails at offset 9, which shows that the error names the failing
  // entry's start, not the list's start or the byte at fault.
  const std::string good = "Visible "s + B({1});  // 9 bytes
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t offset;
    const char* property;
  };
  // Boolean bytes other than 0 and 1 are refused. A String count is checked against the bytes that
  // remain, including a count of FF FF FF FF. When the name can be read but is unknown (even
  // "visible" in lower case), Property() gives it. When the name's own bytes are bad (a '-', NUL,
  // CR, a byte above 0x7F, a missing space or an empty name), Property() is empty.
  const Case cases[] = {
      {"truncated Integer", good + "Left "s + B({1, 2, 3}), 9, "Left"},
      {"Integer missing entirely", "Top "s, 0, "Top"},
      {"truncated Integer enumeration", good + "RunMode "s + B({2, 0, 0, 0, 0, 0, 0}), 9,
       "RunMode"},
      {"Boolean missing", good + "Enabled "s, 9, "Enabled"},
      {"Boolean 2", good + "Enabled "s + B({2}), 9, "Enabled"},
      {"Boolean 0xFF", "HasBorder "s + B({0xFF}), 0, "HasBorder"},
      {"8-bit enumeration missing", good + "FontUnit "s, 9, "FontUnit"},
      {"truncated String count", good + "Name "s + B({1, 0}), 9, "Name"},
      {"String count past the end", good + "Name "s + B({5, 0, 0, 0}) + "abc", 9, "Name"},
      {"String count one past the end", "Text "s + B({4, 0, 0, 0}) + "abc", 0, "Text"},
      {"String count of 4 GB", "Caption "s + B({0xFF, 0xFF, 0xFF, 0xFF}) + "ab", 0, "Caption"},
      {"truncated Color", good + "TextColor "s + B({0, 0, 0}), 9, "TextColor"},
      {"truncated Single", good + "FontSize "s + B({0, 0, 0x40}), 9, "FontSize"},
      {"truncated Double", "LineSpacing "s + B({0, 0, 0, 0, 0, 0, 0xF0}), 0, "LineSpacing"},
      {"unknown name", good + "Colour "s + B({0}), 9, "Colour"},
      {"names are case-sensitive", "visible "s + B({1}), 0, "visible"},
      {"name without its space", good + "Enabled", 9, ""},
      {"lone name byte", good + "E", 9, ""},
      {"bad name byte", good + "Vis-ible "s + B({1}), 9, ""},
      {"name byte above ASCII", "Left"s + B({0xE3}) + " "s + B({0, 0, 0, 0, 0, 0, 0, 0}), 0, ""},
      {"NUL in a name", "Visible"s + B({0}) + " "s + B({1}), 0, ""},
      {"CR in a name", good + "Enabled\r "s + B({1}), 9, ""},
      {"empty name", good + " "s + B({1}), 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      (void)DecodePropertyList(c.bytes);
      ADD_FAILURE() << "decoded";
    } catch (const PropertyListException& e) {
      EXPECT_EQ(e.Offset(), c.offset);
      EXPECT_EQ(e.Property(), c.property);
    }
    RecordingTarget target;
    // The whole list is checked before any entry is applied: even with a good Visible entry ahead
    // of the fault, the target receives nothing.
    EXPECT_THROW(ApplyPropertyList(target, c.bytes), PropertyListException);
    EXPECT_TRUE(target.applied.empty());
    // DesignProperties stays empty as well, so a refused list leaves no recorded value on the
    // target.
    EXPECT_TRUE(target.DesignProperties().empty());
  }
}

TEST(PropertyListMalformed, MessageGivesTheOffsetOfTheFaultWithinTheEntry) {
  // The entry begins at 9; the bad Boolean byte sits at 17 and the short count at 14.
  struct Case {
    std::string bytes;
    const char* fault_offset;
  };
  const std::string good = "Visible "s + B({1});
  for (const Case& c : {Case{good + "Enabled "s + B({2}), "byte 17"},
                        Case{good + "Name "s + B({9, 0, 0, 0}), "byte 14"},
                        Case{good + "Vis#ble "s + B({1}), "byte 12"}}) {
    try {
      (void)DecodePropertyList(c.bytes);
      ADD_FAILURE() << "decoded";
    } catch (const PropertyListException& e) {
      // The message gives the byte at fault rather than the entry's start. In the third case the
      // '#' sits at 9 + 3 = 12, after "Vis".
      EXPECT_NE(std::string(e.what()).find(c.fault_offset), std::string::npos) << e.what();
    }
  }
}

TEST(PropertyListApply, EntriesReachTheTargetInListOrder) {
  RecordingTarget target;
  // Each entry reaches ApplyProperty in its own call, in the order it stands in the list.
  ApplyPropertyList(target, kTimerList);
  ASSERT_EQ(target.applied.size(), 3u);
  EXPECT_EQ(target.applied[0].name, "RunMode");
  EXPECT_EQ(target.applied[1].name, "Period");
  EXPECT_EQ(target.applied[1].offset, 16u);
  EXPECT_EQ(target.applied[2].name, "Enabled");
  EXPECT_EQ(std::get<Integer>(target.DesignProperties().at("Period")), 1000);

  RecordingTarget untouched;
  // An empty list applies nothing and throws nothing.
  ApplyPropertyList(untouched, "");
  EXPECT_TRUE(untouched.applied.empty());
}

TEST(PropertyListApply, TargetErrorBecomesPropertyListErrorNamingTheEntry) {
  RecordingTarget target;
  // Refusing Period, the middle entry, with a non-list error shows the wrapping: the caught error
  // takes Period's offset 16 and its name, and its text keeps the target's message.
  target.refuse = "Period";
  try {
    ApplyPropertyList(target, kTimerList);
    ADD_FAILURE() << "applied";
  } catch (const PropertyListException& e) {
    EXPECT_EQ(e.Offset(), 16u);
    EXPECT_EQ(e.Property(), "Period");
    EXPECT_NE(std::string(e.what()).find("row 7 is past the last row"), std::string::npos)
        << e.what();
  }
  // What was applied before the refusal stays; nothing after it is applied.
  ASSERT_EQ(target.applied.size(), 1u);
  EXPECT_EQ(target.applied[0].name, "RunMode");
}

TEST(PropertyListApply, TargetPropertyListErrorPassesUnchanged) {
  RecordingTarget target;
  target.refuse = "Enabled";
  // A PropertyListException thrown by the target keeps its own offset and property; the apply step
  // does not replace them with Enabled's 31.
  target.refusal = RecordingTarget::Refusal::kPropertyList;
  try {
    ApplyPropertyList(target, kTimerList);
    ADD_FAILURE() << "applied";
  } catch (const PropertyListException& e) {
    EXPECT_EQ(e.Offset(), 999u);
    EXPECT_EQ(e.Property(), "Elsewhere");
  }
}

TEST(PropertyListStorage, LongListIsStoredBehind0xFFAndTakesItsLengthFromTheHeldLength) {
  struct Case {
    std::size_t size;
    unsigned char length_byte;
  };
  // Sizes up to 254 keep their length in the first byte. From 255 on, that byte is 0xFF and
  // held_length alone gives the size, so a list of exactly 255 bytes also goes behind 0xFF.
  for (const Case& c : {Case{0, 0}, Case{40, 0x28}, Case{254, 254}, Case{255, 0xFF},
                        Case{256, 0xFF}, Case{10631, 0xFF}}) {
    SCOPED_TRACE(c.size);
    std::string bytes(c.size, 'x');
    // Marking the final byte makes Bytes() return the list that runs from after the length byte to
    // its end, not some other run of the same size.
    if (!bytes.empty()) bytes.back() = 'y';
    const ConstantText stored = ConstantText::Store(bytes);
    // At every size the image is one length byte followed by the whole list.
    EXPECT_EQ(stored.image.size(), c.size + 1);
    EXPECT_EQ(static_cast<unsigned char>(stored.image[0]), c.length_byte);
    EXPECT_EQ(stored.held_length, c.size);
    EXPECT_EQ(stored.Bytes(), bytes);
  }
}

TEST(PropertyListStorage, ImageThatDisagreesWithTheHeldLengthIsRefused) {
  // Builds a ConstantText by hand, without Store, so the image and held_length can disagree.
  auto with = [](std::string image, std::size_t held) {
    ConstantText text;
    text.image = std::move(image);
    text.held_length = held;
    return text;
  };
  struct Case {
    const char* what;
    ConstantText text;
  };
  // Each case breaks one rule that Bytes() checks. A leading byte must be present. Below 255 that
  // byte must equal held_length, while from 255 on it must be 0xFF, and 0xFF never stands for a
  // shorter list. The image must also hold as many bytes as it claims.
  const Case cases[] = {
      {"no length byte", with("", 0)},
      {"length byte differs", with(B({3}) + "abcd", 4)},
      {"short list behind 0xFF", with(B({0xFF}) + "abcd", 4)},
      {"long list behind a small length byte", with(B({4}) + std::string(300, 'x'), 300)},
      {"image shorter than the held length", with(B({0xFF}) + std::string(299, 'x'), 300)},
      {"image shorter than its length byte", with(B({4}) + "abc", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A disagreeing image throws PropertyListException; Bytes() never returns a shortened or
    // padded list.
    EXPECT_THROW((void)c.text.Bytes(), PropertyListException);
  }
}

}  // namespace
}  // namespace platform
