/*
 * Follows decals through a static list that keeps them from oldest to youngest. Each Add puts a
 * decal at the young end and takes one fading step off the oldest ones once the list is longer
 * than the fade start; a fully faded decal leaves and is destroyed or handed back to the pool.
 * Maximum and fade count define the rest: fading starts at their difference, and one step is 1
 * divided by the fade count.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Ref.h"
#include "framework/DecalList.h"
#include "framework/FrameworkUtility.h"
#include "framework/ObjectPool.h"
#include "support/EngineTest.h"

#include <vector>

namespace decal_list_test {

using engine::GameObject;
using engine::Ref;
using framework::DecalList;

class DecalListTest : public lantern_test::EngineTest {
 protected:
  static GameObject* Decal(const char* name = "Decal") {
    auto* go = GameObject::Create(name);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // A material of its own for each decal, so fading one cannot change another.
    r->SetSharedMaterial(new engine::Material());
    return go;
  }
  static float Alpha(GameObject* decal) { return decal->GetComponent<engine::Renderer>()->material()->color().a; }
};

TEST_F(DecalListTest, TheSettingsStartAtAHundredWithTwentyFading) {
  EXPECT_EQ(DecalList::Maximum(), 100.0f);
  EXPECT_EQ(DecalList::FadeCount(), 20.0f);
  // 100 - 20 = 80, and the step is 1 / 20 = 0.05.
  EXPECT_EQ(DecalList::FadeStart(), 80.0f);
  EXPECT_EQ(DecalList::FadeStep(), 0.05f);
  DecalList::SetMaximum(50);
  EXPECT_EQ(DecalList::FadeStart(), 30.0f);
  DecalList::SetFadeCount(60);  // above the maximum: refused
  EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{DecalList::kFadeCountError});
  EXPECT_EQ(DecalList::FadeCount(), 20.0f);
  DecalList::SetFadeCount(10);
  EXPECT_EQ(DecalList::FadeStep(), 0.1f);
  EXPECT_EQ(DecalList::FadeStart(), 40.0f);
  // The two setters treat a conflict differently: a fade count that is too large is refused with
  // an error, a maximum that is too small is raised in silence.
  DecalList::SetMaximum(4);  // below the fade count: raised to it
  EXPECT_EQ(DecalList::Maximum(), 10.0f);
  EXPECT_EQ(DecalList::FadeStart(), 0.0f);
}

TEST_F(DecalListTest, TheOldestFadesFromThe81stAndLeavesAtThe100th) {
  std::vector<GameObject*> decals;
  for (int i = 0; i < 80; ++i) {
    decals.push_back(Decal());
    DecalList::Add(decals.back());
  }
  // Exactly 80 decals are still within the opaque part.
  EXPECT_EQ(Alpha(decals[0]), 1.0f);
  decals.push_back(Decal());
  DecalList::Add(decals.back());
  EXPECT_EQ(Alpha(decals[0]), 0.95f);
  EXPECT_EQ(Alpha(decals[1]), 1.0f);
  // Single precision: twenty steps of 0.05 from 1 end just below 0.
  float expected = 1.0f - 0.05f;
  for (int n = 82; n <= 99; ++n) {
    decals.push_back(Decal());
    DecalList::Add(decals.back());
    expected -= 0.05f;
  }
  EXPECT_GT(Alpha(decals[0]), 0.0f);
  EXPECT_EQ(DecalList::Decals().size(), 99u);
  Ref<GameObject> oldest = decals[0];
  decals.push_back(Decal());
  DecalList::Add(decals.back());
  expected -= 0.05f;
  // The oldest has left the list but can still be read, as its destruction waits for the end of
  // the frame.
  EXPECT_EQ(Alpha(decals[0]), expected);
  EXPECT_NEAR(expected, -1.56e-7f, 1e-9f);
  EXPECT_EQ(DecalList::Decals().size(), 99u);
  EXPECT_EQ(DecalList::Decals().front().get(), decals[1]);
  // The second decal began to fade one Add later, so it has taken 19 steps: 1 - 19 * 0.05 = 0.05.
  EXPECT_NEAR(Alpha(decals[1]), 0.05f, 1e-6f);
  engine::Application::Step();
  EXPECT_FALSE(oldest) << "destroyed at the end of the frame";
}

TEST_F(DecalListTest, ReAddingMovesADecalToTheYoungEndAtFullOpacity) {
  DecalList::SetMaximum(20);
  DecalList::SetFadeCount(2);  // fading starts beyond 18
  std::vector<GameObject*> decals;
  for (int i = 0; i < 19; ++i) {
    decals.push_back(Decal());
    DecalList::Add(decals.back());
  }
  // Fading over two decals makes each step 0.5, and the 19th decal is one beyond 18.
  EXPECT_EQ(Alpha(decals[0]), 0.5f);
  DecalList::Add(decals[0]);
  // Adding a decal again moves it, so it is not listed twice.
  EXPECT_EQ(DecalList::Decals().size(), 19u);
  EXPECT_EQ(DecalList::Decals().back().get(), decals[0]);
  EXPECT_EQ(Alpha(decals[0]), 1.0f);
  EXPECT_EQ(Alpha(decals[1]), 0.5f) << "the new oldest took the aging step";
}

TEST_F(DecalListTest, ADecalDestroyedElsewhereLeavesWhenItIsTheOldest) {
  // The fade count has to come down first: with the initial 20 still set, a maximum of 3 would be
  // raised to 20.
  DecalList::SetFadeCount(1);
  DecalList::SetMaximum(3);
  GameObject* first = Decal();
  GameObject* second = Decal();
  DecalList::Add(first);
  DecalList::Add(second);
  engine::Object::DestroyImmediate(first);
  // The third decal takes the list past its fade start of 2, which makes it deal with the oldest
  // entry, here the destroyed one.
  DecalList::Add(Decal());
  EXPECT_EQ(DecalList::Decals().size(), 2u);
  EXPECT_EQ(DecalList::Decals().front().get(), second);
}

TEST_F(DecalListTest, AFadedDecalGoesBackToThePoolWhenThereIsOne) {
  GameObject::Create("Pool")->AddComponent<framework::ObjectPool>();
  DecalList::SetFadeCount(1);
  // Fade start and step are both 1.
  DecalList::SetMaximum(2);  // the second decal makes the oldest fully transparent
  auto* prefab = GameObject::CreateAsset("Mark");
  prefab->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
  auto spawn = [&] {
    return dynamic_cast<GameObject*>(
        framework::FrameworkUtility::Instantiate(prefab, engine::Vector3::zero(), engine::Quaternion::identity()));
  };
  GameObject* a = spawn();
  DecalList::Add(a);
  DecalList::Add(spawn());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(DecalList::Decals().size(), 1u);
  // A pending destruction would be carried out in this step, so being alive afterwards means that
  // none was requested.
  engine::Application::Step();
  EXPECT_TRUE(engine::Object::IsAlive(a)) << "taken back, not destroyed";
  // The next spawn hands out the same object again.
  EXPECT_EQ(spawn(), a);
}

TEST_F(DecalListTest, TheReportCountsOpaqueAndFadingDecals) {
  for (int i = 0; i < 82; ++i) DecalList::Add(Decal());
  DecalList::Report();
  // Two decals lie beyond the fade start of 80, with alphas of about 0.9 and 0.95.
  EXPECT_EQ(log.Texts(engine::LogType::Log).back(), "DecalList: 82 decals, 80 opaque, 2 fading");
}

}  // namespace decal_list_test
