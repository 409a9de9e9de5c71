// The game's text data: the four poem lists of the main window's design, as stored.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace nimbrel {

// The InitialValue texts of ListBox1 to ListBox4, rows separated by CR (character 13).
// ListBox1 and ListBox3 hold 100 rows and end with a CR; ListBox2 and ListBox4 hold 50 and do not.
extern const std::string_view kListBox1Rows;
extern const std::string_view kListBox2Rows;
extern const std::string_view kListBox3Rows;
extern const std::string_view kListBox4Rows;

// Prompt poem `poem_num` (0..99): row poem_num of ListBox1 for 0..49, row poem_num-50 of ListBox3
// for 50..99. OutOfBoundsException outside 0..99.
std::string_view OdaiPoem(platform::Integer poem_num);

}  // namespace nimbrel
