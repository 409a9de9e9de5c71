// ShogoTable: the title ladder, tried from the top; the first bound the total reaches wins.
#include "play/shogo_table.h"

#include <array>

namespace nimbrel {

namespace {

struct Rung {
  platform::Integer bound;
  const char* title;
};

// There is no rung at 100, 90, 60 or 50, and 70 and 40 give the same title: so the ladder stands.
constexpr std::array<Rung, 10> kLadder{{
    {170, "大歌聖"},
    {160, "歌聖"},
    {150, "六歌仙"},
    {140, "三十六歌仙"},
    {130, "左大臣"},
    {120, "右大臣"},
    {110, "大納言"},
    {80, "中納言"},
    {70, "さきもり"},
    {40, "さきもり"},
}};

constexpr const char* kNoTitle = "詠み人知らず";

}  // namespace

platform::String ShogoTable(platform::Integer total) {
  for (const Rung& rung : kLadder) {
    if (total >= rung.bound) return rung.title;
  }
  return kNoTitle;
}

}  // namespace nimbrel
