/*
 * Keeps the points of a line in a vector whose length is the position count; reading or writing a
 * point goes through one index check.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

LANTERN_REGISTER(LineRenderer) {
  t.Field("positions", &LineRenderer::positions_, Access::Private);
  t.Field("useWorldSpace", &LineRenderer::use_world_space_);
}

// A negative count acts as 0. Shrinking drops points from the end, and the first ones keep their
// values.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

// Runs before the cast to size_t, which would turn -1 into a huge index.
void LineRenderer::CheckIndex(int index) const {
  if (index < 0 || index >= positionCount())
    throw ArgumentOutOfRangeException(
        fmt::format("LineRenderer of '{}': no position {} (it has {})", name(), index, positionCount()));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  CheckIndex(index);
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index);
  return positions_[static_cast<size_t>(index)];
}

}  // namespace engine
