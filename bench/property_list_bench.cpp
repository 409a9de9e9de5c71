// Benchmark: time to decode a design-time property list, and to decode and apply it.
//
// Lists: MyTimer's 40 bytes, and a list box list of about 10.6 KB (the size of the largest design
// list: 100 rows of hiragana). Each figure is the median over many timed batches, per list.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/property_list.h"

namespace {

using platform::PropertyListBuilder;
using Clock = std::chrono::steady_clock;

// Keeps what the design record would keep, as every control does, and nothing else.
class RecordingTarget : public platform::PropertyTarget {
 protected:
  void ApplyProperty(const platform::PropertyEntry& entry) override { RecordProperty(entry); }
};

// 100 rows of 32 or 33 characters (upper phrase, ideographic space, lower phrase), each ended by
// CR: about the size of the largest design list.
std::string PoemRows() {
  std::string rows;
  char32_t kana = U'あ';
  for (int row = 0; row < 100; ++row) {
    const int length = row % 3 == 0 ? 33 : 32;
    for (int i = 0; i < length; ++i) {
      const char32_t c = i == 17 ? U'\u3000' : kana;
      rows += static_cast<char>(0xE0 | (c >> 12));
      rows += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      rows += static_cast<char>(0x80 | (c & 0x3F));
      kana = kana == U'ん' ? U'あ' : kana + 1;
    }
    rows += '\r';
  }
  return rows;
}

std::string ListboxList() {
  return PropertyListBuilder()
      .Str("Name", "ListBox1")
      .Int("Index", platform::kNoIndex)
      .Int("Left", 0)
      .Int("Top", 512)
      .Int("Width", 234)
      .Int("Height", 45)
      .Bool("LockLeft", false)
      .Bool("LockTop", false)
      .Bool("LockRight", false)
      .Bool("LockBottom", false)
      .Int("TabIndex", 14)
      .Int("TabPanelIndex", 0)
      .Bool("TabStop", true)
      .Int("_ScrollOffset", 0)
      .Int("_ScrollWidth", -1)
      .Bool("AllowAutoDeactivate", true)
      .Bool("HasBorder", true)
      .Int("ColumnCount", 1)
      .Str("ColumnWidths", "")
      .Int("DefaultRowHeight", -1)
      .Bool("Enabled", true)
      .Int("GridLinesHorizontalStyle", 0)
      .Int("GridLinesVerticalStyle", 0)
      .Bool("HasHeader", false)
      .Int("HeadingIndex", -1)
      .Str("Tooltip", "")
      .Str("InitialValue", PoemRows())
      .Bool("HasHorizontalScrollbar", false)
      .Bool("HasVerticalScrollbar", true)
      .Bool("DropIndicatorVisible", false)
      .Bool("Transparent", true)
      .Bool("AllowFocusRing", true)
      .Bool("Visible", false)
      .Bool("Bold", false)
      .Bool("Italic", false)
      .Str("FontName", "System")
      .Single("FontSize", 12.0f)
      .Enum8("FontUnit", 0)
      .Bool("Underline", false)
      .Bool("AllowAutoHideScrollbars", true)
      .Bool("AllowResizableColumns", false)
      .Bool("AllowRowDragging", false)
      .Bool("AllowRowReordering", false)
      .Bool("AllowExpandableRows", false)
      .Bool("RequiresSelection", false)
      .Int("RowSelectionType", 0)
      .Str("DataSource", "")
      .Str("DataField", "")
      .Str("InitialParent", "")
      .Bytes();
}

// Median time of one call of `work`, in nanoseconds, over `batches` timed batches of `per_batch`.
template <typename Work>
double MedianNs(Work work, int batches, int per_batch) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(batches));
  for (int b = 0; b < batches; ++b) {
    const auto start = Clock::now();
    for (int i = 0; i < per_batch; ++i) work();
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    times.push_back(spent.count() / per_batch);
  }
  std::nth_element(times.begin(), times.begin() + batches / 2, times.end());
  return times[static_cast<std::size_t>(batches / 2)];
}

volatile std::size_t sink = 0;

void Report(const char* label, const std::string& list, int per_batch) {
  const double decode = MedianNs(
      [&] { sink = sink + platform::DecodePropertyList(list).size(); }, 201, per_batch);
  const double apply = MedianNs(
      [&] {
        RecordingTarget target;
        platform::ApplyPropertyList(target, list);
        sink = sink + target.DesignProperties().size();
      },
      201, per_batch);
  std::printf("%-22s %6zu bytes  decode %9.2f us  decode+apply %9.2f us\n", label, list.size(),
              decode / 1000.0, apply / 1000.0);
}

}  // namespace

int main() {
  const std::string timer =
      PropertyListBuilder().Int("RunMode", 2).Int("Period", 1000).Bool("Enabled", true).Bytes();
  std::printf("property lists: median of 201 batches, time per list\n");
  Report("MyTimer", timer, 2000);
  Report("list box, 100 rows", ListboxList(), 200);
  return 0;
}
