// Fuzz target for design-time property lists: untrusted bytes either decode or are refused.
//
// A refusal must be a PropertyListException naming an offset inside the input; anything else that
// escapes, a crash or a sanitizer report is a finding. What decodes must encode back to the same
// bytes, and applying it must reach the target entry by entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/exceptions.h"
#include "platform/property_list.h"

namespace {

// Counts what it is given and refuses the entry at one position, as a control might.
class RefusingTarget : public platform::PropertyTarget {
 public:
  explicit RefusingTarget(std::size_t refuse_at) : refuse_at_(refuse_at) {}
  std::size_t applied = 0;

 protected:
  void ApplyProperty(const platform::PropertyEntry& entry) override {
    if (applied == refuse_at_) throw platform::NilObjectException("refused");
    ++applied;
    RecordProperty(entry);
  }

 private:
  std::size_t refuse_at_;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<platform::PropertyEntry> entries;
  try {
    entries = platform::DecodePropertyList(bytes);
  } catch (const platform::PropertyListException& e) {
    Check(e.Offset() < size);
    RefusingTarget target(0);
    try {
      platform::ApplyPropertyList(target, bytes);
      Check(false);
    } catch (const platform::PropertyListException&) {
    }
    Check(target.applied == 0 && target.DesignProperties().empty());
    return 0;
  }

  Check(platform::EncodePropertyList(entries) == bytes);
  std::size_t next = 0;
  for (const platform::PropertyEntry& e : entries) {
    Check(e.offset == next);
    Check(bytes.substr(e.offset, e.name.size() + 1) == e.name + " ");
    next = e.offset + platform::EncodePropertyList({e}).size();
  }
  Check(next == size);

  // Refuse one entry (or none, past the end): the refusal names that entry, earlier ones stay.
  const std::size_t refuse_at = entries.empty() ? 0 : data[size - 1] % (entries.size() + 1);
  RefusingTarget target(refuse_at);
  try {
    platform::ApplyPropertyList(target, bytes);
    Check(refuse_at == entries.size());
  } catch (const platform::PropertyListException& e) {
    Check(refuse_at < entries.size());
    Check(e.Offset() == entries[refuse_at].offset && e.Property() == entries[refuse_at].name);
  }
  Check(target.applied == refuse_at);

  const platform::ConstantText stored = platform::ConstantText::Store(bytes);
  Check(stored.Bytes() == bytes);
  return 0;
}
