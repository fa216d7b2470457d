/*
 * Runs marker passes by hand and reads back the gizmo calls they recorded. Ordinary frames draw no
 * markers, so a test has to call RunMarkerPass before LastPass holds anything. Marked sets colours
 * without putting them back, which lets a test see what one marker leaves to the next.
 */
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Gizmos.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace gizmos_test {

using engine::Application;
using engine::Color;
using engine::GizmoKind;
using engine::Gizmos;
using engine::Vector3;

// Draws a cube in the colour left before it, then a line in blue; selected, a red wire sphere.
class Marked : public engine::Behaviour {
  LANTERN_OBJECT(Marked, engine::Behaviour)
  void OnDrawGizmos() override {
    ++passes;
    Gizmos::DrawCube({1, 2, 3}, Vector3::one());
    Gizmos::SetColor(Color::blue());
    Gizmos::DrawLine(Vector3::zero(), {0, 0, 1});
  }
  void OnDrawGizmosSelected() override {
    Gizmos::SetColor(Color::red());
    Gizmos::DrawWireSphere({0, 0, 5}, 5);
  }
  int passes = 0;
};
LANTERN_REGISTER(Marked) {}

class GizmosTest : public lantern_test::EngineTest {};

TEST_F(GizmosTest, MarkersAreDrawnOnlyInAMarkerPassAndRecordedWithTheirColours) {
  auto* first = engine::GameObject::Create("First")->AddComponent<Marked>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<Marked>();
  Application::StepFrames(3);
  EXPECT_EQ(first->passes, 0) << "never in play";
  EXPECT_TRUE(Gizmos::LastPass().empty());

  // The list names the selected objects only; the unselected marker draws as well.
  Gizmos::RunMarkerPass({second->gameObject()});
  const auto& calls = Gizmos::LastPass();
  // Two calls from each marker make four, and the selected one's sphere follows as the fifth.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, GizmoKind::Cube);
  EXPECT_EQ(calls[0].color, Color::white());
  EXPECT_EQ(calls[0].owner.get(), first);
  EXPECT_EQ(calls[1].kind, GizmoKind::Line);
  EXPECT_EQ(calls[2].color, Color::blue()) << "the colour is left from the marker before";
  EXPECT_EQ(calls[2].owner.get(), second);
  EXPECT_EQ(calls[4].kind, GizmoKind::WireSphere);
  EXPECT_EQ(calls[4].color, Color::red());
  EXPECT_FLOAT_EQ(calls[4].radius, 5);
  EXPECT_EQ(first->passes, 1);
}

TEST_F(GizmosTest, TheMatrixPlacesWhatIsDrawn) {
  engine::GameObject::Create("Marked")->AddComponent<Marked>();
  // Set before the pass and still in force while the markers draw.
  Gizmos::SetMatrix(engine::Matrix4x4::Translate({10, 0, 0}));
  Gizmos::RunMarkerPass();
  // Call 1 is the line. Its end is recorded as given, (0, 0, 1), with the matrix beside it, so the
  // two have to be multiplied to get the place.
  const engine::GizmoCall& line = Gizmos::LastPass().at(1);
  EXPECT_EQ(line.matrix.MultiplyPoint3x4(line.to), Vector3(10, 0, 1));
}

}  // namespace gizmos_test
