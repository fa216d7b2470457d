/*
 * Draws one box marker and one collider marker in a marker pass, first with nothing selected and
 * then with both, and checks the recorded calls. The calls are found by counting, so the test
 * depends on the box marker, which is created first, also being drawn first. What separates the
 * two is the space they draw in: the box goes through its object's matrix, the collider marker
 * through world coordinates.
 */
#include "gameplay/world/BoxGizmo.h"
#include "gameplay/world/ColliderGizmo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Gizmos.h"
#include "support/EngineTest.h"

namespace gizmo_marker_test {

using engine::Color;
using engine::GameObject;
using engine::GizmoCall;
using engine::GizmoKind;
using engine::Gizmos;
using engine::Matrix4x4;
using engine::Vector3;

class GizmoMarkerTest : public lantern_test::EngineTest {};

TEST_F(GizmoMarkerTest, TheBoxMarksItsSpotAndFacingInItsOwnSpaceAndTheColliderMarkerItsWorldBounds) {
  auto* spot = GameObject::Create("Spawn Spot");
  spot->transform()->SetPosition(Vector3(4, 0, 2));
  spot->transform()->SetEulerAngles(Vector3(0, 90, 0));
  auto* box = spot->AddComponent<gameplay::BoxGizmo>();
  auto* trigger = GameObject::Create("Trigger");
  trigger->transform()->SetPosition(Vector3(1, 2, 3));
  trigger->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 4, 6));
  auto* marker = trigger->AddComponent<gameplay::ColliderGizmo>();

  struct Case {
    const char* what;
    std::vector<GameObject*> selected;
    Color boxColor, colliderColor;
  };
  const Case cases[] = {
      {"nothing selected", {}, box->DrawColor, marker->DrawColor},
      {"both selected", {spot, trigger}, box->SelectedDrawColor, marker->SelectedDrawColor},
  };
  EXPECT_EQ(box->SelectedDrawColor, Color(160.0f / 255, 1, 100.0f / 255, 100.0f / 255));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gizmos::RunMarkerPass(c.selected);
    const std::vector<GizmoCall>& calls = Gizmos::LastPass();
    // Per marker: the plain drawing, then the selected one over it.
    const size_t perBox = c.selected.empty() ? 2 : 4, perCollider = c.selected.empty() ? 1 : 2;
    // An assert, since the indexing below would run off a shorter list: 2 + 1 = 3 calls
    // unselected, 4 + 2 = 6 selected.
    ASSERT_EQ(calls.size(), perBox + perCollider);
    // The box's last pair, at 0 and 1 unselected and at 2 and 3 selected, so the second case
    // checks the drawing on top.
    const GizmoCall& cube = calls[perBox - 2];
    EXPECT_EQ(cube.kind, GizmoKind::Cube);
    EXPECT_EQ(cube.from, Vector3::zero());
    EXPECT_EQ(cube.size, Vector3::one());
    EXPECT_EQ(cube.color, c.boxColor);
    // Place and turn show only in the matrix; the cube itself stays a unit cube at the origin.
    EXPECT_EQ(cube.matrix, spot->transform()->localToWorldMatrix());
    const GizmoCall& facing = calls[perBox - 1];
    EXPECT_EQ(facing.kind, GizmoKind::Line);
    EXPECT_EQ(facing.to, Vector3::forward());
    EXPECT_EQ(facing.color, Color::black());
    // The box's matrix is not carried over to the world-space bounds drawn after it.
    const GizmoCall& bounds = calls.back();
    EXPECT_EQ(bounds.kind, GizmoKind::Cube);
    EXPECT_EQ(bounds.from, Vector3(1, 2, 3));
    EXPECT_EQ(bounds.size, Vector3(2, 4, 6));
    EXPECT_EQ(bounds.color, c.colliderColor);
    EXPECT_EQ(bounds.matrix, Matrix4x4::identity());
  }
}

}  // namespace gizmo_marker_test
