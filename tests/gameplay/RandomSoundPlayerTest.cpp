/*
 * Wakes a component that drops one of several prefabs at its own place and plays a sound through
 * the audio source beside it. Prefabs are built in memory from a name alone, and the random
 * generator is seeded on each pass so that a failure can be repeated. The second test feeds it
 * lists with nothing to drop and expects neither a copy nor a sound.
 */
#include "gameplay/world/RandomSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneLoader.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace random_sound_player_test {

using engine::GameObject;
using engine::Vector3;

class RandomSoundPlayerTest : public lantern_test::EngineTest {};

// Gives the prefab just a name, which is what the test later uses to tell the copies apart.
GameObject* Prefab(const std::string& name) {
  return engine::SceneLoader::BuildPrefab(nlohmann::json{{"name", name}}, name + ".prefab", name);
}

TEST_F(RandomSoundPlayerTest, DropsOneRandomPrefabWhereItStandsTurnedAtRandomAndPlaysItsSound) {
  // Half speed must also halve the pitch, so the range of 0.8 to 1.2 becomes 0.4 to 0.6 in the
  // checks below.
  engine::Time::SetTimeScale(0.5f);
  const std::vector<engine::Ref<GameObject>> rubble = {Prefab("Bricks"), Prefab("Planks"), Prefab("Glass")};
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    auto* spot = GameObject::Create("Spot");
    // Inactive until prefabs and sound are set, because the component acts on them when it wakes
    // and starts.
    spot->SetActive(false);
    spot->transform()->SetPosition(Vector3(1, 2, 3));
    spot->transform()->SetEulerAngles(Vector3(0, 90, 0));
    auto* audio = spot->AddComponent<engine::AudioSource>();
    // Starts as false so that the true value found afterwards must have been set by the component.
    audio->SetPlayOnAwake(false);
    auto* player = spot->AddComponent<gameplay::RandomSoundPlayer>();
    player->SpawnPrefabs = rubble;
    player->SpawnSound = gameplay_test::Clip("crash", 0.5f);
    spot->SetActive(true);
    engine::Application::Step();

    GameObject* copy = player->Spawned();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->name() == "Bricks (Clone)" || copy->name() == "Planks (Clone)" || copy->name() == "Glass (Clone)")
        << copy->name();
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    // The spot itself is turned by 90 degrees, so a copy that merely took over its rotation would
    // give an angle of 0 and fail.
    EXPECT_GT(engine::Quaternion::Angle(copy->transform()->rotation(), spot->transform()->rotation()), 0.1f);
    EXPECT_TRUE(audio->playOnAwake());
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_EQ(audio->clip(), player->SpawnSound.get());
    EXPECT_EQ(audio->rolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_GE(audio->pitch(), 0.8f * 0.5f);
    EXPECT_LE(audio->pitch(), 1.2f * 0.5f);
    // Removed at once, so the next seed starts without leftovers from this pass.
    GameObject::DestroyImmediate(copy);
    GameObject::DestroyImmediate(spot);
  }
}

TEST_F(RandomSoundPlayerTest, AnEmptyListOrAMissingEntryDropsNothingAndStaysSilent) {
  // The first list has no entries, the second has one entry that refers to nothing. The traced
  // size, 0 or 1, tells which one failed.
  const std::vector<std::vector<engine::Ref<GameObject>>> lists = {{}, {engine::Ref<GameObject>()}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.size());
    auto* spot = GameObject::Create("Spot");
    spot->SetActive(false);
    auto* audio = spot->AddComponent<engine::AudioSource>();
    audio->SetPlayOnAwake(false);
    auto* player = spot->AddComponent<gameplay::RandomSoundPlayer>();
    player->SpawnPrefabs = list;
    player->SpawnSound = gameplay_test::Clip("crash", 0.5f);
    spot->SetActive(true);
    engine::Application::Step();
    EXPECT_EQ(player->Spawned(), nullptr);
    EXPECT_FALSE(audio->isPlaying());
    // Still false, so the audio source was left as it was set up when there was nothing to drop.
    EXPECT_FALSE(audio->playOnAwake());
    GameObject::DestroyImmediate(spot);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace random_sound_player_test
