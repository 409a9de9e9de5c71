// Fixed-size arrays indexed like the game's state: a(i) and m(row, column), bounds inclusive,
// every index checked (OutOfBoundsException rather than a read past the end).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/exceptions.h"
#include "platform/types.h"

namespace platform {

// The failures of an index check, out of line so that the check itself stays small enough to be
// inlined at every access.
[[noreturn]] void ThrowIndexOutOfBounds(Integer i, std::size_t n);
[[noreturn]] void ThrowIndexOutOfBounds(Integer row, Integer col, std::size_t rows,
                                        std::size_t columns);

// Elements 0..N-1, each starting at T{} (0 or the empty text).
template <class T, std::size_t N>
class Array {
 public:
  T& operator()(Integer i) { return items_[Check(i)]; }
  const T& operator()(Integer i) const { return items_[Check(i)]; }
  static constexpr Integer UBound() { return static_cast<Integer>(N) - 1; }
  static constexpr std::size_t size() { return N; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  friend bool operator==(const Array&, const Array&) = default;

 private:
  static std::size_t Check(Integer i) {
    if (i < 0 || i >= static_cast<Integer>(N)) ThrowIndexOutOfBounds(i, N);
    return static_cast<std::size_t>(i);
  }
  std::array<T, N> items_{};
};

// Rows 0..R-1 by columns 0..C-1, indexed (row, column).
template <class T, std::size_t R, std::size_t C>
class Matrix {
 public:
  T& operator()(Integer row, Integer col) { return items_[Check(row, col)]; }
  const T& operator()(Integer row, Integer col) const { return items_[Check(row, col)]; }
  static constexpr std::size_t rows() { return R; }
  static constexpr std::size_t columns() { return C; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  friend bool operator==(const Matrix&, const Matrix&) = default;

 private:
  static std::size_t Check(Integer row, Integer col) {
    if (row < 0 || row >= static_cast<Integer>(R) || col < 0 || col >= static_cast<Integer>(C))
      ThrowIndexOutOfBounds(row, col, R, C);
    return static_cast<std::size_t>(row) * C + static_cast<std::size_t>(col);
  }
  std::array<T, R * C> items_{};
};

}  // namespace platform
