/*
 * Runs a RandomSpawner for a set number of frames and compares its count with the copies in the
 * scene and with the odds.
 */
#include "creatures/enemies/RandomSpawner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace random_spawner_test {

using creatures::RandomSpawner;
using engine::Application;
using engine::GameObject;

class RandomSpawnerTest : public lantern_test::EngineTest {
 protected:
  RandomSpawner* MakeSpawner(int chance) {
    auto* go = GameObject::Create("Spawner");
    auto* spawner = go->AddComponent<RandomSpawner>();
    spawner->prefab = GameObject::CreateAsset("Crawler");
    spawner->spawnPoint = GameObject::Create("Nest");
    spawner->spawnPoint->transform()->SetPosition({1, 2, 3});
    spawner->spawnChance = chance;
    return spawner;
  }
  // Counts by the name given to copies, so the prefab, named plain "Crawler", is left out.
  static int Copies() {
    int n = 0;
    for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
      if (go->name() == "Crawler (Clone)") ++n;
    return n;
  }
};

TEST_F(RandomSpawnerTest, StopsAtItsMaximumWhateverBecomesOfTheCopies) {
  RandomSpawner* spawner = MakeSpawner(1);  // Range(1, 1) always gives 1: a copy every frame
  Application::StepFrames(150);
  EXPECT_EQ(spawner->spawnedCount, 150);
  // The copies are picked out by the nest's position, with the nest itself spared. 150 made plus
  // 50 more reach the maximum of 200, which counts copies made, not copies alive.
  for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
    if (go->transform()->position() == engine::Vector3(1, 2, 3) && go->name() != "Nest") engine::Object::Destroy(go);
  Application::StepFrames(100);
  EXPECT_EQ(spawner->spawnedCount, 200);
  EXPECT_EQ(Copies(), 50) << "the 50 made after the removals, and no more";
}

TEST_F(RandomSpawnerTest, DefaultChanceMakesACopyAboutOnceInNineteenFrames) {
  // The integer range leaves out its upper end, so a 1 comes once in 19 draws: 1900 / 19 = 100.
  // The spread is about 10, so 30 allows three times that.
  RandomSpawner* spawner = MakeSpawner(20);
  Application::StepFrames(1900);
  EXPECT_NEAR(spawner->spawnedCount, 100, 30);
}

}  // namespace random_spawner_test
