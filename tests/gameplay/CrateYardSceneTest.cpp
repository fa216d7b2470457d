// The damage pieces as a level designer puts them together in a scene file: a crate with a receiver
// and a respawner drops into a kill volume, breaks, and comes back at one of its spawn markers.

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/damage/SpawnMarker.h"
#include "gameplay/damage/TimedRespawn.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace crate_yard_scene_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay_test::DataDir;

class CrateYardSceneTest : public lantern_test::EngineTest {
 protected:
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

std::vector<std::string> Played(const engine::AudioSource* audio) {
  std::vector<std::string> names;
  for (const auto& clip : audio->oneShotHistory()) names.push_back(clip ? clip->name() : "?");
  return names;
}

TEST_F(CrateYardSceneTest, ACrateDroppedIntoThePitBreaksAndComesBackAtAYardMarker) {
  engine::SceneManager::SetBuildList({DataDir() / "scenes/crate_yard.json"});
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(0));
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
  EXPECT_EQ(gameplay::SpawnMarker::All().size(), 3u);

  GameObject* crate = GameObject::Find("Crate");
  ASSERT_NE(crate, nullptr);
  auto* receiver = crate->GetComponent<gameplay::DamageReceiver>();
  auto* respawner = crate->GetComponent<gameplay::TimedRespawn>();
  auto* audio = crate->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(receiver && respawner && audio);
  EXPECT_EQ(GameObject::Find("Pit")->layer(), 27);

  // It falls for over a second, past the grace a fresh game gives, and lands in the pit.
  Application::StepSeconds(2);
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_LE(receiver->RemainingHealth, 0);
  EXPECT_EQ(Played(audio), std::vector<std::string>{"crate_break"});

  Application::StepSeconds(3);
  ASSERT_TRUE(crate->activeSelf());
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 5);
  EXPECT_EQ(Played(audio), (std::vector<std::string>{"crate_break", "crate_appear"}));
  const Vector3 at = crate->transform()->position();
  const bool inYard = std::hypot(at.x + 5, at.z) <= 1.0f;
  const bool inShed = std::hypot(at.x + 5, at.z - 8) < 0.01f;
  EXPECT_TRUE(inYard || inShed) << at.x << ", " << at.z;

  // Back on solid ground it stays.
  Application::StepSeconds(3);
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
}

}  // namespace crate_yard_scene_test
