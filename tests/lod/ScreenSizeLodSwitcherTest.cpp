// Choosing and showing levels of detail by size on screen, culling, forcing, and the lists the
// switcher grows.

#include "LodTestScene.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <limits>

namespace lod_test {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Mesh;
using engine::Vector3;
using lod::ScreenSizeLodSwitcher;

// Places an object with a switcher in front of a camera, moves the camera and checks which level
// is chosen and what the object then shows. Unit sets eye and object, which PlaceEye, Shown and
// Drawing rely on, so it has to run before them. Tests either call ChooseLevel directly, with
// measurements set by hand, or step the engine, which runs Start and the periodic checks. Others
// measure a real camera, leave the camera out or load a scene from a file.
class ScreenSizeLodSwitcherTest : public LodTest {
 protected:
  // A switcher whose object covers 40 / d steps of 1/40 of the screen at distance d (diameter 1,
  // one screen width per unit), with the object's centre at its position; Start has not run.
  ScreenSizeLodSwitcher* Unit(const std::vector<float>& thresholds, std::vector<GameObject*> levelObjects = {}) {
    eye = MainCamera();
    object = Drawn("Rock", Vector3(0, 0, 10));
    auto* switcher = object->AddComponent<ScreenSizeLodSwitcher>();
    switcher->thresholds = Thresholds(thresholds);
    // One level more than there are thresholds, as Start demands.
    for (size_t i = 0; i <= thresholds.size(); ++i) switcher->levelMeshes.emplace_back(Level(static_cast<int>(i)));
    switcher->levelObjects.assign(levelObjects.begin(), levelObjects.end());
    // These values replace what Start would measure. With the screen width as pixels per unit, the
    // size is diameter * width / (distance * width) = 1 / distance. Start measures again, so a
    // test that steps the engine afterwards loses them.
    switcher->diameter = 1;
    switcher->pixelsPerUnit = static_cast<float>(engine::Screen::width());
    switcher->centreOffset = Vector3::zero();
    // No level yet, so the first ChooseLevel counts as a change and puts its mesh in place.
    switcher->currentLevel = -1;
    return switcher;
  }
  void PlaceEye(float distance) { eye->transform()->SetPosition(Vector3(0, 0, 10 - distance)); }
  // Makes the missing meshes up to i and returns the same pointer for the same i afterwards, so a
  // shown mesh can be compared by identity.
  Mesh* Level(int i) {
    while (static_cast<int>(levels.size()) <= i) {
      levels.push_back(new Mesh());
      levels.back()->SetName("level " + std::to_string(levels.size() - 1));
    }
    return levels[i];
  }
  static Mesh* Shown(const GameObject* o) { return o->GetComponent<engine::MeshFilter>()->sharedMesh(); }
  Mesh* Shown() const { return Shown(object); }
  bool Drawing() const { return object->GetComponent<engine::MeshRenderer>()->enabled(); }

  engine::Camera* eye = nullptr;
  GameObject* object = nullptr;
  std::vector<Mesh*> levels;
};

TEST_F(ScreenSizeLodSwitcherTest, SizeAgainstThresholdsKeepsTheDetailedLevelAtTheBoundary) {
  ScreenSizeLodSwitcher* switcher = Unit({0.6f, 0.3f});
  struct Case {
    int steps;  // of 1/40 of the screen
    float size;
    int level;
  };
  // 24 steps mean a distance of 40 / 24 and a size of 0.6, equal to the threshold, which still
  // gives level 0; one step less, 0.575, gives level 1.
  for (const Case& c : {Case{24, 0.6f, 0}, Case{23, 0.575f, 1}, Case{12, 0.3f, 1}, Case{11, 0.275f, 2}}) {
    PlaceEye(40.0f / static_cast<float>(c.steps));
    EXPECT_FLOAT_EQ(switcher->ScreenSize(), c.size);
    switcher->ChooseLevel();
    EXPECT_EQ(switcher->CurrentLevel(), c.level) << "size " << c.size;
    EXPECT_EQ(Shown(), Level(c.level)) << "size " << c.size;
  }
}

TEST_F(ScreenSizeLodSwitcherTest, AtTheCamerasPositionTheSizeIsUnbounded) {
  ScreenSizeLodSwitcher* switcher = Unit({0.6f, 0.3f});
  // Starts on the coarsest level, 1 / 40 = 0.025 being below 0.3, so that the move to level 0 is a
  // real change.
  PlaceEye(40);
  switcher->ChooseLevel();
  ASSERT_EQ(switcher->CurrentLevel(), 2);
  PlaceEye(0);
  EXPECT_EQ(switcher->ScreenSize(), std::numeric_limits<float>::infinity());
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), 0);
  // Too close for the integer rounding counts as unbounded too.
  PlaceEye(1e-12f);
  EXPECT_EQ(switcher->ScreenSize(), std::numeric_limits<float>::infinity());
  // Nothing to cover covers nothing, even there.
  switcher->diameter = 0;
  PlaceEye(0);
  EXPECT_EQ(switcher->ScreenSize(), 0.0f);
}

TEST_F(ScreenSizeLodSwitcherTest, ZeroThresholdsKeepLevelZeroAndNoRenderersTakeTheLastLevel) {
  ScreenSizeLodSwitcher* zeros = Unit({0, 0});
  // 1 / 1000 is 0.04 of a step and rounds to a size of 0, which is still not below a threshold of
  // 0.
  PlaceEye(1000);
  zeros->ChooseLevel();
  EXPECT_EQ(zeros->CurrentLevel(), 0);

  // An object without renderers measures a diameter of 0.
  auto* bare = GameObject::Create("Bare");
  bare->transform()->SetPosition(Vector3(0, 0, 5));
  auto* switcher = bare->AddComponent<ScreenSizeLodSwitcher>();
  switcher->levelMeshes = {Level(0), Level(1), Level(2)};
  switcher->thresholds = Thresholds({0.6f, 0.3f});
  // Step runs Start, which checks the lists and measures, so meshes and thresholds must be set
  // before it.
  engine::Application::Step();
  EXPECT_EQ(switcher->diameter, 0);
  EXPECT_EQ(switcher->ScreenSize(), 0);
  EXPECT_EQ(switcher->CurrentLevel(), 2);
}

TEST_F(ScreenSizeLodSwitcherTest, ForcedLevelIsClampedAndBeatsSizeAndCulling) {
  ScreenSizeLodSwitcher* switcher = Unit({0.6f, 0.3f});
  PlaceEye(1);
  switcher->ChooseLevel();
  ASSERT_EQ(switcher->CurrentLevel(), 0);
  switcher->ForceLevel(-5);
  EXPECT_EQ(switcher->forcedLevel, 0);
  switcher->ForceLevel(99);
  EXPECT_EQ(switcher->forcedLevel, 2);
  EXPECT_EQ(switcher->CurrentLevel(), 0) << "forcing takes effect at the next check";
  // At 50 the object lies beyond the cull distance of 5, yet the forced level 2 is shown with its
  // renderer on. Once the force is cleared, the same position gives -1 and the renderer goes off.
  switcher->cullDistance = 5;
  PlaceEye(50);
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), 2);
  EXPECT_TRUE(Drawing());
  switcher->ClearForcedLevel();
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), -1);
  EXPECT_FALSE(Drawing());
}

TEST_F(ScreenSizeLodSwitcherTest, CullingHidesTheRendererAndLeavesLevelObjects) {
  auto* near = GameObject::Create("Near");
  auto* far = GameObject::Create("Far");
  ScreenSizeLodSwitcher* switcher = Unit({0.3f}, {near, far});
  switcher->cullDistance = 20;
  // 30 lies beyond 20, so the choice is -1. Unit had already set -1, so nothing changes and the
  // renderer stays on.
  PlaceEye(30);
  // Start finds the object beyond its cull distance: it stays visible until its level changes.
  engine::Application::Step();
  ASSERT_TRUE(switcher->enabled());
  EXPECT_EQ(switcher->CurrentLevel(), -1);
  EXPECT_TRUE(Drawing());
  EXPECT_TRUE(near->activeSelf());
  EXPECT_FALSE(far->activeSelf());

  PlaceEye(10);
  switcher->ChooseLevel();
  // Start has measured the object afresh, so the level at this distance is not fixed here; the
  // checks follow whichever level came out.
  const int level = switcher->CurrentLevel();
  ASSERT_GE(level, 0);
  EXPECT_EQ(near->activeSelf(), level == 0);
  EXPECT_EQ(far->activeSelf(), level == 1);
  PlaceEye(25);
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), -1);
  EXPECT_FALSE(Drawing());
  EXPECT_EQ(near->activeSelf(), level == 0) << "level objects keep their state";
  EXPECT_EQ(far->activeSelf(), level == 1);

  switcher->cullDistance = 0;
  PlaceEye(10000);
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), 1) << "no cull distance: never hidden";
  EXPECT_TRUE(Drawing());
}

TEST_F(ScreenSizeLodSwitcherTest, StartWarnsAndDisablesOnMissingLevelsOrAWrongThresholdCount) {
  MainCamera();
  GameObject* empty = Drawn("Empty");
  // Three ways to be refused: no levels at all, three levels with one threshold, and a single
  // level, which needs 0 thresholds, without a list.
  auto* none = empty->AddComponent<ScreenSizeLodSwitcher>();
  GameObject* three = Drawn("Three");
  auto* short_list = three->AddComponent<ScreenSizeLodSwitcher>();
  short_list->levelMeshes = {Level(0), Level(1), Level(2)};
  short_list->thresholds = Thresholds({0.5f});
  GameObject* missing = Drawn("Missing");
  auto* no_list = missing->AddComponent<ScreenSizeLodSwitcher>();
  no_list->levelMeshes = {Level(0)};
  engine::Application::Step();

  EXPECT_FALSE(none->enabled());
  EXPECT_FALSE(short_list->enabled());
  EXPECT_FALSE(no_list->enabled()) << "a missing list is not an empty one";
  const std::vector<std::string> warnings = log.Texts(LogType::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "Empty: the level-of-detail switcher has no level meshes or objects");
  EXPECT_EQ(warnings[1], "Three: the level-of-detail switcher needs 2 size thresholds, one fewer than its levels");
  EXPECT_EQ(warnings[2], "Missing: the level-of-detail switcher needs 0 size thresholds, one fewer than its levels");
  // The last steps of Start ran all the same.
  EXPECT_GT(short_list->diameter, 0);
  EXPECT_GE(short_list->CurrentLevel(), 0);
}

TEST_F(ScreenSizeLodSwitcherTest, ChecksEveryTenFramesStaggeredAndSkinnedMeshesEveryFrame) {
  ScreenSizeLodSwitcher* switcher = Unit({0.3f});
  engine::Application::Step();
  // Start measured the empty level mesh it put in; the unit object again.
  switcher->diameter = 1;
  switcher->pixelsPerUnit = static_cast<float>(engine::Screen::width());
  PlaceEye(1);
  switcher->ChooseLevel();
  ASSERT_EQ(switcher->CurrentLevel(), 0);
  EXPECT_GE(switcher->frameOffset, 0);
  EXPECT_LE(switcher->frameOffset, 10);
  PlaceEye(1000);
  // At distance 1000 level 1 is due, but only a periodic check brings it, at the latest after the
  // 10 frames of the interval. The limit of 20 ends the loop if no check comes.
  int frames = 0;
  while (switcher->CurrentLevel() == 0 && frames < 20) {
    engine::Application::Step();
    ++frames;
  }
  EXPECT_EQ(switcher->CurrentLevel(), 1);
  EXPECT_LE(frames, 10);

  auto* skinned = GameObject::Create("Skinned");
  auto* renderer = skinned->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube));
  renderer->SetLocalBounds(engine::Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2)));
  skinned->transform()->SetPosition(Vector3(5, 0, 0));
  auto* on_skin = skinned->AddComponent<ScreenSizeLodSwitcher>();
  on_skin->levelMeshes = {Level(0)};
  on_skin->thresholds = Thresholds({});
  engine::Application::Step();
  EXPECT_EQ(on_skin->checkInterval, 1);
  // The diameter is the diagonal of the local bounds: sides of 2, 2 and 2 give sqrt(4 + 4 + 4).
  EXPECT_FLOAT_EQ(on_skin->diameter, std::sqrt(12.0f));
  EXPECT_EQ(on_skin->centreOffset, Vector3(0, 1, 0)) << "the local centre, untransformed";
}

TEST_F(ScreenSizeLodSwitcherTest, MeasureAndTheCameraPositionForALevelAgree) {
  engine::Camera* camera = MainCamera();
  GameObject* rock = Drawn("Rock", Vector3(1, 2, 30));
  auto* switcher = rock->AddComponent<ScreenSizeLodSwitcher>();
  switcher->levelMeshes = {Level(0), Level(1), Level(2)};
  switcher->thresholds = Thresholds({0.5f, 0.2f});
  switcher->Measure();
  // 720 pixels cover 2 tan(30 degrees) units at depth 1.
  EXPECT_NEAR(switcher->pixelsPerUnit, 720 / (2 * std::tan(engine::Mathf::Deg2Rad * 30)), 0.05f);
  EXPECT_NEAR(switcher->diameter, std::sqrt(3.0f), 1e-5f);

  // Level 0 has no threshold above it and level 3 lies past the last level, so both give the
  // camera's present position.
  EXPECT_EQ(switcher->CameraPositionForLevel(0), camera->transform()->position());
  EXPECT_EQ(switcher->CameraPositionForLevel(3), camera->transform()->position());
  const Vector3 at = switcher->CameraPositionForLevel(2);
  EXPECT_NEAR(at.x, 1, 1e-4f);
  EXPECT_NEAR(at.y, 2, 1e-4f);
  camera->transform()->SetPosition(at);
  EXPECT_NEAR(switcher->ScreenSize(), 0.2f, 0.0125f);
  // At the boundary itself the more detailed level 1 is kept; half a unit further back the size
  // falls to level 2.
  camera->transform()->SetPosition(at + Vector3(0, 0, -0.5f));
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), 2);
}

TEST_F(ScreenSizeLodSwitcherTest, WithoutACameraTheLevelStays) {
  GameObject* rock = Drawn("Rock", Vector3(0, 0, 5));
  auto* switcher = rock->AddComponent<ScreenSizeLodSwitcher>();
  switcher->levelMeshes = {Level(0), Level(1)};
  switcher->thresholds = Thresholds({0.3f});
  // Measure leaves this value alone when it finds no camera, and logs a message instead.
  switcher->pixelsPerUnit = 7;
  switcher->Measure();
  EXPECT_EQ(switcher->pixelsPerUnit, 7);
  EXPECT_TRUE(log.Contains("there is no camera to measure with"));
  switcher->ChooseLevel();
  EXPECT_EQ(switcher->CurrentLevel(), 0);
  EXPECT_EQ(switcher->CameraPositionForLevel(1), Vector3(0, 0, 5)) << "the object's centre";
}

TEST_F(ScreenSizeLodSwitcherTest, ListsGrowForThresholdsAndLevelMeshes) {
  auto* object = GameObject::Create("Lists");
  auto* switcher = object->AddComponent<ScreenSizeLodSwitcher>();
  // Levels count from 1 here, threshold 3 being index 2. The gaps are filled with falling
  // defaults, 0.6 and 0.3 before it and 0.05 before the fifth.
  switcher->SetThreshold(3, 0.1f);
  EXPECT_EQ(*switcher->thresholds, (std::vector<float>{0.6f, 0.3f, 0.1f}));
  switcher->SetThreshold(5, 0.02f);
  EXPECT_EQ(*switcher->thresholds, (std::vector<float>{0.6f, 0.3f, 0.1f, 0.05f, 0.02f}));

  auto* other = GameObject::Create("Empty")->AddComponent<ScreenSizeLodSwitcher>();
  // Growing by a level mesh fills the thresholds with 0 instead, one fewer than the levels.
  // Reading past the end gives null, while a negative level throws.
  other->SetLevelMesh(Level(2), 2);
  ASSERT_EQ(other->levelMeshes.size(), 3u);
  EXPECT_EQ(other->GetLevelMesh(0), nullptr);
  EXPECT_EQ(other->GetLevelMesh(1), nullptr);
  EXPECT_EQ(other->GetLevelMesh(2), Level(2));
  EXPECT_EQ(other->GetLevelMesh(3), nullptr);
  EXPECT_EQ(*other->thresholds, (std::vector<float>{0, 0}));
  EXPECT_THROW(other->GetLevelMesh(-1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(other->SetLevelMesh(Level(0), -1), engine::ArgumentOutOfRangeException);
}

TEST_F(ScreenSizeLodSwitcherTest, SettingTheCurrentLevelsMeshShowsItAtOnce) {
  GameObject* rock = Drawn("Rock");
  auto* switcher = rock->AddComponent<ScreenSizeLodSwitcher>();
  // A new switcher stands on level 0, so this mesh goes straight to the filter, while the one for
  // level 1 below is only stored.
  switcher->SetLevelMesh(Level(0), 0);
  EXPECT_EQ(Shown(rock), Level(0));
  switcher->SetLevelMesh(Level(3), 1);
  EXPECT_EQ(Shown(rock), Level(0));
}

TEST_F(ScreenSizeLodSwitcherTest, SceneSwitcherOfBuiltInMeshesSwitchesAsTheCameraApproaches) {
  std::vector<GameObject*> roots;
  ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "lod" / "data" / "switching_scene.json", &roots));
  ASSERT_EQ(log.ErrorCount(), 0);
  ASSERT_EQ(log.Count(LogType::Warning), 0) << log.lines().front().text;
  GameObject* rock = GameObject::Find("Rock");
  ASSERT_NE(rock, nullptr);
  auto* switcher = rock->GetComponent<ScreenSizeLodSwitcher>();
  ASSERT_NE(switcher, nullptr);
  engine::Transform* eye = engine::Camera::main()->transform();
  const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
                                          engine::PrimitiveType::Cube};
  std::vector<int> seen;
  for (float z = -60; z <= -1; z += 0.5f) {
    eye->SetPosition(Vector3(0, 0, z));
    // A check comes once in ten frames at an offset of the switcher's own, so ten frames per
    // position bring one before the level is read.
    engine::Application::StepFrames(10);
    const int level = switcher->CurrentLevel();
    // Only changes are recorded, so 2, 1, 0 also shows that the level does not go back on the way.
    if (seen.empty() || seen.back() != level) seen.push_back(level);
    // This comes before the level is used as an index, as -1 would read outside shapes.
    ASSERT_GE(level, 0);
    EXPECT_EQ(Shown(rock), engine::BuiltinMeshes::Get(shapes[level])) << "at z " << z;
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

}  // namespace
}  // namespace lod_test
