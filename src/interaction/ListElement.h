#pragma once
// Lists set in the scene stand for the platform's fixed-length arrays (three pieces, twelve keys,
// fourteen prompts): an index outside one throws the platform's IndexOutOfRangeException, which
// ends the message with an error line, where a plain vector would read past its end.

#include "engine/core/Exceptions.h"

#include <vector>

namespace interaction {

template <typename T>
T& ElementAt(std::vector<T>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) throw engine::IndexOutOfRangeException();
  return list[static_cast<size_t>(index)];
}

template <typename T>
const T& ElementAt(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) throw engine::IndexOutOfRangeException();
  return list[static_cast<size_t>(index)];
}

}  // namespace interaction
