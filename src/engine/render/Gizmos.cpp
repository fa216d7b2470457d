#include "engine/render/Gizmos.h"

#include "engine/core/LineRecord.h"
#include "engine/core/Statics.h"

namespace engine {

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  LineRecord::Add(DrawnLine{LineSource::Gizmo, from, to, color_, 0});
}

LANTERN_STATIC_RESET(Gizmos) { Gizmos::Reset(); }

}  // namespace engine
