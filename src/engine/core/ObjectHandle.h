#pragma once
// A small value naming one engine object: a slot index and the slot's generation when the object
// was made. All-zero is null. A handle outlives its object safely: once the object is destroyed its
// slot's generation moves on, and the handle no longer resolves.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  friend bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

// For tables keyed by an object's identity.
struct ObjectHandleHash {
  size_t operator()(ObjectHandle h) const {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(h.generation) << 32) | h.index);
  }
};

}  // namespace engine
