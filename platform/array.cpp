// The out-of-bounds failures of Array and Matrix, with the index and the bounds in their message.
#include "platform/array.h"

#include <string>

namespace platform {

void ThrowIndexOutOfBounds(Integer i, std::size_t n) {
  throw OutOfBoundsException("index " + std::to_string(i) + " outside 0.." +
                             std::to_string(n - 1));
}

void ThrowIndexOutOfBounds(Integer row, Integer col, std::size_t rows, std::size_t columns) {
  throw OutOfBoundsException("index (" + std::to_string(row) + ", " + std::to_string(col) +
                             ") outside (0.." + std::to_string(rows - 1) + ", 0.." +
                             std::to_string(columns - 1) + ")");
}

}  // namespace platform
