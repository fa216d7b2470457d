#include "gameplay/world/ColliderGizmo.h"

#include "engine/core/GameObject.h"
#include "engine/render/Gizmos.h"

namespace gameplay {

LANTERN_REGISTER(ColliderGizmo) {
  LANTERN_FIELD(DrawColor);
  LANTERN_FIELD(SelectedDrawColor);
  LANTERN_FIELD(collider_, Private);
}

void ColliderGizmo::OnDrawGizmos() { DrawBounds(DrawColor); }
void ColliderGizmo::OnDrawGizmosSelected() { DrawBounds(SelectedDrawColor); }

void ColliderGizmo::DrawBounds(const engine::Color& color) {
  // The editor calls markers without waking the component.
  if (!collider_) collider_ = GetComponent<engine::Collider>();
  if (!collider_) return;
  const engine::Bounds bounds = collider_->bounds();
  // The bounds are in world space, whatever matrix the marker drawn before left behind.
  engine::Gizmos::SetMatrix(engine::Matrix4x4::identity());
  engine::Gizmos::SetColor(color);
  engine::Gizmos::DrawCube(bounds.center, bounds.size());
}

}  // namespace gameplay
