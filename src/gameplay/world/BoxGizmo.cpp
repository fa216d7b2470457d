/*
 * Both editor callbacks draw the same marker and differ only in the cube's colour.
 */
#include "gameplay/world/BoxGizmo.h"

#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"

namespace gameplay {

LANTERN_REGISTER(BoxGizmo) {
  LANTERN_FIELD(DrawColor);
  LANTERN_FIELD(SelectedDrawColor);
}

void BoxGizmo::OnDrawGizmos() { DrawMarker(DrawColor); }
void BoxGizmo::OnDrawGizmosSelected() { DrawMarker(SelectedDrawColor); }

void BoxGizmo::DrawMarker(const engine::Color& color) {
  // Under this matrix the shapes below use local coordinates; the line starts at the centre and
  // ends half a unit beyond the cube's front face.
  engine::Gizmos::SetMatrix(transform()->localToWorldMatrix());
  engine::Gizmos::SetColor(color);
  engine::Gizmos::DrawCube(engine::Vector3::zero(), engine::Vector3::one());
  engine::Gizmos::SetColor(engine::Color::black());
  engine::Gizmos::DrawLine(engine::Vector3::zero(), engine::Vector3::forward());
}

}  // namespace gameplay
