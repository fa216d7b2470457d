// Setting objects up with levels of detail: switchers of level meshes or level objects, LOD
// groups, reductions in place, and the coroutines that reduce on worker threads.

#include "LodTestScene.h"
#include "support/TestMeshes.h"

#include "lod/simplifier/LodMeshSimplifier.h"
#include "lod/tools/LodToolExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/ApplicationException.h"
#include "engine/core/Thread.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <chrono>
#include <string>
#include <thread>

namespace lod_test {

// Hears the set-up coroutine's progress messages.
class LodProgressListener : public engine::Behaviour {
  // The set-up coroutines are tested with this component on the parent of the object being set up,
  // and the handlers still receive that object, so one listener can follow several children in
  // turn.
  LANTERN_OBJECT(LodProgressListener, engine::Behaviour)

  void OnLodLevel1Built(engine::GameObject* object) { heard.push_back("1 " + object->name()); }
  void OnLodLevel2Built(engine::GameObject* object) { heard.push_back("2 " + object->name()); }
  void OnLodSetupFinished(engine::GameObject* object) { heard.push_back("finished " + object->name()); }

  // Messages are kept in the order they arrive, so a test can compare the whole sequence and also
  // catch a level reported twice or out of turn.
  std::vector<std::string> heard;
};
LANTERN_REGISTER(LodProgressListener) {
  LANTERN_CALLABLE(OnLodLevel1Built);
  LANTERN_CALLABLE(OnLodLevel2Built);
  LANTERN_CALLABLE(OnLodSetupFinished);
}

namespace {

using engine::ApplicationException;
using engine::GameObject;
using engine::LogType;
using engine::Mesh;
using lod::LodMeshSimplifier;
using lod::LodToolExtensions;
using lod::ScreenSizeLodSwitcher;

// The fixture observes the tools from outside: it reads the simplifier's summary lines in the log
// to learn which reductions ran and in what order, and it steps the application by hand so that
// coroutines advance.
class LodSetupToolsTest : public LodTest {
 protected:
  GameObject* Ball(const std::string& name) { return Drawn(name, engine::Vector3::zero(), lantern_test::SubdividedSphere(3)); }

  // The compressions of the simplifications so far, from their summary lines.
  std::vector<float> Compressions() const {
    // One entry stands for one simplifier run, in log order. The list covers everything logged
    // since the last log.Clear(), so a test that checks two calls separately has to clear in
    // between.
    std::vector<float> out;
    const std::string prefix = LodMeshSimplifier::kSummaryCompression;
    // Searching backwards from position 0 can match only at the start of the line, which makes it
    // a prefix test. The number is read from just behind the prefix, and std::stof stops at the
    // first character that does not belong to it.
    for (const std::string& line : log.Texts(LogType::Log))
      if (line.rfind(prefix, 0) == 0) out.push_back(std::stof(line.substr(prefix.size())));
    return out;
  }
  void ExpectCompressions(const std::vector<float>& expected) const {
    const std::vector<float> actual = Compressions();
    // The sizes must agree before the loop indexes both lists. A failed ASSERT here leaves only
    // this helper, and the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    // The tolerance allows for expected values written to four decimals, such as 0.1667 for one
    // sixth.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "simplification " << i;
  }

  // Steps frames, letting the workers run, until the condition holds (or a generous limit).
  static int StepUntil(const std::function<bool()>& done) {
    // The condition is tested before each step, so 0 is returned when it already holds. Running
    // into the limit is not reported as a failure; callers have to assert the awaited result
    // themselves.
    int frames = 0;
    while (!done() && frames < 5000) {
      engine::Application::Step();
      ++frames;
      // Without the pause the frames could be used up before a worker thread had finished its
      // reduction.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return frames;
  }
};

TEST_F(LodSetupToolsTest, DefaultLodsGiveEveryActiveMeshFilterItsSwitcherSharingOneList) {
  MainCamera();
  auto* root = GameObject::Create("Root");
  GameObject* a = Ball("A");
  GameObject* b = Ball("B");
  GameObject* hidden = Ball("Hidden");
  for (GameObject* g : {a, b, hidden}) g->transform()->SetParent(root->transform(), false);
  // The object is switched off before the set-up runs, so it is skipped although it has a mesh
  // filter like the other two.
  hidden->SetActive(false);
  Mesh* sourceA = a->GetComponent<engine::MeshFilter>()->sharedMesh();

  LodToolExtensions::SetupDefaultLods(*root);

  auto* sa = a->GetComponent<ScreenSizeLodSwitcher>();
  auto* sb = b->GetComponent<ScreenSizeLodSwitcher>();
  ASSERT_NE(sa, nullptr);
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(hidden->GetComponent<ScreenSizeLodSwitcher>(), nullptr);
  // Three compressions give four levels, because level 0 is the source mesh itself.
  ASSERT_EQ(sa->levelMeshes.size(), 4u);
  EXPECT_EQ(sa->GetLevelMesh(0), sourceA);
  // This compares the lists' identity and the next line their contents. Since both switchers hold
  // the same list, a change made through one is seen by the other.
  EXPECT_EQ(sa->thresholds, sb->thresholds) << "one list object";
  EXPECT_EQ(*sa->thresholds, (std::vector<float>{0.6f, 0.3f, 0.15f}));
  EXPECT_GT(sa->diameter, 0) << "measured";
  EXPECT_TRUE(sa->enabled());
  // Two balls with three levels each make six runs, A's and B's in sequence. A reduction of the
  // hidden ball would add three more entries.
  ExpectCompressions({0.65f, 1, 1.5f, 0.65f, 1, 1.5f});
  const size_t t1 = sa->GetLevelMesh(1)->triangles().size(), t3 = sa->GetLevelMesh(3)->triangles().size();
  EXPECT_LT(t3, t1);
  EXPECT_LT(t1, sourceA->triangles().size());
}

TEST_F(LodSetupToolsTest, SubStepsRampTheCompressionFromLevelToLevel) {
  Mesh* ball = lantern_test::SubdividedSphere(2);
  // Each level is reached in three sub-steps that start from the previous level's compression.
  // Level 1 climbs from 0 to 0.5 as 0.1667, 0.3333, 0.5, and level 2 from 0.5 to 1 as 0.6667,
  // 0.8333, 1. Six runs therefore yield only two meshes.
  const std::vector<Mesh*> levels = LodToolExtensions::BuildLevelMeshes(*ball, {0.5f, 1.0f}, 0, 3, 1, 1, 1, 1, 1);
  ASSERT_EQ(levels.size(), 2u);
  ExpectCompressions({0.1667f, 0.3333f, 0.5f, 0.6667f, 0.8333f, 1.0f});
  // Otherwise the six entries above would be counted with those of the next call.
  log.Clear();

  GameObject* rock = Ball("Rock");
  Mesh* source = rock->GetComponent<engine::MeshFilter>()->sharedMesh();
  const size_t before = source->triangles().size();
  // A single target ramps from zero: 0.9 in three sub-steps is 0.3, 0.6, 0.9. The returned mesh is
  // a new one that takes the source's place in the filter.
  Mesh* reduced = LodToolExtensions::ReduceInPlace(*rock, 0, 3, 0.9f, 1, 1, 1, 1, 1);
  ExpectCompressions({0.3f, 0.6f, 0.9f});
  EXPECT_EQ(rock->GetComponent<engine::MeshFilter>()->sharedMesh(), reduced);
  EXPECT_NE(reduced, source);
  EXPECT_EQ(source->triangles().size(), before) << "the shared source is never overwritten";
}

TEST_F(LodSetupToolsTest, UnusableInputIsRefusedBeforeAnySimplification) {
  GameObject* rock = Ball("Rock");
  auto thresholds = Thresholds({0.5f, 0.2f});
  // Returns the exception's text, or "no error" when the call goes through, so a missing refusal
  // shows up as a text mismatch. An exception of another type is not caught here and fails the
  // test.
  auto message = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const ApplicationException& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The first compression is usable and the second is zero, so one bad entry is enough to refuse
  // the whole list.
  EXPECT_EQ(message([&] { LodToolExtensions::SetupSwitcher(*rock, thresholds, {0.5f, 0}, 1, 1, 1, 1, 1, 1, 1); }),
            LodToolExtensions::kBadCompression);
  EXPECT_EQ(message([&] { LodToolExtensions::ReduceInPlace(*rock, 1, 1, -1, 1, 1, 1, 1, 1); }),
            LodToolExtensions::kBadCompression);
  // Three compressions against two thresholds cannot be paired up.
  EXPECT_EQ(message([&] { LodToolExtensions::SetupLodGroup(*rock, thresholds, {0.5f, 1, 2}, 1, 1, 1, 1, 1, 1, 1); }),
            LodToolExtensions::kListLengths);
  auto* bare = GameObject::Create("Bare");
  EXPECT_EQ(message([&] { LodToolExtensions::SetupSwitcher(*bare, thresholds, {0.5f}, 1, 1, 1, 1, 1, 1, 1); }),
            "LOD set-up: the object 'Bare' has no mesh filter or skinned mesh renderer with a mesh");
  // The same bare object gives a different text here: the switcher set-up names the object, the
  // reduction in place uses a fixed message.
  EXPECT_EQ(message([&] { LodToolExtensions::ReduceInPlace(*bare, 1, 1, 1, 1, 1, 1, 1, 1); }),
            LodToolExtensions::kNoMesh);
  // The object now has a mesh but still no renderer, which is enough to refuse level objects.
  bare->AddComponent<engine::MeshFilter>()->SetSharedMesh(lantern_test::SubdividedSphere(1));
  EXPECT_EQ(message([&] { LodToolExtensions::SetupSwitcherObjects(*bare, thresholds, {0.5f}, 1, 1, 1, 1, 1, 1, 1); }),
            LodToolExtensions::kMissingRenderer);
  // No summary line has been logged since the test began, so each refusal above came before the
  // simplifier ran.
  EXPECT_TRUE(Compressions().empty());
  EXPECT_EQ(rock->GetComponent<ScreenSizeLodSwitcher>(), nullptr);

  // A refused or empty call leaves the source drawing.
  auto* renderer = rock->GetComponent<engine::MeshRenderer>();
  // A successful call turns the source's renderer off, so a refusal that came after that step
  // would leave the object invisible.
  EXPECT_THROW(LodToolExtensions::SetupSwitcherObjects(*rock, thresholds, {0}, 1, 1, 1, 1, 1, 1, 1),
               ApplicationException);
  EXPECT_TRUE(renderer->enabled());
  // An empty list is not an exception: the call logs an error and returns no meshes.
  EXPECT_TRUE(LodToolExtensions::SetupSwitcherObjects(*rock, thresholds, {}, 1, 1, 1, 1, 1, 1, 1).empty());
  EXPECT_TRUE(renderer->enabled());
  EXPECT_TRUE(LodToolExtensions::SetupSwitcher(*rock, thresholds, {}, 1, 1, 1, 1, 1, 1, 1).empty());
  // Exactly two errors are logged, one for each empty call. The refusals made by exception add
  // none.
  EXPECT_EQ(log.Texts(LogType::Error),
            (std::vector<std::string>{LodToolExtensions::kNoCompressions, LodToolExtensions::kNoCompressions}));
  EXPECT_EQ(rock->GetComponent<ScreenSizeLodSwitcher>(), nullptr);
}

TEST_F(LodSetupToolsTest, LevelObjectsAreChildrenThatASecondRunReuses) {
  MainCamera();
  GameObject* rock = Ball("Rock");
  auto* material = new engine::Material();
  rock->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  auto thresholds = Thresholds({0.4f, 0.2f});
  const std::vector<Mesh*> first =
      LodToolExtensions::SetupSwitcherObjects(*rock, thresholds, {0.5f, 1}, 1, 1, 1, 1, 1, 1, 1);
  // Two compressions give three meshes, and entry i is the mesh shown by level object i.
  ASSERT_EQ(first.size(), 3u);
  // The children draw from now on; with the source's renderer still on, the object would be drawn
  // twice.
  EXPECT_FALSE(rock->GetComponent<engine::MeshRenderer>()->enabled());
  auto* switcher = rock->GetComponent<ScreenSizeLodSwitcher>();
  ASSERT_EQ(switcher->levelObjects.size(), 3u);
  // The switcher holds its levels either as objects or as meshes, and this set-up fills only the
  // objects.
  EXPECT_TRUE(switcher->levelMeshes.empty());
  for (int i = 0; i < 3; ++i) {
    GameObject* child = switcher->levelObjects[i].get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Rock_LOD" + std::to_string(i));
    EXPECT_EQ(child->transform()->parent(), rock->transform());
    // Only the nearest level starts active, so a single child is drawn before the first switch.
    EXPECT_EQ(child->activeSelf(), i == 0);
    EXPECT_EQ(child->GetComponent<engine::MeshFilter>()->sharedMesh(), first[i]);
    EXPECT_EQ(child->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
  }
  // Remembered before the second run, to tell a reused child from a new one with the same name.
  GameObject* level1 = switcher->levelObjects[1].get();
  const std::vector<Mesh*> second =
      LodToolExtensions::SetupSwitcherObjects(*rock, thresholds, {0.5f, 1}, 1, 1, 1, 1, 1, 1, 1);
  // Three children, not six: the second run keeps the level objects and only replaces their meshes
  // with the newly built ones.
  EXPECT_EQ(rock->transform()->childCount(), 3);
  EXPECT_EQ(switcher->levelObjects[1].get(), level1);
  EXPECT_EQ(level1->GetComponent<engine::MeshFilter>()->sharedMesh(), second[1]);
  EXPECT_FALSE(level1->activeSelf());
}

TEST_F(LodSetupToolsTest, LodGroupLevelsAreCopiesBesideTheSourceWhichStaysDrawn) {
  auto* parent = GameObject::Create("Shelf");
  GameObject* rock = Ball("Rock");
  GameObject* pebble = Ball("Pebble");
  rock->transform()->SetParent(parent->transform(), false);
  // The pebble hangs below the rock, so the source has two meshes and two renderers, and each
  // level must carry both.
  pebble->transform()->SetParent(rock->transform(), false);
  // Moved off the origin so that the position check below can tell a group placed at the source
  // from one left at zero.
  rock->transform()->SetLocalPosition(engine::Vector3(1, 0, 0));

  // With two sub-steps, level 1 ramps 0.25, 0.5 and level 2 goes on with 0.75, 1. Both meshes of
  // level 1 are done before level 2 begins.
  const std::vector<Mesh*> meshes =
      LodToolExtensions::SetupLodGroup(*rock, Thresholds({0.5f, 0.25f}), {0.5f, 1}, 1, 2, 1, 1, 1, 1, 1);
  // Two levels of two meshes, ordered level by level: entries 0 and 1 belong to level 1, entries 2
  // and 3 to level 2.
  ASSERT_EQ(meshes.size(), 4u);
  EXPECT_EQ(meshes[0]->name(), "Rock_mesh0_LOD1");
  EXPECT_EQ(meshes[3]->name(), "Rock_mesh1_LOD2");
  // Both meshes of a level follow one ramp, each from its unreduced mesh.
  ExpectCompressions({0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 1, 0.75f, 1});

  GameObject* root = GameObject::Find("Rock_LODGroup");
  ASSERT_NE(root, nullptr);
  // The group is a sibling of the source, not its child.
  EXPECT_EQ(root->transform()->parent(), parent->transform());
  EXPECT_EQ(root->transform()->position(), rock->transform()->position());
  const std::vector<engine::LOD> lods = root->GetComponent<engine::LODGroup>()->GetLODs();
  ASSERT_EQ(lods.size(), 3u);
  EXPECT_FLOAT_EQ(lods[0].screenRelativeTransitionHeight, 0.5f);
  EXPECT_FLOAT_EQ(lods[1].screenRelativeTransitionHeight, 0.25f);
  // Two thresholds serve three levels, so the last level has none of its own and gets 0.
  EXPECT_FLOAT_EQ(lods[2].screenRelativeTransitionHeight, 0);
  ASSERT_EQ(lods[0].renderers.size(), 2u);
  EXPECT_EQ(lods[0].renderers[0].get(), rock->GetComponent<engine::MeshRenderer>());
  EXPECT_TRUE(rock->activeSelf()) << "the nearest level draws the source";
  GameObject* copy = LodToolExtensions::FindDescendantObject(*root, "Rock_LODCopy2");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), root->transform());
  ASSERT_EQ(lods[2].renderers.size(), 2u);
  EXPECT_EQ(lods[2].renderers[0].get(), copy->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(LodToolExtensions::CollectMeshes(*copy), (std::vector<Mesh*>{meshes[2], meshes[3]}));
  EXPECT_EQ(root->GetComponent<engine::LODGroup>()->forcedLOD(), -1);
}

TEST_F(LodSetupToolsTest, AsyncSetupReducesOnWorkersOverSeveralFramesAndInstallsItsLevels) {
  MainCamera();
  auto* parent = GameObject::Create("Shelf");
  // The listener sits on the rock's parent, where the messages about the rock arrive.
  auto* listener = parent->AddComponent<LodProgressListener>();
  GameObject* rock = Ball("Rock");
  rock->transform()->SetParent(parent->transform(), false);
  Mesh* source = rock->GetComponent<engine::MeshFilter>()->sharedMesh();
  auto thresholds = Thresholds({0.5f, 0.2f});

  listener->StartCoroutine(LodToolExtensions::SetupSwitcherAsync(rock, thresholds, {0.5f, 1.5f}, true, 1));
  engine::Application::Step();
  // One frame in, nothing is installed yet; the switcher appears only once the levels are built.
  EXPECT_EQ(rock->GetComponent<ScreenSizeLodSwitcher>(), nullptr);
  // The empty check has to come first, because back() on an empty vector is undefined.
  const int frames = StepUntil([&] { return !listener->heard.empty() && listener->heard.back() == "finished Rock"; });
  // Several more frames went by before the end, so the set-up did not block a frame until it was
  // done.
  EXPECT_GT(frames, 2);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"1 Rock", "2 Rock", "finished Rock"}));
  auto* switcher = rock->GetComponent<ScreenSizeLodSwitcher>();
  ASSERT_NE(switcher, nullptr);
  ASSERT_EQ(switcher->levelMeshes.size(), 3u);
  EXPECT_EQ(switcher->GetLevelMesh(0), source);
  EXPECT_LT(switcher->GetLevelMesh(2)->triangles().size(), switcher->GetLevelMesh(1)->triangles().size());
  EXPECT_EQ(switcher->thresholds, thresholds);
  EXPECT_TRUE(switcher->enabled());
  ExpectCompressions({0.5f, 1.5f});

  // With no compression it installs the source alone.
  GameObject* plain = Ball("Plain");
  plain->transform()->SetParent(parent->transform(), false);
  // This differs from the synchronous call, which answers an empty list with an error and adds no
  // switcher.
  listener->StartCoroutine(LodToolExtensions::SetupSwitcherAsync(plain, thresholds, {}, true, 1));
  // The last entry is still "finished Rock" at this point, so back() is valid and the wait ends
  // only with the new object's message.
  StepUntil([&] { return listener->heard.back() == "finished Plain"; });
  auto* only = plain->GetComponent<ScreenSizeLodSwitcher>();
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->levelMeshes.size(), 1u);
  EXPECT_EQ(only->GetLevelMesh(0), plain->GetComponent<engine::MeshFilter>()->sharedMesh());
}

TEST_F(LodSetupToolsTest, AsyncReductionsHandTheirMeshToTheCallbackOrEndWithTheError) {
  auto* host = GameObject::Create("Host")->AddComponent<LodProgressListener>();
  GameObject* rock = Ball("Rock");
  Mesh* source = rock->GetComponent<engine::MeshFilter>()->sharedMesh();
  // Null means "not called yet". The callback writes to this local by reference, so the test must
  // not return while the coroutine could still call it.
  Mesh* received = nullptr;
  host->StartCoroutine(LodToolExtensions::ReduceInPlaceAsync(rock, false, [&](Mesh* m) { received = m; }, 1, 1));
  StepUntil([&] { return received != nullptr; });
  ASSERT_NE(received, nullptr);
  EXPECT_LT(received->triangles().size(), source->triangles().size());
  // Despite its name, the coroutine leaves the filter alone and only hands over the reduced mesh.
  EXPECT_EQ(rock->GetComponent<engine::MeshFilter>()->sharedMesh(), source) << "the callback decides";

  Mesh* again = nullptr;
  host->StartCoroutine(LodToolExtensions::ReduceMeshAsync(source, true, [&](Mesh* m) { again = m; }, 0.5f, 1));
  StepUntil([&] { return again != nullptr; });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->normals().size(), static_cast<size_t>(again->vertexCount()));

  // A mesh without vertices ends the coroutine with the simplifier's text; nothing is called.
  bool called = false;
  host->StartCoroutine(LodToolExtensions::ReduceMeshAsync(new Mesh(), true, [&](Mesh*) { called = true; }, 1, 1));
  // There is no event to wait for when nothing should happen, so a fixed number of frames is
  // stepped.
  engine::Application::StepFrames(3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(LodMeshSimplifier::kNoPositions));
}

TEST_F(LodSetupToolsTest, AStoppedSetupDropsItsJobAndInstallsNothing) {
  MainCamera();
  auto* host = GameObject::Create("Host")->AddComponent<LodProgressListener>();
  // This sphere is subdivided once more than Ball's, which keeps the worker busy longer and makes
  // it likelier that the stop catches the job still running.
  GameObject* rock = Drawn("Rock", engine::Vector3::zero(), lantern_test::SubdividedSphere(4));
  host->StartCoroutine(LodToolExtensions::SetupSwitcherAsync(rock, Thresholds({0.5f}), {1}, true, 1));
  // Stopping before a job is pending would only test a coroutine that had not begun its work.
  StepUntil([] { return engine::Thread::pendingCount() > 0; });
  ASSERT_GT(engine::Thread::pendingCount(), 0) << "the worker started";
  host->StopAllCoroutines();
  engine::Application::StepFrames(60);
  // After the join no worker is still running, so the frames that follow give a late result its
  // chance to be installed. Without it, an absent switcher might only mean that the job was
  // unfinished.
  engine::Thread::JoinAll();
  engine::Application::StepFrames(30);
  EXPECT_EQ(rock->GetComponent<ScreenSizeLodSwitcher>(), nullptr);
  EXPECT_TRUE(host->heard.empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace lod_test
