// ShogoTable: the title ladder that the end of a game applies to the game's total.
#pragma once

#include "platform/types.h"

namespace nimbrel {

// The title for `total`: the first rung from the top whose bound the total reaches
// (170 大歌聖 down by tens to 110 大納言, then 80, 70 and 40), "詠み人知らず" below 40.
platform::String ShogoTable(platform::Integer total);

}  // namespace nimbrel
