#pragma once
// Shuffles a list in place with the game's random numbers: each place in turn swaps with a random
// place at or after it.

#include "engine/math/Random.h"

#include <utility>
#include <vector>

namespace interaction {

template <typename T>
void ListShuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = engine::Random::Range(i, count);
    std::swap(list[i], list[j]);
  }
}

}  // namespace interaction
