#pragma once
// A small value naming one engine object: a slot index and the slot's generation when the object
// was made. All-zero is null. A handle outlives its object safely: once the object is destroyed its
// slot's generation moves on, and the handle no longer resolves.

#include <cstdint>

namespace engine {

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  friend bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

}  // namespace engine
