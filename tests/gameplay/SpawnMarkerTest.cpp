/*
 * Boxes and markers are put into a scene to check how a spawn spot is chosen and judged free. A
 * marker's transform becomes a placement, which may be scattered, turned and dropped onto the
 * ground; a placement can also be tested for blockers and moved sideways until it is free. The
 * markers come from a shared list that is built on first use and kept until it is cleared or a
 * scene loads, so tests that add markers later must call ClearCache.
 */
#include "gameplay/damage/SpawnMarker.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/SpawnPlacement.h"
#include "support/EngineTest.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

namespace spawn_marker_test {

using engine::GameObject;
using engine::Vector3;
using gameplay::SpawnMarker;
using gameplay::SpawnPlacement;
using gameplay_test::Box;

class SpawnMarkerTest : public lantern_test::EngineTest {
 protected:
  // The shared list is not cleared here: a marker made after the list was built stays unknown to
  // it.
  static SpawnMarker* Marker(const Vector3& position, const char* tag = "Untagged") {
    auto* marker = GameObject::Create("Marker");
    marker->SetTag(tag);
    marker->transform()->SetPosition(position);
    return marker->AddComponent<SpawnMarker>();
  }
};

TEST_F(SpawnMarkerTest, OnlyTheRespawnBlockerLayersOccupyASpot) {
  struct Case {
    int layer;
    bool blocks;
  };
  for (const Case c : {Case{21, true}, Case{28, true}, Case{30, true}, Case{0, false}, Case{23, false}}) {
    SCOPED_TRACE(c.layer);
    GameObject* thing = Box("Thing", {0, 0, 0}, {1, 1, 1}, c.layer);
    // No frame runs in this loop, so the new box is handed to physics by hand before the query.
    engine::Physics::SyncTransforms();
    // The box ends at x = 0.5, so a sphere of radius 0.5 at 0.9 overlaps it by 0.1, while the one
    // at 2 stays 1 clear.
    EXPECT_EQ(SpawnPlacement({0.9f, 0, 0}, {}).IsBlocked(0.5f), c.blocks);
    EXPECT_FALSE(SpawnPlacement({2, 0, 0}, {}).IsBlocked(0.5f));
    engine::Object::DestroyImmediate(thing);
  }
}

TEST_F(SpawnMarkerTest, TheFreeSpotSearchStepsSidewaysAndGivesUpWithAWarning) {
  Box("Pillar", {0, 0, 0}, {1, 4, 1}, 21);
  SpawnPlacement placement({0, 1, 0}, {});
  ASSERT_TRUE(SpawnPlacement::TryFindFreePosition(placement, 1000, 0.25f));
  EXPECT_FALSE(placement.IsBlocked(0.25f));
  EXPECT_FLOAT_EQ(placement.Position.y, 1);
  // Half the pillar's width plus the radius is 0.5 + 0.25 = 0.75, the least distance from its axis
  // at which the sphere can be free.
  EXPECT_GT(std::hypot(placement.Position.x, placement.Position.z), 0.75f);

  // The wall reaches 100 to each side and up to y = 2, so fifty sideways tries from its middle
  // find no way out.
  Box("Wall", {0, 0, 0}, {200, 4, 200}, 28);
  SpawnPlacement buried({0, 1, 0}, {});
  EXPECT_FALSE(SpawnPlacement::TryFindFreePosition(buried, 50, 0.25f));
  SpawnPlacement free({0, 10, 0}, {});
  EXPECT_FALSE(SpawnPlacement::TryFindFreePosition(free, 1, 0.25f));  // too few attempts to try
  // One warning for the buried spot and one for the single attempt; the successful search logs
  // none.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SpawnMarkerTest, APlacementDropsOntoTheGroundOnlyWithARadiusAndGroundWithinReach) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
  struct Case {
    float markerHeight;
    float radius;
    float y;
  };
  const Case cases[] = {
      {1, 0.5f, 0.05f},  // from 3.5 down to -1.5: the floor, 0.05 above it
      {3.5f, 0.5f, 3.5f},  // from 6 down to 1: nothing within reach
      {1, 0, 1},         // no radius: as the marker stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.markerHeight << ", " << c.radius);
    SpawnMarker* marker = Marker({3, c.markerHeight, -2});
    // The list still holds what the previous case found, so it has to be built again around the
    // new marker.
    SpawnMarker::ClearCache();
    std::optional<SpawnPlacement> placed = SpawnMarker::PickRandomPlacement(c.radius);
    ASSERT_TRUE(placed.has_value());
    EXPECT_NEAR(placed->Position.y, c.y, 1e-4f);
    EXPECT_FLOAT_EQ(placed->Position.x, 3);
    engine::Object::DestroyImmediate(marker->gameObject());
  }
}

TEST_F(SpawnMarkerTest, RandomYawAndRandomRadiusScatterThePlacements) {
  SpawnMarker* marker = Marker({0, 2, 0});
  marker->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
  // Without RandomYaw the placement takes the marker's whole rotation.
  EXPECT_EQ(SpawnMarker::PickRandomPlacement()->Rotation, marker->transform()->rotation());
  marker->RandomYaw = true;
  marker->RandomRadius = 3;
  std::set<int> yaws;
  for (int i = 0; i < 20; ++i) {
    SpawnPlacement p = *SpawnMarker::PickRandomPlacement();
    yaws.insert(static_cast<int>(std::lround(p.Rotation.eulerAngles().y)));
    EXPECT_NEAR(p.Rotation.eulerAngles().x, 0, 1e-3f);
    EXPECT_LE(std::hypot(p.Position.x, p.Position.z), 3.0f);
    EXPECT_FLOAT_EQ(p.Position.y, 2);
  }
  // Yaws are rounded to whole degrees and may repeat, so twenty picks need only give more than ten
  // different ones.
  EXPECT_GT(yaws.size(), 10u);
}

TEST_F(SpawnMarkerTest, MarkersAreListedOnceAndTheListIsMadeAgainAfterASceneLoad) {
  // This first pick builds the list while there are no markers, which is why the marker made next
  // does not show up.
  EXPECT_FALSE(SpawnMarker::PickRandomPlacement().has_value());
  SpawnMarker* kept = Marker({1, 0, 0}, "A");
  engine::Object::DontDestroyOnLoad(kept->gameObject());
  EXPECT_TRUE(SpawnMarker::All().empty());  // the list stays as it was made
  SpawnMarker::ClearCache();
  ASSERT_EQ(SpawnMarker::All().size(), 1u);
  Marker({2, 0, 0}, "B");
  EXPECT_EQ(SpawnMarker::All().size(), 1u);
  EXPECT_EQ(SpawnMarker::RandomMarkerWithTag("B"), nullptr);

  engine::SceneManager::SetBuildList({gameplay_test::DataDir() / "scenes/empty.json"});
  engine::SceneManager::LoadScene(0);
  // The step completes the load: the first B goes with its scene, while A was marked to survive.
  // The two markers listed below are A and the new B, found without a call to ClearCache.
  engine::Application::Step();
  Marker({3, 0, 0}, "B");
  EXPECT_EQ(SpawnMarker::All().size(), 2u);
  EXPECT_EQ(SpawnMarker::RandomMarkerWithTag("A"), kept);
  // The position tells the new B from the one at x = 2 that the load removed.
  EXPECT_EQ(SpawnMarker::RandomMarkerWithTag("B")->transform()->position(), Vector3(3, 0, 0));
}

}  // namespace spawn_marker_test
