// Design-time property lists: the name table, the byte codec, stored constant texts, applying.
#include "platform/property_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {
namespace {

// The byte codec moves floats through integers of the same width, so both must be IEEE 754.
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
// Along with the float check, this lets std::bit_cast compile in Reader::Value and
// EncodePropertyList, which requires float to match std::uint32_t and double to match
// std::uint64_t in size.
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);

// One row of the name table: a name as it is written in a list, and the encoding that its value
// always uses.
struct NameType {
  std::string_view name;
  PropertyType type;
};

using enum PropertyType;

// Every name that the design lists use, grouped by encoding. A name has one encoding in every list,
// whatever the class it is applied to.
constexpr std::array<NameType, 94> kNames{{
    // Integer (19)
    {"Left", kInteger},
    {"Top", kInteger},
    {"Width", kInteger},
    {"Height", kInteger},
    {"Index", kInteger},
    {"TabIndex", kInteger},
    {"TabPanelIndex", kInteger},
    {"MinimumWidth", kInteger},
    {"MinimumHeight", kInteger},
    {"MaximumWidth", kInteger},
    {"MaximumHeight", kInteger},
    {"MacProcID", kInteger},
    {"Period", kInteger},
    {"MaximumCharactersAllowed", kInteger},
    {"ColumnCount", kInteger},
    {"DefaultRowHeight", kInteger},
    {"HeadingIndex", kInteger},
    {"_ScrollOffset", kInteger},
    {"_ScrollWidth", kInteger},
    // Integer enumerations (9)
    {"Type", kEnumeration},
    {"DefaultLocation", kEnumeration},
    {"TextAlignment", kEnumeration},
    {"RunMode", kEnumeration},
    {"MacButtonStyle", kEnumeration},
    {"UnicodeMode", kEnumeration},
    {"GridLinesHorizontalStyle", kEnumeration},
    {"GridLinesVerticalStyle", kEnumeration},
    {"RowSelectionType", kEnumeration},
    // Boolean (46)
    {"Visible", kBoolean},
    {"Enabled", kBoolean},
    {"LockLeft", kBoolean},
    {"LockTop", kBoolean},
    {"LockRight", kBoolean},
    {"LockBottom", kBoolean},
    {"TabStop", kBoolean},
    {"AllowAutoDeactivate", kBoolean},
    {"AllowFocusRing", kBoolean},
    {"AllowFocus", kBoolean},
    {"AllowTabs", kBoolean},
    {"Transparent", kBoolean},
    {"DoubleBuffer", kBoolean},
    {"Multiline", kBoolean},
    {"Selectable", kBoolean},
    {"Bold", kBoolean},
    {"Italic", kBoolean},
    {"Underline", kBoolean},
    {"HasBorder", kBoolean},
    {"Password", kBoolean},
    {"ReadOnly", kBoolean},
    {"AllowSpellChecking", kBoolean},
    {"AllowStyledText", kBoolean},
    {"HideSelection", kBoolean},
    {"HasHorizontalScrollbar", kBoolean},
    {"HasVerticalScrollbar", kBoolean},
    {"Default", kBoolean},
    {"Cancel", kBoolean},
    {"HasHeader", kBoolean},
    {"DropIndicatorVisible", kBoolean},
    {"AllowAutoHideScrollbars", kBoolean},
    {"AllowResizableColumns", kBoolean},
    {"AllowRowDragging", kBoolean},
    {"AllowRowReordering", kBoolean},
    {"AllowExpandableRows", kBoolean},
    {"RequiresSelection", kBoolean},
    {"HasCloseButton", kBoolean},
    {"HasMaximizeButton", kBoolean},
    {"HasMinimizeButton", kBoolean},
    {"HasFullScreenButton", kBoolean},
    {"Resizeable", kBoolean},
    {"Composite", kBoolean},
    {"FullScreen", kBoolean},
    {"HasBackgroundColor", kBoolean},
    {"MenuBarVisible", kBoolean},
    {"LiveResize", kBoolean},
    // 8-bit enumeration (1)
    {"FontUnit", kEnum8},
    // String (14)
    {"Name", kString},
    {"Title", kString},
    {"Text", kString},
    {"Caption", kString},
    {"FontName", kString},
    {"Tooltip", kString},
    {"InitialValue", kString},
    {"ColumnWidths", kString},
    {"Format", kString},
    {"Hint", kString},
    {"ValidationMask", kString},
    {"DataSource", kString},
    {"DataField", kString},
    {"InitialParent", kString},
    // Color (2)
    {"BackgroundColor", kColor},
    {"TextColor", kColor},
    // Single (1)
    {"FontSize", kSingle},
    // Double (2)
    {"LineHeight", kDouble},
    {"LineSpacing", kDouble},
}};

// The same table sorted by name, for binary search; a repeated name would be a table error.
constexpr std::array<NameType, kNames.size()> SortedNames() {
  // std::sort is constexpr, so this copy is sorted at compile time. TypeOfProperty's lower_bound
  // depends on it being ordered by this same string_view comparison.
  auto sorted = kNames;
  std::sort(sorted.begin(), sorted.end(),
            [](const NameType& a, const NameType& b) { return a.name < b.name; });
  return sorted;
}
constexpr auto kSortedNames = SortedNames();
// Sorting puts equal names next to each other, so adjacent_find catches any repeat at build time.
// With a repeat, std::sort is not stable, so which of the two types a lookup returned would be
// arbitrary.
static_assert(std::adjacent_find(kSortedNames.begin(), kSortedNames.end(),
                                 [](const NameType& a, const NameType& b) {
                                   return a.name == b.name;
                                 }) == kSortedNames.end(),
              "a property name is listed twice");

// The variant index of alternative T.
template <typename T, std::size_t I = 0>
constexpr std::size_t IndexOf() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, PropertyValue>, T>) {
    return I;
  } else {
    return IndexOf<T, I + 1>();
  }
}

// What a value of the alternative at `index` is, for messages.
const char* KindName(std::size_t index) {
  // The order must follow PropertyValue's alternatives. A valueless variant reports variant_npos,
  // which is past the table and reads as "no value".
  constexpr std::array<const char*, 7> kKinds{"an Integer", "a Boolean", "an 8-bit enumeration",
                                              "a String",   "a Color",   "a Single",
                                              "a Double"};
  return index < kKinds.size() ? kKinds[index] : "no value";
}

// The variant alternative that holds a value of each declared type.
constexpr std::size_t AlternativeOf(PropertyType type) {
  // kInteger and kEnumeration share the Integer alternative, so they differ only in which names
  // carry them. The final return is reached only for a value outside the enumerators.
  switch (type) {
    case kInteger:
    case kEnumeration:
      return IndexOf<Integer>();
    case kBoolean:
      return IndexOf<bool>();
    case kEnum8:
      return IndexOf<std::uint8_t>();
    case kString:
      return IndexOf<String>();
    case kColor:
      return IndexOf<Color>();
    case kSingle:
      return IndexOf<float>();
    case kDouble:
      return IndexOf<double>();
  }
  return std::variant_npos;
}

// Only ASCII letters, digits and underscore. The byte is taken as unsigned, so bytes from 0x80 up
// compare as 128 to 255, not as negatives. That also keeps UTF-8 out of names.
constexpr bool IsNameByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Formats a byte as "0x" and two uppercase digits. For 200, 200 >> 4 is 12, giving 'C', and 200 &
// 0xF is 8, so the result is "0xC8".
std::string Hex2(unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {'0', 'x', kDigits[c >> 4], kDigits[c & 0xF]};
}

// Reads one list front to back. Every read first checks what is left, so no read passes the end
// and no length taken from the bytes sizes anything before it has been checked.
class Reader {
 public:
  // Holds only a view. The caller's bytes must outlive the reader and every view it hands out,
  // including Name's result and entry_name_.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Equality is enough: each read checks what is left first, so pos_ never passes the end.
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Position() const { return pos_; }

  // The name of the entry at the current position, and its space. Nothing in the name can be
  // trusted until the space is reached, so a fault here names no property.
  std::string_view Name() {
    // For "Left " followed by a value at offset 0, the scan stops at the space at 4, pos_ becomes
    // 5, and "Left" is returned.
    const std::size_t start = pos_;
    std::size_t at = pos_;
    while (at < bytes_.size() && bytes_[at] != ' ') {
      const auto c = static_cast<unsigned char>(bytes_[at]);
      if (!IsNameByte(c)) {
        throw PropertyListException(start, {},
                                    "bad name byte " + Hex2(c) + " (byte " + std::to_string(at) +
                                        "; a name holds letters, digits and underscore)");
      }
      ++at;
    }
    // A bad byte is reported before a missing space, because the loop throws as soon as it meets
    // one.
    if (at == bytes_.size()) {
      throw PropertyListException(
          start, {}, "name without its space (the list ends at byte " + std::to_string(at) + ")");
    }
    // A list or entry that starts with a space stops the scan at once and leaves a zero-length
    // name.
    if (at == start) throw PropertyListException(start, {}, "empty name");
    pos_ = at + 1;
    return bytes_.substr(start, at - start);
  }

  // Nothing in the bytes says the type. The width comes from the table alone, so a wrong table
  // type would misread every entry after this one.
  PropertyValue Value(PropertyType type) {
    switch (type) {
      case kInteger:
      case kEnumeration:
        return static_cast<Integer>(Unsigned(8, "an Integer"));
      case kBoolean: {
        const auto byte = static_cast<std::uint8_t>(Unsigned(1, "a Boolean"));
        // pos_ - 1 is the byte just read, since Unsigned moved one past it. A 2 is refused rather
        // than read as true, so decoding and encoding give back the same bytes.
        if (byte > 1) {
          throw Fault("bad Boolean " + Hex2(byte) + " (byte " + std::to_string(pos_ - 1) +
                      "; must be 0 or 1)");
        }
        return byte == 1;
      }
      case kEnum8:
        return static_cast<std::uint8_t>(Unsigned(1, "an 8-bit enumeration"));
      case kString: {
        const std::size_t count_at = pos_;
        const std::uint64_t count = Unsigned(4, "a String byte count");
        // Measured after the 4-byte count has been consumed. For example, a count of 10 with 6
        // bytes left throws before anything is copied.
        const std::size_t left = bytes_.size() - pos_;
        if (count > left) {
          throw Fault("String byte count " + std::to_string(count) + " (byte " +
                      std::to_string(count_at) + ") runs past the end, " + std::to_string(left) +
                      " bytes left");
        }
        // The bytes are copied as they are: nothing here checks that they are valid UTF-8.
        String text(bytes_.substr(pos_, static_cast<std::size_t>(count)));
        pos_ += static_cast<std::size_t>(count);
        return text;
      }
      case kColor:
        return Color{static_cast<std::uint32_t>(Unsigned(4, "a Color"))};
      case kSingle:
        // A reinterpretation, not a conversion, so NaN and infinity bit patterns pass through
        // unchanged in both directions.
        return std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4, "a Single")));
      case kDouble:
        return std::bit_cast<double>(Unsigned(8, "a Double"));
    }
    // Reached only for a PropertyType outside the enumerators.
    throw Fault("no encoding for this property");
  }

  // Sets the entry that later faults are charged to.
  void BeginEntry(std::size_t offset, std::string_view name) {
    // Must be called after Name and before Value, so that faults in the value carry this entry's
    // offset and name. entry_name_ is a view into bytes_.
    entry_offset_ = offset;
    entry_name_ = name;
  }

 private:
  // Returns the exception rather than throwing it, so each caller writes throw Fault(...).
  PropertyListException Fault(const std::string& what) const {
    return PropertyListException(entry_offset_, String(entry_name_), what);
  }

  // An unsigned little-endian number of `size` bytes (at most 8), assembled byte by byte.
  std::uint64_t Unsigned(std::size_t size, const char* what) {
    // Cannot underflow because pos_ never exceeds the size. Bytes 0x34 0x12 with size 2 assemble
    // to 0x1234, lowest byte first.
    const std::size_t left = bytes_.size() - pos_;
    if (left < size) {
      throw Fault(std::string("truncated value: ") + what + " needs " + std::to_string(size) +
                  " bytes from byte " + std::to_string(pos_) + ", " + std::to_string(left) +
                  " left");
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
    }
    pos_ += size;
    return value;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t entry_offset_ = 0;
  std::string_view entry_name_;
};

// The mirror of Reader::Unsigned, lowest byte first. For example, 0x1234 with size 4 appends 34 12
// 00 00.
void AppendUnsigned(std::string& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  }
}

// The value of `e` when it holds T; otherwise a fault naming the entry and the kind expected.
template <typename T>
const T& Expect(const PropertyEntry& e) {
  // get_if gives null on any mismatch, including a valueless variant. No conversion is tried: a
  // Boolean asked for as Integer throws.
  if (const T* v = std::get_if<T>(&e.value)) return *v;
  throw PropertyListException(e.offset, e.name,
                              std::string("expected ") + KindName(IndexOf<T>()) + ", found " +
                                  KindName(e.value.index()));
}

}  // namespace

std::optional<PropertyType> TypeOfProperty(std::string_view name) {
  // Compares by exact bytes, so lookups are case-sensitive: "left" is not found.
  const auto it = std::lower_bound(
      kSortedNames.begin(), kSortedNames.end(), name,
      [](const NameType& entry, std::string_view key) { return entry.name < key; });
  if (it == kSortedNames.end() || it->name != name) return std::nullopt;
  return it->type;
}

const std::vector<std::string_view>& KnownPropertyNames() {
  // Built once, on the first call. The views point into kNames' string literals, which have static
  // storage, so they stay valid. The order is the grouped order of kNames.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    all.reserve(kNames.size());
    for (const NameType& entry : kNames) all.push_back(entry.name);
    return all;
  }();
  return names;
}

std::vector<PropertyEntry> DecodePropertyList(std::string_view bytes) {
  // Every entry is decoded before any is returned, so a throw discards the partial result. Empty
  // bytes give an empty vector.
  std::vector<PropertyEntry> entries;
  Reader reader(bytes);
  while (!reader.AtEnd()) {
    // Taken before Name advances, so the offset points at the entry's first name byte.
    const std::size_t offset = reader.Position();
    const std::string_view name = reader.Name();
    reader.BeginEntry(offset, name);
    const std::optional<PropertyType> type = TypeOfProperty(name);
    if (!type) throw PropertyListException(offset, String(name), "unknown property name");
    PropertyValue value = reader.Value(*type);
    // The name is copied because the view points into the caller's bytes.
    entries.push_back(PropertyEntry{String(name), std::move(value), offset});
  }
  return entries;
}

std::string EncodePropertyList(const std::vector<PropertyEntry>& entries) {
  std::string out;
  for (const PropertyEntry& e : entries) {
    // The offset where this entry's name will begin, the same offset DecodePropertyList would
    // record when reading the output.
    const std::size_t offset = out.size();
    const std::optional<PropertyType> type = TypeOfProperty(e.name);
    // Only table names get past this check, and every one of them is made of name bytes. So every
    // name written is one that Reader::Name accepts.
    if (!type) throw PropertyListException(offset, e.name, "unknown property name");
    const std::size_t wanted = AlternativeOf(*type);
    // The exact alternative is required: "Left" with a bool value throws even though a conversion
    // exists.
    if (e.value.index() != wanted) {
      throw PropertyListException(offset, e.name,
                                  std::string("value of the wrong kind: expected ") +
                                      KindName(wanted) + ", found " +
                                      KindName(e.value.index()));
    }
    out += e.name;
    out += ' ';
    switch (*type) {
      case kInteger:
      case kEnumeration:
        // The conversion is modular, so a negative Integer is written as its two's-complement
        // bits: -1 becomes eight 0xFF bytes.
        AppendUnsigned(out, static_cast<std::uint64_t>(std::get<Integer>(e.value)), 8);
        break;
      case kBoolean:
        out.push_back(std::get<bool>(e.value) ? '\x01' : '\x00');
        break;
      case kEnum8:
        out.push_back(static_cast<char>(std::get<std::uint8_t>(e.value)));
        break;
      case kString: {
        const String& text = std::get<String>(e.value);
        // The count has only 4 bytes. A longer text would get a wrapped count, and reading the
        // output back would go out of step.
        if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
          throw PropertyListException(offset, e.name, "text too long for a 32-bit byte count");
        }
        AppendUnsigned(out, text.size(), 4);
        out += text;
        break;
      }
      case kColor:
        AppendUnsigned(out, std::get<Color>(e.value).word, 4);
        break;
      case kSingle:
        AppendUnsigned(out, std::bit_cast<std::uint32_t>(std::get<float>(e.value)), 4);
        break;
      case kDouble:
        AppendUnsigned(out, std::bit_cast<std::uint64_t>(std::get<double>(e.value)), 8);
        break;
    }
  }
  return out;
}

// The builders check nothing. Unknown names and kinds that do not fit are reported only when
// Bytes() encodes. Int also serves kEnumeration names.
PropertyListBuilder& PropertyListBuilder::Int(std::string_view name, Integer v) {
  entries_.push_back({String(name), v});
  return *this;
}

PropertyListBuilder& PropertyListBuilder::Bool(std::string_view name, bool v) {
  entries_.push_back({String(name), v});
  return *this;
}

PropertyListBuilder& PropertyListBuilder::Enum8(std::string_view name, std::uint8_t v) {
  entries_.push_back({String(name), v});
  return *this;
}

PropertyListBuilder& PropertyListBuilder::Str(std::string_view name, std::string_view v) {
  entries_.push_back({String(name), String(v)});
  return *this;
}

PropertyListBuilder& PropertyListBuilder::Col(std::string_view name, std::uint32_t word) {
  entries_.push_back({String(name), Color{word}});
  return *this;
}

PropertyListBuilder& PropertyListBuilder::Single(std::string_view name, float v) {
  entries_.push_back({String(name), v});
  return *this;
}

PropertyListBuilder& PropertyListBuilder::Dbl(std::string_view name, double v) {
  entries_.push_back({String(name), v});
  return *this;
}

// The length byte stops at 255. "abc" is stored as 03 'a' 'b' 'c' with held_length 3. A 300-byte
// text starts with 0xFF and keeps 300 as held_length.
ConstantText ConstantText::Store(std::string_view bytes) {
  ConstantText text;
  text.image.reserve(bytes.size() + 1);
  text.image.push_back(static_cast<char>(bytes.size() < 255 ? bytes.size() : 255));
  text.image += bytes;
  text.held_length = bytes.size();
  return text;
}

std::string_view ConstantText::Bytes() const {
  if (image.empty()) throw PropertyListException(0, {}, "stored text without its length byte");
  const auto length_byte = static_cast<unsigned char>(image[0]);
  // Capped the same way Store caps it, so a text of 255 bytes or more must carry 0xFF.
  const std::size_t expected = held_length < 255 ? held_length : 255;
  if (length_byte != expected) {
    throw PropertyListException(0, {},
                                "stored length byte " + std::to_string(length_byte) +
                                    " disagrees with the held length " +
                                    std::to_string(held_length));
  }
  // image.size() - 1 cannot wrap, since an empty image was refused above. The view returned points
  // into image and lasts while image is unchanged.
  if (image.size() - 1 < held_length) {
    throw PropertyListException(0, {},
                                "stored text holds " + std::to_string(image.size() - 1) +
                                    " bytes, fewer than its held length " +
                                    std::to_string(held_length));
  }
  return std::string_view(image).substr(1, held_length);
}

void ApplyPropertyList(PropertyTarget& target, std::string_view bytes) {
  // Decoding first means a malformed list changes nothing. A target that refuses an entry partway
  // still leaves the entries before it applied.
  const std::vector<PropertyEntry> entries = DecodePropertyList(bytes);
  for (const PropertyEntry& entry : entries) {
    try {
      target.ApplyProperty(entry);
    } catch (const PropertyListException&) {
      throw;
    } catch (const RuntimeException& e) {
      // Say which entry the target refused; its own message says why.
      throw PropertyListException(entry.offset, entry.name, e.what());
    }
  }
}

// Each typed read wants one alternative. AsInteger serves both kInteger and kEnumeration entries,
// while AsInteger on a Boolean entry throws "expected an Integer, found a Boolean".
Integer AsInteger(const PropertyEntry& e) { return Expect<Integer>(e); }
bool AsBoolean(const PropertyEntry& e) { return Expect<bool>(e); }
std::uint8_t AsEnum8(const PropertyEntry& e) { return Expect<std::uint8_t>(e); }
const String& AsString(const PropertyEntry& e) { return Expect<String>(e); }
Color AsColor(const PropertyEntry& e) { return Expect<Color>(e); }
float AsSingle(const PropertyEntry& e) { return Expect<float>(e); }
double AsDouble(const PropertyEntry& e) { return Expect<double>(e); }

}  // namespace platform
