/*
 * Bakes navigation meshes from scene descriptions and checks the paths found on them, the geometry
 * a bake takes in and the messages that bad input produces. JSON scenes go through the scene
 * loader, which reads the navigation block, bakes the static colliders and leaves a mesh for
 * NavMesh::CalculatePath to query; some tests call NavMeshBaker directly instead, to read settings
 * or to bake objects made in code. A bad setting is reported and replaced by its default, so the
 * bake still goes on. Messages are matched together with the scene's name, so changing their
 * wording breaks these tests.
 */
#include "NavigationFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Terrain.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace navigation_test {
namespace {

using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using ::testing::HasSubstr;

// One query and its expected outcome. A partial path counts as found; the length bounds are read
// only for found paths, so the failing rows leave them at 0.
struct PathCase {
  const char* what;
  Vector3 from, to;
  int areaMask;
  bool found;
  NavMeshPathStatus status;
  float minLength, maxLength;  // along the corners
};

TEST_F(NavigationTest, PathsRouteRoundWhatIsBakedAndThroughWhatIsNot) {
  LoadLevel();
  // Round the wall, the path turns near x = 5.5, and two legs of sqrt(5.5² + 3²), about 6.26 m
  // each, give the 12.5 m lower bound. Straight rows allow 1 cm either way. The area mask holds
  // one bit per area, so a mask of 0 permits none and no path can start.
  const PathCase cases[] = {
      // Round either end of the wall (x = ±5, widened by the radius), never through it.
      {"round the wall", {0, 0, -3}, {0, 0, 3}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 12.5f, 14},
      {"open floor", {-8, 0, -8}, {8, 0, -8}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 15.99f, 16.01f},
      {"through the trigger", {6, 0, 2.5f}, {6, 0, 7.5f}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 4.99f, 5.01f},
      {"through the moving crate", {-6, 0, 2.5f}, {-6, 0, 7.5f}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 4.99f, 5.01f},
      {"through the inactive box", {-6, 0, -7.5f}, {-6, 0, -2.5f}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 4.99f, 5.01f},
      {"through the box on an unbaked layer", {6, 0, -7.5f}, {6, 0, -2.5f}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 4.99f, 5.01f},
      {"over the link", {0, 0, 5}, {0, 0, 16}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathComplete, 10.99f, 11.2f},
      // Without the jump area the path stops at the floor's edge, 0.5 m (the radius) short of it.
      {"walking only, to the ledge", {0, 0, 5}, {0, 0, 16}, 1 << NavMesh::kWalkableArea, true, NavMeshPathStatus::PathPartial, 4.3f, 4.7f},
      {"against the one-way link", {0, 0, 16}, {0, 0, 5}, NavMesh::kAllAreas, true, NavMeshPathStatus::PathPartial, 0, 4},
      {"target beyond the floor", {0, 0, -5}, {0, 0, -13}, NavMesh::kAllAreas, false, NavMeshPathStatus::PathInvalid, 0, 0},
      {"target far above the floor", {0, 0, -5}, {0, 5, -5}, NavMesh::kAllAreas, false, NavMeshPathStatus::PathInvalid, 0, 0},
      {"source off the mesh", {30, 0, 0}, {0, 0, -5}, NavMesh::kAllAreas, false, NavMeshPathStatus::PathInvalid, 0, 0},
      {"no area allowed", {0, 0, -5}, {0, 0, -8}, 0, false, NavMeshPathStatus::PathInvalid, 0, 0},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshPath path;
    bool found = NavMesh::CalculatePath(c.from, c.to, c.areaMask, path);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(path.status(), c.status);
    // A failed query must leave no corners behind, and the continue keeps front() below from being
    // called on an empty list.
    if (!found) {
      EXPECT_TRUE(path.corners().empty());
      continue;
    }
    EXPECT_GE(PathLength(path), c.minLength);
    EXPECT_LE(PathLength(path), c.maxLength);
    EXPECT_NEAR(path.corners().front().x, c.from.x, 0.01f);
    EXPECT_NEAR(path.corners().front().z, c.from.z, 0.01f);
    EXPECT_NEAR(path.corners().front().y, 0, 0.15f) << "on the floor's surface";
  }
}

TEST_F(NavigationTest, ThePathRoundTheWallPassesOneOfItsEnds) {
  LoadLevel();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, -3}, {1, 0, 3}, NavMesh::kAllAreas, path));
  // The start, the end and at least one turn between them: a straight line would have two corners
  // and mean that the wall was ignored.
  ASSERT_GE(path.corners().size(), 3u);
  // The first and last corners are the query's own points and are skipped. Writing i + 1 < size()
  // avoids subtracting from an unsigned size. The absolute value accepts a route round either end.
  for (size_t i = 1; i + 1 < path.corners().size(); ++i)
    EXPECT_GE(std::fabs(path.corners()[i].x), 5.0f) << "corner " << i << " lies beyond the wall's end";
  EXPECT_NEAR(path.corners().back().z, 3, 0.01f);
}

TEST_F(NavigationTest, AFileIsBakedOnceAndAFileWithoutTheBlockHasNoMesh) {
  LoadLevel();
  LoadLevel();
  // The second load must reuse the mesh of the first, and the query below shows that the reused
  // mesh is really in place, not merely left uncounted.
  EXPECT_EQ(engine::NavMeshBaker::bakeCount(), 1) << "the file's mesh is kept";
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::kAllAreas, path));

  // The floor is static and could be baked, but there is no navigation block. The earlier level's
  // mesh must not linger, and leaving the block out is not an error.
  engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "Floor", "static": true, "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]}]})"),
                                  "plain.json");
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::kAllAreas, path));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(NavigationTest, BadBlocksAreReportedAndBakeWithTheDefaults) {
  // Each entry is wrong in its own way: a negative radius, text for a number, a slope at the
  // excluded limit of 90, an unknown key, a link point with two coordinates and a number where a
  // boolean belongs.
  engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({
      "navigation": {"agentRadius": -1, "cellSize": "fine", "maxSlope": 90, "colour": "red",
                     "links": [{"start": [0, 0]}, {"start": [0, 0, -2], "end": [0, 0, 2], "bidirectional": 1}]},
      "objects": [{"name": "Floor", "static": true, "position": [0, -0.5, 0],
                   "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]}]})"),
                                  "odd.json");
  // ElementsAre also fixes the order: unknown keys come first, then the fields in the reader's own
  // sequence, then the links. That is not the order in the block, where cellSize stands before
  // maxSlope.
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ::testing::ElementsAre(
                  "odd.json: navigation: unknown key 'colour'; skipped",
                  "odd.json: navigation: agentRadius: expected a number from 0; 0.5 kept",
                  "odd.json: navigation: maxSlope: expected a number from 0 and below 90; 45 kept",
                  "odd.json: navigation: cellSize: expected a number above 0; 0.1 kept",
                  HasSubstr("odd.json: navigation: links[0]: expected"), HasSubstr("odd.json: navigation: links[1]: expected")));
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::kAllAreas, path));
}

TEST_F(NavigationTest, ValuesABakeCannotHoldAreOneErrorLineAndKeepTheirDefaults) {
  using engine::NavMeshSettings;
  // A settings block with one bad value, the message it must cause and the field that must keep
  // its default. The member pointer lets one loop check different float fields; layerMask has
  // another type and is checked separately.
  struct BadValue {
    const char* block;
    const char* error;  // after "bad.json: navigation: "
    float NavMeshSettings::*field;  // null for the layer mask
  };
  // The limits depend on the cell sizes: 127 cells of 0.1 m allow a radius of 12.7 m, and 255 cell
  // heights of 0.1 m allow 25.5 m, so a height of 30 fails. 1e39 is a valid double but exceeds the
  // largest float, about 3.4e38. 4294967297 is 2^32 + 1, which would wrap to 1 if cut to 32 bits,
  // and -2147483649 is one below the smallest int.
  const BadValue cases[] = {
      {R"({"agentRadius": 1e30})", "agentRadius: 1e+30 is more than 127 cells of 0.1 m", &NavMeshSettings::agentRadius},
      // Judged in the file's own cells: 3 m is 150 cells of 2 cm.
      {R"({"cellSize": 0.02, "agentRadius": 3})", "agentRadius: 3 is more than 127 cells of 0.02 m",
       &NavMeshSettings::agentRadius},
      {R"({"agentHeight": 1e-30})", "agentHeight: 1e-30 is less than a cell height (0.1 m)", &NavMeshSettings::agentHeight},
      {R"({"cellHeight": 0.5, "agentHeight": 0.4})", "agentHeight: 0.4 is less than a cell height (0.5 m)",
       &NavMeshSettings::agentHeight},
      {R"({"agentHeight": 30})", "agentHeight: 30 is more than 255 cell heights of 0.1 m", &NavMeshSettings::agentHeight},
      {R"({"maxClimb": 1e30})", "maxClimb: 1e+30 is more than 255 cell heights of 0.1 m", &NavMeshSettings::maxClimb},
      {R"({"cellSize": 1e-30})", "cellSize: 1e-30 is outside the cell sizes a bake can use (0.01 to 1)",
       &NavMeshSettings::cellSize},
      {R"({"cellHeight": 5})", "cellHeight: 5 is outside the cell sizes a bake can use (0.01 to 1)",
       &NavMeshSettings::cellHeight},
      {R"({"cellSize": 1e39})", "cellSize: 1e+39 is not a finite value of a float", &NavMeshSettings::cellSize},
      {R"({"layerMask": 4294967297})", "layerMask: 4294967297 is outside the range of a layer mask (-2147483648 to 4294967295)",
       nullptr},
      {R"({"layerMask": -2147483649})",
       "layerMask: -2147483649 is outside the range of a layer mask (-2147483648 to 4294967295)", nullptr},
  };
  const NavMeshSettings defaults;
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.block);
    // The log is emptied for each row because the matcher below demands exactly one error; a line
    // left from the previous row would fail it.
    log.Clear();
    NavMeshSettings read = engine::NavMeshBaker::ReadSettings(nlohmann::json::parse(c.block), "bad.json");
    EXPECT_THAT(log.Texts(engine::LogType::Error),
                ::testing::ElementsAre(std::string("bad.json: navigation: ") + c.error + "; the field keeps its default"));
    if (c.field != nullptr) {
      // Exact float comparison is right here: the field should hold the default itself, not a
      // value computed to be near it.
      EXPECT_EQ(read.*c.field, defaults.*c.field);
    } else {
      EXPECT_EQ(read.layerMask, defaults.layerMask);
    }
  }
  // Every layer, in either spelling, is a mask that fits.
  log.Clear();
  // 4294967295 has all 32 bits set, which reads as -1 in a signed int. It is the upper end of the
  // accepted range and must pass without a message.
  EXPECT_EQ(engine::NavMeshBaker::ReadSettings(nlohmann::json::parse(R"({"layerMask": 4294967295})"), "ok.json").layerMask, -1);
  EXPECT_EQ(log.ErrorCount(), 0);

  // A bake from all of them at once is a bake with the defaults.
  engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({
      "navigation": {"agentRadius": 1e30, "agentHeight": 1e-30, "maxClimb": 1e30, "cellSize": 1e-30, "cellHeight": 1e-30,
                     "layerMask": 4294967297},
      "objects": [{"name": "Floor", "static": true, "position": [0, -0.5, 0],
                   "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]}]})"),
                                  "all.json");
  NavMeshPath path;
  // The query runs from one corner of the 10 m floor to the other. It needs a usable mesh, so the
  // rejected values cannot have reached the bake.
  EXPECT_TRUE(NavMesh::CalculatePath({-4, 0, -4}, {4, 0, 4}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, WhatLiesOutsideThePhysicsWorldIsNamedAndLeftOutOfTheBake) {
  // 3e38 still fits a float, so both boxes parse as finite numbers. Far is out by its position,
  // while Long is centred on the origin and is out by its extent, about 1.5e38 m to each side.
  engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({"navigation": {}, "objects": [
      {"name": "Floor", "static": true, "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"name": "Far", "static": true, "position": [0, 0, 3e38], "components": [{"type": "BoxCollider"}]},
      {"name": "Long", "static": true, "components": [{"type": "BoxCollider", "fields": {"size": [3e38, 1, 1]}}]}]})"),
                                  "far.json");
  const std::string outside = " lies outside the physics world (more than 100000 m from the origin on an axis); it is not baked";
  // A superset match leaves room for other errors about the same objects; these two lines must be
  // among them.
  EXPECT_THAT(log.Texts(engine::LogType::Error),
              ::testing::IsSupersetOf({"far.json: navigation: Far (BoxCollider)" + outside,
                                       "far.json: navigation: Long (BoxCollider)" + outside}));
  // The outlying boxes must be dropped before they can stretch the baked area, so no complaint
  // about voxels may appear.
  EXPECT_FALSE(log.Contains("voxels"));
  NavMeshPath path;
  // Long is 1 m thick and lies across z = 0 along x. Had it been baked, it would part z = -8 from
  // z = 8; without it the walk is a straight 16 m.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, NavMesh::kAllAreas, path)) << "the long box is not baked";
  EXPECT_NEAR(PathLength(path), 16, 0.01f);

  log.Clear();
  auto* ground = engine::GameObject::Create("Ground");
  // At z = -200000 the terrain is twice as far out as the 100000 m limit allows, which puts the
  // same check to a terrain instead of a box.
  ground->transform()->SetPosition({-5, 0, -200000});
  ground->AddComponent<engine::Terrain>()->SetTerrainData(engine::TerrainData::FromJsonText(R"({"size": [10, 4, 10]})", "ground"));
  ground->SetIsStatic(true);
  // A terrain left out does not make the bake fail. Called from code there is no file to name, so
  // the message starts with "scene" instead.
  EXPECT_TRUE(engine::NavMeshBaker::Bake(engine::NavMeshSettings{}));
  EXPECT_THAT(log.Texts(engine::LogType::Error), ::testing::Contains("scene: navigation: Ground (Terrain)" + outside));
}

TEST_F(NavigationTest, ALinkWhoseEndLiesOnNoMeshIsAWarningNamingIt) {
  // links[0] has both ends on the floor and must stay silent. links[1] ends far to the side, and
  // links[2] starts 5 m above the floor, so height counts as well as position on the plane.
  engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({
      "navigation": {"links": [{"start": [0, 0, -2], "end": [0, 0, 2]}, {"start": [0, 0, 3], "end": [1e6, 0, 1e6]},
                               {"start": [0, 5, -3], "end": [0, 0, -4], "bidirectional": false}]},
      "objects": [{"name": "Floor", "static": true, "position": [0, -0.5, 0],
                   "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]}]})"),
                                  "links.json");
  // Links are numbered from 0 as they stand in the block, and the message says which end is at
  // fault. An unusable link is a warning, not an error, as the count below confirms.
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ::testing::ElementsAre(
                  "links.json: navigation: links[1]: its end (1000000, 0, 1000000) lies on no mesh; no agent can take the link",
                  "links.json: navigation: links[2]: its start (0, 5, -3) lies on no mesh; no agent can take the link"));
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Geometry of no width across (a box of size 0 on x or z) is a grid of one column, never none.
TEST_F(NavigationTest, FlatGeometryBakesWithoutACrash) {
  // No width along x, along z and along both. The size is spliced into the JSON as text, so each
  // entry must be a complete array.
  for (const char* size : {"[0, 1, 6]", "[6, 1, 0]", "[0, 0, 0]"}) {
    SCOPED_TRACE(size);
    engine::Statics::ResetAll();
    log.Clear();
    engine::SceneLoader::BuildScene(nlohmann::json::parse(std::string(R"({"navigation": {}, "objects": [
        {"name": "Floor", "static": true, "position": [5, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": )") + size + "}}]}]}"),
                                    "flat.json");
    // The collider is found, but too narrow to leave any walkable ground. That is a different
    // message from the one for a scene with no static collider.
    EXPECT_THAT(log.Texts(engine::LogType::Error),
                ::testing::ElementsAre("flat.json: navigation: nothing is walkable; the scene has no navigation mesh"));
  }
}

TEST_F(NavigationTest, ABlockWithNothingToBakeIsOneErrorLine) {
  // The floor has no "static" key, and a collider on an object that is not static is not baked.
  // The block still asks for a mesh, so its absence is an error, unlike in a scene without the
  // block.
  engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({"navigation": {}, "objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]}]})"),
                                  "bare.json");
  EXPECT_THAT(log.Texts(engine::LogType::Error),
              ::testing::ElementsAre("bare.json: navigation: no static collider to bake; the scene has no navigation mesh"));
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::kAllAreas, path));
}

TEST_F(NavigationTest, RoundShapesMeshesAndTerrainsAreBakedToo) {
  // Each row: an obstacle standing in the way of a straight walk along z = 0 from x = -8 to 8.
  struct ShapeCase {
    const char* what;
    const char* object;
  };
  // At floor level each shape reaches about 1.41 m from the centre: the sphere and the capsule's
  // lower cap are cut 0.5 m below their centres, sqrt(1.5² - 0.5²), and the turned box presents
  // half its diagonal. With the 0.5 m radius the walk must swing out about 1.9 m, which makes it
  // near 16.45 m long.
  const ShapeCase cases[] = {
      {"sphere", R"({"name": "Ball", "static": true, "position": [0, 0.5, 0],
                     "components": [{"type": "SphereCollider", "fields": {"radius": 1.5}}]})"},
      {"capsule", R"({"name": "Post", "static": true, "position": [0, 1, 0],
                      "components": [{"type": "CapsuleCollider", "fields": {"radius": 1.5, "height": 4}}]})"},
      {"turned box", R"({"name": "Block", "static": true, "position": [0, 1, 0], "rotation": [0, 45, 0],
                         "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]})"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset, the obstacle of one row could still stand in the next row's scene.
    engine::Statics::ResetAll();
    std::string doc = std::string(R"({"navigation": {}, "objects": [
        {"name": "Floor", "static": true, "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]}, )") + c.object + "]}";
    engine::SceneLoader::BuildScene(nlohmann::json::parse(doc), "shapes.json");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_GT(path.corners().size(), 2u) << "the path bends round the obstacle";
    // The straight walk is 16 m, so 16.2 m separates a real detour from small deviations along a
    // direct line.
    EXPECT_GT(PathLength(path), 16.2f);
  }
}

TEST_F(NavigationTest, MeshCollidersAndTerrainsAreFloorsToo) {
  // The table holds functions, not objects, because the floor has to be created after the reset
  // inside the loop. The lambdas capture nothing and so convert to plain function pointers.
  struct FloorCase {
    const char* what;
    engine::GameObject* (*make)();
  };
  const FloorCase cases[] = {
      {"plane", [] { return engine::GameObject::CreatePrimitive(engine::PrimitiveType::Plane); }},
      {"terrain",
       [] {
         auto* go = engine::GameObject::Create("Ground");
         // Moving the 10 m terrain by -5 on x and z centres it on the origin, so one query from
         // (-4, -4) to (4, 4) serves both floors.
         go->transform()->SetPosition({-5, 0, -5});
         go->AddComponent<engine::Terrain>()->SetTerrainData(
             engine::TerrainData::FromJsonText(R"({"size": [10, 4, 10]})", "ground"));
         return go;
       }},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Statics::ResetAll();
    // The static mark must be set before the bake, which passes over objects without it.
    c.make()->SetIsStatic(true);
    ASSERT_TRUE(engine::NavMeshBaker::Bake(engine::NavMeshSettings{}));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -4}, {4, 0, 4}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // The straight diagonal is 8 * sqrt(2), about 11.31 m. Any bend in the path would show a hole
    // or a false obstacle in the baked floor.
    EXPECT_NEAR(PathLength(path), 8 * std::sqrt(2.0f), 0.01f);
  }
}

}  // namespace
}  // namespace navigation_test
