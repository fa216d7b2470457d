/*
 * Follows pooled objects through their life: spawned with FrameworkUtility::Instantiate, handed
 * back with FrameworkUtility::Destroy, and reused. Both calls go to the current ObjectPool
 * instance if there is one and otherwise copy directly. The pool files its objects by name in an
 * available and a used list, and the tests read these lists to see where an object went. Preload
 * entries have to be added before the first stepped frame if they are to be filled by it.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "framework/FrameworkUtility.h"
#include "framework/ObjectPool.h"
#include "engine/scene/FileForm.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace object_pool_test {

using engine::Application;
using engine::GameObject;
using engine::LogType;
using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using framework::FrameworkUtility;
using framework::ObjectPool;
using framework::PreloadEntry;

// Counts the enable and disable messages of pooled copies.
class PoolProbe : public engine::Behaviour {
  LANTERN_OBJECT(PoolProbe, engine::Behaviour)
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  // Running totals, so a test takes the values before an action and compares the difference.
  int enables = 0;
  int disables = 0;
};
LANTERN_REGISTER(PoolProbe) {}

class ObjectPoolTest : public lantern_test::EngineTest {
 protected:
  // The base fixture is set up first, since the template is created through the engine.
  void SetUp() override {
    EngineTest::SetUp();
    spark = GameObject::CreateAsset("Spark");
    spark->AddComponent<PoolProbe>();
  }
  // The pool starts (and preloads) in the first frame.
  ObjectPool* MakePool(int size = 25) {
    poolObject = GameObject::Create("Pool");
    auto* pool = poolObject->AddComponent<ObjectPool>();
    // Set after the component has been added but before anything is spawned, which is early enough
    // for the limit to apply.
    pool->PoolSize = size;
    return pool;
  }
  // Goes through FrameworkUtility rather than the pool, so the same helper serves tests with and
  // without one. The result is null when nothing was handed out.
  static GameObject* Spawn(Object* prefab, Vector3 at = Vector3::zero()) {
    return dynamic_cast<GameObject*>(FrameworkUtility::Instantiate(prefab, at, Quaternion::identity()));
  }
  // Spawning and taking back only move an instance between the two lists, so their sum is the
  // number of instances the pool keeps under that name.
  size_t Count(ObjectPool* pool, const std::string& name) {
    return pool->AvailableObjects[name].size() + pool->UsedObjects[name].size();
  }

  GameObject* spark = nullptr;
  GameObject* poolObject = nullptr;
};

TEST_F(ObjectPoolTest, TheTwentySixthSpawnOfAPoolOfTwentyFiveReusesTheFirstInstance) {
  auto* pool = MakePool();
  std::vector<GameObject*> spawned;
  // No frame has been stepped yet: the pool must serve requests before it has started.
  for (int i = 0; i < 25; ++i) spawned.push_back(Spawn(spark, Vector3(static_cast<float>(i), 0, 0)));
  for (GameObject* g : spawned) {
    ASSERT_NE(g, nullptr);
    // A pooled copy keeps the plain template name, which is also the key of its lists, and is
    // parented to the pool's object.
    EXPECT_EQ(g->name(), "Spark");
    EXPECT_EQ(g->transform()->parent(), poolObject->transform());
    EXPECT_TRUE(g->activeSelf());
  }
  auto* first = spawned[0];
  auto* probe = first->GetComponent<PoolProbe>();
  // Read just before the reuse, because the first spawn may already have raised the counts.
  int enables = probe->enables, disables = probe->disables;
  GameObject* again = Spawn(spark, Vector3(0, 7, 0));
  EXPECT_EQ(again, first);
  EXPECT_EQ(probe->disables, disables + 1) << "deactivated";
  EXPECT_EQ(probe->enables, enables + 1) << "and activated again";
  EXPECT_EQ(again->transform()->position(), Vector3(0, 7, 0));
  EXPECT_EQ(Count(pool, "Spark"), 25u);
  // The next one is the second oldest.
  EXPECT_EQ(Spawn(spark), spawned[1]);
}

TEST_F(ObjectPoolTest, APreloadedTemplateNeverHasMoreInstancesThanItsAmount) {
  // The pool size stays at 25, so the limit of 15 seen below can only come from the preload entry.
  auto* pool = MakePool();
  pool->PreloadedPrefabs.push_back(PreloadEntry{spark, 15});
  Application::Step();
  ASSERT_EQ(pool->AvailableObjects["Spark"].size(), 15u);
  for (auto& g : pool->AvailableObjects["Spark"]) EXPECT_FALSE(g->activeSelf());
  std::vector<GameObject*> spawned;
  // Sixteen requests for fifteen instances: the last has to take back the one handed out first.
  for (int i = 0; i < 16; ++i) spawned.push_back(Spawn(spark));
  EXPECT_EQ(spawned[15], spawned[0]);
  EXPECT_EQ(Count(pool, "Spark"), 15u);
}

TEST_F(ObjectPoolTest, TakingBackMakesTheInstanceAvailableAgainAtOnceOrAfterTheDelay) {
  auto* pool = MakePool();
  GameObject* a = Spawn(spark);
  GameObject* b = Spawn(spark);
  FrameworkUtility::Destroy(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->AvailableObjects["Spark"].back().get(), a);
  EXPECT_EQ(Spawn(spark), a) << "reused before a new one is made";

  // The two steps add up to 1.9 and then 2.1 seconds, one on each side of the delay of 2.
  FrameworkUtility::Destroy(b, 2);
  Application::StepSeconds(1.9f);
  EXPECT_TRUE(b->activeSelf());
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(Object::IsAlive(b)) << "the pool never destroys what it keeps";
  // One instance is in use again and one is available, and no third was made.
  EXPECT_EQ(Count(pool, "Spark"), 2u);
}

TEST_F(ObjectPoolTest, IgnoredTemplatesAreCopiedAndDestroyedDirectly) {
  auto* pool = MakePool();
  pool->IgnoredPrefabs.push_back(spark);
  GameObject* a = Spawn(spark);
  GameObject* b = Spawn(spark);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name(), "Spark (Clone)");
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(pool->AvailableObjects.empty());
  // A Ref reads as false once its object is destroyed, whereas the raw pointer could no longer be
  // examined.
  Ref<GameObject> ra = a;
  // Checked at 0.4 and 0.6 seconds, so the delay also holds for a real destruction.
  FrameworkUtility::Destroy(a, 0.5f);
  Application::StepSeconds(0.4f);
  EXPECT_TRUE(ra);
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(ra);
}

TEST_F(ObjectPoolTest, RequestsThePoolCannotServe) {
  auto* pool = MakePool();
  // Not a game object: refused.
  EXPECT_EQ(Spawn(spark->GetComponent<PoolProbe>()), nullptr);
  // The refusal must come before any list is created for the request.
  EXPECT_TRUE(pool->AvailableObjects.empty());

  // Not handed out by the pool but of a pooled name: untouched.
  Spawn(spark);
  auto* stranger = GameObject::Create("Spark");
  FrameworkUtility::Destroy(stranger);
  // Destruction may wait for the end of the frame, so a step is needed before survival means
  // anything.
  Application::Step();
  EXPECT_TRUE(Object::IsAlive(stranger));
  EXPECT_TRUE(stranger->activeSelf());

  // An unknown name starts a pool with a fresh copy and leaves the object as it is.
  auto* crate = GameObject::Create("Crate");
  FrameworkUtility::Destroy(crate);
  EXPECT_TRUE(crate->activeSelf());
  ASSERT_EQ(pool->AvailableObjects["Crate"].size(), 1u);
  EXPECT_NE(pool->AvailableObjects["Crate"][0].get(), crate);

  // Unless unknown objects are not pooled: then it is destroyed.
  pool->PoolUnknownObjects = false;
  Ref<GameObject> barrel = GameObject::Create("Barrel");
  FrameworkUtility::Destroy(barrel.get());
  Application::Step();
  EXPECT_FALSE(barrel);
  // Covers the whole test: none of these requests counts as an error.
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ObjectPoolTest, InstancesDestroyedElsewhereAreDropped) {
  auto* pool = MakePool(2);
  GameObject* a = Spawn(spark);
  GameObject* b = Spawn(spark);
  // Immediate destruction leaves a dead entry at the head of the used list, exactly where the full
  // pool looks for its oldest instance.
  Object::DestroyImmediate(a);
  // Full: the oldest in use is the destroyed one; once it is dropped there is room for a new one.
  GameObject* c = Spawn(spark);
  EXPECT_NE(c, b);
  // The list is now b, then c. It is full again, so the next request takes b, the oldest living
  // one.
  EXPECT_EQ(pool->UsedObjects["Spark"].size(), 2u);
  EXPECT_EQ(pool->UsedObjects["Spark"][0].get(), b);
  EXPECT_EQ(Spawn(spark), b);
}

TEST_F(ObjectPoolTest, APoolThatCanHandNothingOutAnswersNoneWithAWarning) {
  auto* pool = MakePool();
  // An amount of 0 is a limit like any other: the template may have no instances at all, and the
  // pool size does not replace it.
  pool->PreloadedPrefabs.push_back(PreloadEntry{spark, 0});
  Application::Step();
  EXPECT_EQ(Spawn(spark), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("'Spark'"));

  // Also when every instance of a pool that may not grow has been destroyed by other code.
  auto* ember = GameObject::CreateAsset("Ember");
  // The pool has already started, so this entry only sets the limit and AddObjects has to make the
  // single instance.
  pool->PreloadedPrefabs.push_back(PreloadEntry{ember, 1});
  pool->AddObjects(ember, 1, Vector3::zero(), Quaternion::identity());
  Object::DestroyImmediate(Spawn(ember));
  EXPECT_EQ(Spawn(ember), nullptr);
  // The log is not cleared in between: one warning from each half of the test.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(ObjectPoolTest, TheLastPoolToWakeIsTheInstance) {
  EXPECT_EQ(ObjectPool::Instance(), nullptr);
  MakePool();
  auto* second = GameObject::Create("Pool 2")->AddComponent<ObjectPool>();
  EXPECT_EQ(ObjectPool::Instance(), second);
  Object::DestroyImmediate(second->gameObject());
  // The first pool is still alive, but it does not take over again.
  EXPECT_EQ(ObjectPool::Instance(), nullptr) << "a destroyed pool reads null";
  // With no current pool the request falls back to a direct copy, recognisable by the suffix.
  EXPECT_EQ(Spawn(spark)->name(), "Spark (Clone)");
}

TEST_F(ObjectPoolTest, PreloadEntriesReadFromAFile) {
  PreloadEntry entry;
  std::string error;
  ASSERT_TRUE(engine::ReadFileForm(nlohmann::json{{"Amount", 4}}, entry, nullptr, error)) << error;
  EXPECT_EQ(entry.Amount, 4);
  // A value of the wrong type fails the read, and the message has to name the field so the file
  // can be corrected.
  EXPECT_FALSE(engine::ReadFileForm(nlohmann::json{{"Amount", "many"}}, entry, nullptr, error));
  EXPECT_NE(error.find("Amount"), std::string::npos);
  // The form has to be an object with fields; a bare number is refused.
  EXPECT_FALSE(engine::ReadFileForm(nlohmann::json(3), entry, nullptr, error));
}

}  // namespace object_pool_test
