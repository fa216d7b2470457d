/*
 * Exercises the editing-time side of Creature: laying out, removing and renaming waypoints,
 * drawing markers, and clamping entered values. Edited() turns play off and spawns a creature, the
 * tools are called on it, and the outcome is read back from the scene by container name, from the
 * recorded gizmo calls or from the creature's own fields. AddWaypoint depends on moveMode 2, so a
 * test that needs points must have that mode set before it adds them.
 */
#include "RoamingFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/Gizmos.h"

#include <gmock/gmock.h>

namespace creatures_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Gizmos;
using engine::GizmoKind;
using engine::LogType;
using engine::Vector3;

// The tools and markers are the editor's: the scene is edited, not played.
class WaypointToolsTest : public RoamingTest {
 protected:
  // Play is switched off before the spawn, so the creature comes into being in an edited scene.
  // The default mode, 2, is the one in which AddWaypoint acts.
  Creature* Edited(int moveMode = 2) {
    Application::SetIsPlaying(false);
    Creature* c = Spawn({0, 0, 0}, [moveMode](Creature& k) { k.moveMode = moveMode; });
    return c;
  }
  // Neither lookup is checked for null, so the container must still carry its default name and the
  // point must exist.
  static Vector3 At(const char* path) {
    return GameObject::Find(Creature::kDefaultWaypointContainer)->transform()->Find(path)->position();
  }
};

TEST_F(WaypointToolsTest, AddedWaypointsAreNumberedUnderTheContainerOneUnitApart) {
  Creature* c = Edited();
  Vector3 base = c->transform()->position();
  for (int i = 0; i < 3; ++i) c->AddWaypoint();
  GameObject* container = GameObject::Find(Creature::kDefaultWaypointContainer);
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->transform()->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* point = container->transform()->GetChild(i);
    EXPECT_EQ(point->name(), "Waypoint" + std::to_string(i));
    EXPECT_EQ(point->position(), base + Vector3(0, 0, 1.0f + i));
  }
  // Three points give four entries. The list holds one more than the points added, and that one
  // outlasts ClearWaypoints further down.
  EXPECT_EQ(c->editorWaypoints.size(), 4u);
  EXPECT_EQ(c->previousContainerName, Creature::kDefaultWaypointContainer);

  c->RemoveLastWaypoint();
  EXPECT_EQ(container->transform()->Find("Waypoint2"), nullptr);
  EXPECT_EQ(c->editorWaypoints.size(), 3u);
  c->AddWaypoint();
  // The freed number 2 is used again, so the offset is once more 1 + 2 = 3 units along z.
  EXPECT_EQ(At("Waypoint2"), base + Vector3(0, 0, 3)) << "where the last one stood";

  c->ClearWaypoints();
  EXPECT_EQ(GameObject::Find(Creature::kDefaultWaypointContainer), nullptr);
  EXPECT_EQ(c->editorWaypoints.size(), 1u);
  c->RemoveLastWaypoint();  // nothing left to remove
  EXPECT_EQ(c->editorWaypoints.size(), 1u);
}

TEST_F(WaypointToolsTest, OutsideTheWaypointModeOnlyTheRenameActs) {
  Creature* c = Edited(1);
  c->AddWaypoint();
  EXPECT_THAT(log.Texts(LogType::Warning), testing::ElementsAre(Creature::kAddWaypointOutsideModeWarning));
  EXPECT_EQ(GameObject::Find(Creature::kDefaultWaypointContainer), nullptr);
  // The flag is still true after the call, so the toggle does nothing in mode 1. In mode 2 the
  // same call switches the markers off.
  c->ToggleWaypointGizmos();
  EXPECT_TRUE(c->showWaypointGizmos);

  // The container has to be made in mode 2 before the rename can be tried in mode 0.
  c->moveMode = 2;
  c->AddWaypoint();
  c->moveMode = 0;
  c->waypointContainerName = "Patrol";
  c->RenameWaypointContainer();
  EXPECT_NE(GameObject::Find("Patrol"), nullptr);
  EXPECT_EQ(GameObject::Find(Creature::kDefaultWaypointContainer), nullptr);
}

TEST_F(WaypointToolsTest, MarkersShowTheRoamPointTheLoopAndForTheSelectedCreatureItsPerception) {
  Creature* c = Edited();
  for (int i = 0; i < 3; ++i) c->AddWaypoint();
  c->needsRoamPoint = false;
  c->roamPoint = {5, 0, 5};
  Gizmos::RunMarkerPass({c->gameObject()});
  const auto& calls = Gizmos::LastPass();
  // One cube, three pairs of icon and line, and one sphere: 1 + 3 * 2 + 1 = 8. Icons stand at 1, 3
  // and 5, lines at 2, 4 and 6.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].kind, GizmoKind::Cube);
  EXPECT_EQ(calls[0].from, c->roamPoint);
  EXPECT_EQ(calls[0].color, engine::Color::white()) << "in the colour left from before";
  const engine::Color opaque(1, 0.5f, 0, 1);
  EXPECT_EQ(c->gizmoColour, opaque);
  for (int i = 0; i < 3; ++i) {
    const engine::GizmoCall& icon = calls[1 + 2 * i];
    const engine::GizmoCall& line = calls[2 + 2 * i];
    EXPECT_EQ(icon.kind, GizmoKind::Icon);
    EXPECT_EQ(icon.icon, Creature::kWaypointIcon);
    EXPECT_EQ(icon.color, opaque);
    EXPECT_EQ(line.from, icon.from);
    EXPECT_EQ(line.to, At(("Waypoint" + std::to_string((i + 1) % 3)).c_str())) << "the last back to the first";
  }
  EXPECT_EQ(calls[7].kind, GizmoKind::WireSphere);
  EXPECT_EQ(calls[7].color, engine::Color::red());
  EXPECT_EQ(calls[7].from, c->transform()->TransformPoint({0, 0, 5}));
  EXPECT_FLOAT_EQ(calls[7].radius, 5);

  c->ToggleWaypointGizmos();
  // Each kind of marker loses its condition: the toggle drops icons and lines, a pending roam
  // point drops the cube, and a pass run with nothing selected drops the sphere.
  c->needsRoamPoint = true;
  Gizmos::RunMarkerPass();
  EXPECT_TRUE(Gizmos::LastPass().empty());
}

TEST_F(WaypointToolsTest, FractionsAndVolumesAreClampedWhileEditingNotInPlay) {
  Creature* c = Edited();
  auto enter = [](Creature& k) {
    k.melee.hitFraction = 1.5f;
    k.ranged.clipFraction = -0.5f;
    k.audioSettings.chaseVolume = 3;
    k.audioSettings.roamVolume = -1;
    k.audioSettings.alertVolume = 2;
    k.audioSettings.jumpVolume = 1.5f;
  };
  enter(*c);
  Application::Step();
  EXPECT_FLOAT_EQ(c->melee.hitFraction, 1.0f);
  EXPECT_FLOAT_EQ(c->ranged.clipFraction, 0);
  EXPECT_FLOAT_EQ(c->audioSettings.chaseVolume, 1);
  EXPECT_FLOAT_EQ(c->audioSettings.roamVolume, 0);
  EXPECT_FLOAT_EQ(c->audioSettings.alertVolume, 2) << "the alert and jump volumes are left as entered";
  EXPECT_FLOAT_EQ(c->audioSettings.jumpVolume, 1.5f);

  Application::SetIsPlaying(true);
  // A second creature is needed, as the first already holds clamped values.
  Creature* playing = Spawn({5, 0, 0});
  enter(*playing);
  Application::Step();
  EXPECT_FLOAT_EQ(playing->melee.hitFraction, 1.5f) << "nothing is validated in play";
  EXPECT_FLOAT_EQ(playing->audioSettings.chaseVolume, 3);
}

}  // namespace
}  // namespace creatures_test
