// Random.InRange: a seeded 64-bit Mersenne Twister, or the scripted draws a test installs.
#include "platform/random.h"

#include <array>
#include <string>
#include <utility>

#include "platform/exceptions.h"

namespace platform {

namespace {

DrawSource& ScriptedDraws() {
  static DrawSource source;
  return source;
}

// The engine that seeds every new generator, itself seeded once from the device. Its whole seed
// sequence is filled (one 32-bit word would allow only 2^32 runs); reading the device at every
// press of Start, as a generator of its own would, cost more than the rest of the press.
std::mt19937_64& Seeder() {
  static std::mt19937_64 seeder = [] {
    std::random_device device;
    std::array<std::random_device::result_type, 8> words;
    for (auto& word : words) word = device();
    std::seed_seq seeds(words.begin(), words.end());
    return std::mt19937_64(seeds);
  }();
  return seeder;
}

// Each generator starts from 64 bits of the seeder's output: generators made one after another
// are seeded apart, and none can be foreseen without the seeder's state.
std::mt19937_64 SeededEngine() { return std::mt19937_64(Seeder()()); }

}  // namespace

Random::Random() : engine_(SeededEngine()) {}

Integer Random::InRange(Integer min, Integer max) {
  if (min > max)
    throw OutOfBoundsException("Random.InRange: min " + std::to_string(min) +
                               " is greater than max " + std::to_string(max));
  if (ScriptedDraws()) {
    // A copy, so that a script which replaces the source while drawing stays valid.
    const DrawSource source = ScriptedDraws();
    const Integer draw = source(min, max);
    // A scripted value out of range would index past the game's arrays later, far from its cause.
    if (draw < min || draw > max)
      throw OutOfBoundsException("Random.InRange: scripted draw " + std::to_string(draw) +
                                 " outside " + std::to_string(min) + ".." + std::to_string(max));
    return draw;
  }
  return std::uniform_int_distribution<Integer>(min, max)(engine_);
}

void SetDrawSource(DrawSource source) { ScriptedDraws() = std::move(source); }

}  // namespace platform
