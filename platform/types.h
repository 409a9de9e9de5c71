// Basic value types shared by the platform and the game: Integer, Double, String, Color.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using Integer = std::int64_t;
using Double = double;
// UTF-8 text; lengths and positions the game asks for count characters (see text.h).
using String = std::string;

// A 32-bit colour word as design lists hold it: 0x00RRGGBB, red in the third byte from the bottom.
struct Color {
  std::uint32_t word = 0;

  constexpr int Red() const { return static_cast<int>((word >> 16) & 0xFFu); }
  constexpr int Green() const { return static_cast<int>((word >> 8) & 0xFFu); }
  constexpr int Blue() const { return static_cast<int>(word & 0xFFu); }
  friend constexpr bool operator==(Color, Color) = default;
};

// Index of a control that belongs to no control array.
inline constexpr Integer kNoIndex = -2147483648LL;

}  // namespace platform
