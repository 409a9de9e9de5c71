// Design-time property lists: the byte codec, the table of known names, and applying a list.
//
// A list is a bare sequence of entries: the name in ASCII, one space (0x20), then the value with no
// tag, encoded by the declared type of the name (see PropertyType). Lists are untrusted input to the
// decoder: it never reads past the end and rejects a malformed list whole, naming the offset and the
// property at fault, before anything is applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/exceptions.h"
#include "platform/types.h"

namespace platform {

enum class PropertyType {
  kInteger,      // 8 bytes, signed little-endian
  kEnumeration,  // an Integer enumeration: encoded as kInteger
  kBoolean,      // 1 byte, 0 or 1
  kEnum8,        // 1 byte, unsigned
  kString,       // u32 little-endian byte count, then UTF-8 bytes
  kColor,        // 4 bytes, little-endian colour word
  kSingle,       // IEEE 754 binary32, little-endian
  kDouble,       // IEEE 754 binary64, little-endian
};

using PropertyValue = std::variant<Integer, bool, std::uint8_t, String, Color, float, double>;

struct PropertyEntry {
  String name;
  PropertyValue value;
  std::size_t offset = 0;  // where the entry's name begins in the list (set by the decoder)

  friend bool operator==(const PropertyEntry& a, const PropertyEntry& b) {
    return a.name == b.name && a.value == b.value;
  }
};

// The declared type of one of the 94 names that design lists use; nothing for any other name.
std::optional<PropertyType> TypeOfProperty(std::string_view name);

// Every known name, in no particular order (94 of them).
const std::vector<std::string_view>& KnownPropertyNames();

// Decodes a whole list. Throws PropertyListException (offset and property named) for an unknown
// name, a name without its space, a truncated value, a byte count that runs past the end, a Boolean
// other than 0 or 1, or a name with a byte outside letters, digits and underscore.
std::vector<PropertyEntry> DecodePropertyList(std::string_view bytes);

// Encodes entries in their order. Throws PropertyListException for an unknown name or a value whose
// alternative does not fit the name's declared type.
std::string EncodePropertyList(const std::vector<PropertyEntry>& entries);

// Builds a list entry by entry, in code, with the same encoder.
class PropertyListBuilder {
 public:
  PropertyListBuilder& Int(std::string_view name, Integer v);
  PropertyListBuilder& Bool(std::string_view name, bool v);
  PropertyListBuilder& Enum8(std::string_view name, std::uint8_t v);
  PropertyListBuilder& Str(std::string_view name, std::string_view v);
  PropertyListBuilder& Col(std::string_view name, std::uint32_t word);
  PropertyListBuilder& Single(std::string_view name, float v);
  PropertyListBuilder& Dbl(std::string_view name, double v);
  std::string Bytes() const { return EncodePropertyList(entries_); }
  const std::vector<PropertyEntry>& Entries() const { return entries_; }

 private:
  std::vector<PropertyEntry> entries_;
};

// A constant text as the program's image stores it: one length byte (the length, or 0xFF from 255
// bytes on), then the bytes; the held length is authoritative. Encoding code 0x08000100 is UTF-8.
struct ConstantText {
  static constexpr std::uint32_t kUtf8 = 0x08000100u;
  std::string image;          // length byte + bytes
  std::size_t held_length = 0;
  std::uint32_t encoding = kUtf8;

  static ConstantText Store(std::string_view bytes);
  // The bytes of the text. Throws PropertyListException when the image disagrees with the held
  // length (a length byte below 255 that differs from it, or an image too short).
  std::string_view Bytes() const;
};

// Anything a list can be applied to: windows and controls. ApplyProperty sets what the object
// means by the name; names that mean nothing to the object are kept in its design record only.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;

  // Every entry applied so far, by name (a later entry of the same name replaces the earlier).
  const std::map<String, PropertyValue, std::less<>>& DesignProperties() const { return design_; }

 protected:
  friend void ApplyPropertyList(PropertyTarget& target, std::string_view bytes);
  virtual void ApplyProperty(const PropertyEntry& entry) = 0;
  void RecordProperty(const PropertyEntry& entry) { design_[entry.name] = entry.value; }

 private:
  std::map<String, PropertyValue, std::less<>> design_;
};

// Decodes the whole list first (a malformed list changes nothing), then applies its entries in
// order. An entry that the target rejects raises PropertyListException naming it.
void ApplyPropertyList(PropertyTarget& target, std::string_view bytes);

// Typed reads of a value, for appliers: throw PropertyListException naming the entry on a mismatch.
Integer AsInteger(const PropertyEntry& e);
bool AsBoolean(const PropertyEntry& e);
std::uint8_t AsEnum8(const PropertyEntry& e);
const String& AsString(const PropertyEntry& e);
Color AsColor(const PropertyEntry& e);
float AsSingle(const PropertyEntry& e);
double AsDouble(const PropertyEntry& e);

}  // namespace platform
