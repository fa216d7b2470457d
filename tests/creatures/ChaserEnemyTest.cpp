/*
 * Drives the chaser enemy frame by frame against a player moved along its forward axis, and checks
 * its flags, agent, animation, hits and sounds after the steps. The parameterised tests run once
 * for each entry of ChaserEnemy::kVariants on an enemy built by the fixture; the plain ones build
 * their own objects. Most tests place the player before creating the enemy, because MakeEnemy
 * already steps one frame and the enemy may react in it.
 */
#include "CreatureFixture.h"
#include "creatures/enemies/ChaserEnemy.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

#include <gmock/gmock.h>

namespace creatures {
// Names the variants in the tests' output.
void PrintTo(const ChaserEnemy::Variant& variant, std::ostream* out) { *out << variant.name; }
}  // namespace creatures

namespace creatures_test {
namespace {

using creatures::ChaserEnemy;
using engine::Application;
using engine::Vector3;

// The parameter supplies the class name to add as a component and the attack volume to expect.
// `source` is set by MakeEnemy, so it is null until an enemy is made.
class ChaserEnemyTest : public CreatureTest, public testing::WithParamInterface<ChaserEnemy::Variant> {
 protected:
  // At the origin facing +z, with its source at half volume; the player stands ahead on the z axis.
  ChaserEnemy* MakeEnemy(const char* className) {
    auto* go = engine::GameObject::Create("Chaser");
    // Built inactive, so that the model and the attack sound are assigned before activation lets
    // the enemy run.
    go->SetActive(false);
    go->AddComponent<engine::NavMeshAgent>();
    source = go->AddComponent<engine::AudioSource>();
    source->SetVolume(0.5f);
    auto* enemy = static_cast<ChaserEnemy*>(go->AddComponent(className));
    enemy->model = Model(go->transform(), {"idle", "walk", "attack"});
    enemy->attackSound = engine::AudioClip::Create("hit", 44100, 1, 44100);
    go->SetActive(true);
    Application::Step();
    return enemy;
  }
  ChaserEnemy* MakeEnemy() { return MakeEnemy(GetParam().name); }
  // Noticed with the player 9 m ahead; the next frame it walks.
  ChaserEnemy* Chasing() {
    PutPlayer({0, 0, 9});
    ChaserEnemy* enemy = MakeEnemy();
    Application::Step();
    EXPECT_TRUE(enemy->chasing);
    return enemy;
  }
  static engine::Animation* Clips(ChaserEnemy* enemy) { return enemy->model->GetComponent<engine::Animation>(); }
  static float Distance(ChaserEnemy* enemy, const Vector3& to) {
    // Height is dropped: a difference in y between the enemy and the player's spot must not count
    // towards the range.
    Vector3 at = enemy->transform()->position();
    return Vector3::Distance({at.x, 0, at.z}, {to.x, 0, to.z});
  }

  engine::AudioSource* source = nullptr;
};

TEST_P(ChaserEnemyTest, IdlesUntilNearThenWalksUntilWithinItsStopDistance) {
  // 15 m is too far to be noticed, while the 9 m used further down is near enough.
  PutPlayer({0, 0, 15});
  ChaserEnemy* enemy = MakeEnemy();
  Vector3 start = enemy->transform()->position();
  Application::StepFrames(30);
  EXPECT_FALSE(enemy->chasing);
  EXPECT_FALSE(enemy->agent->enabled());
  EXPECT_TRUE(Clips(enemy)->IsPlaying("idle"));
  EXPECT_FLOAT_EQ((*Clips(enemy))["idle"]->speed(), 0.4f);
  EXPECT_EQ(enemy->transform()->position(), start) << "an idle enemy never moves";

  PutPlayer({0, 0, 9});
  Application::Step();
  EXPECT_TRUE(enemy->chasing);
  Application::Step();
  EXPECT_TRUE(enemy->agent->enabled());
  EXPECT_TRUE(Clips(enemy)->IsPlaying("walk"));
  float before = Distance(enemy, {0, 0, 9});
  int frames = 0;
  // The agent is switched off when the enemy stops. The cap of 180 frames keeps an enemy that does
  // not stop from hanging the test; the checks after the loop then judge where it got to.
  while (enemy->agent->enabled() && frames++ < 180) {
    // While the agent is on, the enemy may be one step past the 4 m limit but not half a metre
    // past it.
    EXPECT_GE(Distance(enemy, {0, 0, 9}), 3.5f);
    Application::Step();
  }
  EXPECT_LT(Distance(enemy, {0, 0, 9}), 4) << "it stops once closer than 4";
  EXPECT_LT(Distance(enemy, {0, 0, 9}), before);
  EXPECT_TRUE(Clips(enemy)->IsPlaying("idle"));
  EXPECT_EQ(enemy->moveSpeed, 0);
}

TEST_P(ChaserEnemyTest, HitsAtCloseRangeOnItsIntervalHeardAtItsVolume) {
  ChaserEnemy* enemy = Chasing();
  PutPlayer({0, 0, 1.5f});
  Application::Step();
  ASSERT_EQ(probe->hits.size(), 1u) << "one hit at once";
  // The first hit fell on the step just taken. Two frames short of the 1.5 s interval there is
  // still one hit; three more frames end one frame past the interval, so the second must fall in
  // between.
  StepSeconds(1.5f - 2 * kFrame);
  EXPECT_EQ(probe->hits.size(), 1u);
  StepSeconds(3 * kFrame);
  ASSERT_EQ(probe->hits.size(), 2u);
  EXPECT_NEAR(probe->hits[1].time - probe->hits[0].time, 1.5f, 1.5f * kFrame);
  for (const DamageProbe::Hit& hit : probe->hits) EXPECT_FLOAT_EQ(hit.damage, 0.5f);
  // The clip is 44100 samples at 44100 Hz, one second, so the first sound can be over by the
  // second hit. The history counts both, while the last one-shot still playing is the second.
  ASSERT_EQ(source->oneShotHistory().size(), 2u);
  ASSERT_FALSE(source->oneShots().empty());
  // What is heard is the scale times the source's volume. With the source at 0.5 the scale must be
  // twice the attack volume, so an enemy that passed its volume on unscaled would fail here.
  EXPECT_FLOAT_EQ(source->oneShots().back().volumeScale * source->volume(), GetParam().attackVolume);
  EXPECT_TRUE(Clips(enemy)->IsPlaying("attack"));
  EXPECT_FLOAT_EQ((*Clips(enemy))["attack"]->speed(), 2.0f);
  EXPECT_FALSE(enemy->agent->enabled());
}

TEST_P(ChaserEnemyTest, TheChaseEndsBeyondItsLoseRangeWhereItStands) {
  ChaserEnemy* enemy = Chasing();
  // Lets it walk first, so that it has to stay where it got to and not where it began.
  StepSeconds(0.2f);
  PutPlayer({0, 0, 21});
  Application::Step();
  EXPECT_FALSE(enemy->chasing);
  Application::Step();
  // Read one frame after the chase ended, so that movement in the frame of the change does not
  // count.
  Vector3 stood = enemy->transform()->position();
  StepSeconds(1);
  EXPECT_EQ(enemy->transform()->position(), stood);
  EXPECT_TRUE(Clips(enemy)->IsPlaying("idle"));
}

TEST_P(ChaserEnemyTest, ItsOwnPushEndsForGoodOnceThePlayerWasWithinItsStopDistance) {
  ChaserEnemy* enemy = Chasing();
  EXPECT_EQ(enemy->moveSpeed, 3);
  PutPlayer({0, 0, 3});
  Application::Step();
  EXPECT_EQ(enemy->moveSpeed, 0);
  // 12 m is outside the stop distance but within the lose range: the chase goes on with moveSpeed
  // still 0, so the progress measured below is the agent's.
  PutPlayer({0, 0, 12});
  Application::Step();
  Vector3 from = enemy->transform()->position();
  StepSeconds(0.5f);
  EXPECT_EQ(enemy->moveSpeed, 0);
  EXPECT_TRUE(enemy->agent->enabled());
  EXPECT_GT(enemy->transform()->position().z, from.z + 0.5f) << "its agent still walks it";
}

TEST_P(ChaserEnemyTest, WithoutAPlayerItLooksEachFrameAndDoesNothing) {
  // The player stands well within notice range, so only the missing tag keeps the enemy from
  // finding it.
  player->SetTag("Untagged");
  PutPlayer({0, 0, 5});
  ChaserEnemy* enemy = MakeEnemy();
  Application::StepFrames(10);
  EXPECT_EQ(enemy->target.get(), nullptr);
  EXPECT_FALSE(enemy->chasing);
  EXPECT_TRUE(log.lines().empty());
  player->SetTag("Player");
  Application::Step();
  EXPECT_EQ(enemy->target.get(), player->transform());
  EXPECT_TRUE(enemy->chasing);
}

INSTANTIATE_TEST_SUITE_P(Variants, ChaserEnemyTest, testing::ValuesIn(ChaserEnemy::kVariants),
                         [](const testing::TestParamInfo<ChaserEnemy::Variant>& info) { return info.param.name; });

TEST_F(CreatureTest, OnlyTheTurningVariantsTurnTowardThePlayer) {
  for (const ChaserEnemy::Variant& variant : ChaserEnemy::kVariants) {
    SCOPED_TRACE(variant.name);
    auto* go = engine::GameObject::Create("Chaser");
    go->transform()->SetPosition({-20, 0, -20});
    // The agent must not turn the object, or the yaw of a variant that does not turn would change
    // as well.
    go->AddComponent<engine::NavMeshAgent>()->SetUpdateRotation(false);
    auto* enemy = static_cast<ChaserEnemy*>(go->AddComponent(variant.name));
    PutPlayer({-12, 0, -20});  // 8 m to its right, across its forward
    Application::StepFrames(10);
    EXPECT_TRUE(enemy->chasing);
    float yaw = enemy->transform()->eulerAngles().y;
    if (variant.turns)
      EXPECT_GT(yaw, 5);
    else
      EXPECT_EQ(yaw, 0);
    EXPECT_EQ(enemy->transform()->eulerAngles().x, 0) << "kept upright";
    // Removed at once, so that the next variant does not share the spot with this one.
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(CreatureTest, TheNoticeSoundPlaysWhenTheChaseStartsAndStopsWhenItEnds) {
  auto* go = engine::GameObject::Create("Chaser");
  go->AddComponent<engine::NavMeshAgent>();
  auto* enemy = go->AddComponent<creatures::ChaserEnemyNoticeSound>();
  auto* horn = engine::GameObject::Create("Horn")->AddComponent<engine::AudioSource>();
  enemy->noticeSource = horn;
  // Three seconds long, so the sound cannot have run out by itself in the few frames before the
  // chase ends.
  enemy->noticeSound = engine::AudioClip::Create("notice", 44100 * 3, 1, 44100);
  PutPlayer({0, 0, 15});
  Application::StepFrames(5);
  EXPECT_TRUE(horn->oneShotHistory().empty());
  PutPlayer({0, 0, 9});
  Application::Step();
  ASSERT_EQ(horn->oneShots().size(), 1u);
  EXPECT_EQ(horn->clip(), enemy->noticeSound.get());
  EXPECT_EQ(horn->oneShots()[0].clip.get(), enemy->noticeSound.get());
  EXPECT_FLOAT_EQ(horn->oneShots()[0].volumeScale, 0.7f);
  PutPlayer({0, 0, 25});
  Application::Step();
  EXPECT_FALSE(enemy->chasing);
  EXPECT_TRUE(horn->oneShots().empty()) << "the chase's end stops the notice source";
}

TEST_F(CreatureTest, APlayerWithoutADamageReceiverIsAnErrorLinePerHit) {
  // The probe is the player's damage receiver; without it each hit has nobody to take it.
  engine::Object::DestroyImmediate(probe);
  PutPlayer({0, 0, 1.5f});
  auto* go = engine::GameObject::Create("Chaser");
  go->AddComponent<engine::NavMeshAgent>();
  go->AddComponent<ChaserEnemy>();
  StepSeconds(2);
  // Hits come 1.5 s apart, so two seconds hold two of them, at the start and after the interval.
  EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace
}  // namespace creatures_test
