/*
 * Exercises a component that brings a killed object back after a delay, at its starting pose, at a
 * free spot nearby or at a tagged marker. A test builds an inactive crate, sets the respawner's
 * options and then activates it, so the options are in place when the component wakes. The crate
 * is moved far off before it is killed, which makes a later position check prove that the respawn
 * relocated it. Simulated time advances in 0.05 s frames, so the checks leave some slack around
 * each expected moment.
 */
#include "gameplay/damage/TimedRespawn.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/damage/SpawnMarker.h"
#include "support/EngineTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace timed_respawn_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using gameplay::DamageReceiver;
using gameplay::SpawnMarker;
using gameplay::TimedRespawn;
using gameplay_test::Box;

constexpr int kBlockerLayer = 21;

class TimedRespawnTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(0.05f);
  }
  // An inactive crate at `start` with a receiver (health 3) and a respawner.
  TimedRespawn* Crate(const Vector3& start = {0, 0.5f, 0}) {
    crate = GameObject::Create("Crate");
    crate->SetActive(false);
    crate->transform()->SetPosition(start);
    receiver = crate->AddComponent<DamageReceiver>();
    receiver->FullHealth = 3;
    probe = crate->AddComponent<gameplay_test::MessageProbe>();
    return crate->AddComponent<TimedRespawn>();
  }
  // Moves the crate away and kills it; answers the time of death.
  float Kill() {
    crate->transform()->SetPosition({40, 0.5f, 40});
    // Five points exceed the full health of 3, so a single hit is enough to kill.
    receiver->Damage(5);
    Application::StepFrames(2);  // the death follows within the scheduler's next pass
    EXPECT_FALSE(crate->activeSelf());
    return Time::time();
  }
  static SpawnMarker* Marker(const char* tag, const Vector3& position) {
    auto* marker = GameObject::Create(std::string("Marker ") + tag);
    marker->SetTag(tag);
    marker->transform()->SetPosition(position);
    return marker->AddComponent<SpawnMarker>();
  }

  // Each call of Crate replaces these three, so they refer to the crate built last; a test with
  // several crates has to keep its own pointers.
  GameObject* crate = nullptr;
  DamageReceiver* receiver = nullptr;
  gameplay_test::MessageProbe* probe = nullptr;
};

TEST_F(TimedRespawnTest, ThreeSecondsAfterItsDeathTheObjectIsBackAtItsStartingPoseWithFullHealth) {
  TimedRespawn* respawner = Crate({2, 0.5f, -1});
  crate->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
  auto* body = gameplay_test::Floating(crate);
  crate->SetActive(true);
  const float died = Kill();
  // Set while the crate is dead, so that the zero velocity checked below must come from the
  // respawn.
  body->SetVelocity({3, 0, 0});
  Application::StepSeconds(2.9f);
  EXPECT_FALSE(crate->activeSelf());
  Application::StepSeconds(0.2f);
  ASSERT_TRUE(crate->activeSelf());
  // The tolerance is one 0.05 s frame plus a small margin for rounding, since a respawn can only
  // land on a frame.
  EXPECT_NEAR(respawner->LatestRespawnTime - died, 3, 0.051f);
  EXPECT_EQ(crate->transform()->position(), Vector3(2, 0.5f, -1));
  EXPECT_EQ(crate->transform()->rotation(), respawner->Placement().Rotation);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 3);
  EXPECT_EQ(probe->resets.size(), 1u);
}

TEST_F(TimedRespawnTest, AnOccupiedStartingPoseIsRetriedEveryThreeSecondsOrSearchedNearby) {
  struct Case {
    int mode;
    bool backAtFirstTry;
  };
  // The third case, 7, stands for a mode that is neither of the two named ones; such a mode
  // ignores the blocker and uses the starting pose at once.
  for (const Case c : {Case{TimedRespawn::kWaitWhenBlocked, false}, Case{TimedRespawn::kSearchWhenBlocked, true},
                       Case{7, true}}) {
    SCOPED_TRACE(c.mode);
    // Spreads the cases along x, 20 units per mode number, so mode 7 starts at x = 140, far from
    // the spot where Kill leaves the crate.
    const Vector3 start(20.0f * static_cast<float>(c.mode), 0.5f, 0);
    TimedRespawn* respawner = Crate(start);
    respawner->SpawnCheckMode = c.mode;
    crate->SetActive(true);
    engine::Ref<GameObject> blocker = Box("Blocker", start, {1, 1, 1}, kBlockerLayer);
    Kill();
    Application::StepSeconds(3.1f);
    EXPECT_EQ(crate->activeSelf(), c.backAtFirstTry);
    const Vector3 at = crate->transform()->position();
    if (c.mode == TimedRespawn::kSearchWhenBlocked) {
      // Free of the blocker's box (half a unit) and the check radius of 1, a few small steps away.
      EXPECT_GT(std::hypot(at.x - start.x, at.z - start.z), 1.0f);
      EXPECT_LT(std::hypot(at.x - start.x, at.z - start.z), 10.0f);
      EXPECT_FLOAT_EQ(at.y, start.y);
    } else if (c.backAtFirstTry) {
      EXPECT_EQ(at, start);  // other modes respawn regardless
    } else {
      // The waiting mode is checked after its second attempt, about 6.1 s after the death, with
      // the blocker still there. The blocker is then removed, and the third attempt, before 9.1 s,
      // succeeds.
      Application::StepSeconds(3);
      EXPECT_FALSE(crate->activeSelf());
      engine::Object::DestroyImmediate(blocker);
      Application::StepSeconds(3);
      EXPECT_TRUE(crate->activeSelf());
      EXPECT_EQ(crate->transform()->position(), start);
    }
    engine::Object::DestroyImmediate(crate);
    // The waiting case has already destroyed its blocker; the Ref then tests false and this is
    // skipped.
    if (blocker) engine::Object::DestroyImmediate(blocker);
  }
}

TEST_F(TimedRespawnTest, SpawnPointsOfTheTagAreUsedAndAnUnknownTagFallsBackToAnyWithAWarning) {
  const Vector3 a(10, 0.5f, 0), b(-10, 0.5f, 0);
  Marker("A", a);
  Marker("B", b);
  // Keeps each crate with its receiver, because the fixture remembers just the latest pair, and
  // tallies how often the crate came back at marker A or B.
  struct Placed {
    GameObject* crate;
    DamageReceiver* receiver;
    int atA = 0, atB = 0;
  };
  std::vector<Placed> placed;
  for (const char* tag : {"A", "C"}) {
    TimedRespawn* respawner = Crate();
    respawner->UseSpawnPoints = true;
    respawner->MarkerTag = tag;
    crate->SetActive(true);
    placed.push_back({crate, receiver});
  }
  // Twelve rounds give the crate with the unknown tag enough respawns to turn up at both markers,
  // as the checks below demand.
  for (int i = 0; i < 12; ++i) {
    for (Placed& p : placed) {
      p.crate->transform()->SetPosition({40, 0.5f, 40});
      p.receiver->Damage(5);
    }
    // The 3 s delay starts only once the death has been processed, a frame or two after the
    // damage; the extra 0.2 s covers that.
    Application::StepSeconds(3.2f);
    for (Placed& p : placed) {
      ASSERT_TRUE(p.crate->activeSelf());
      const Vector3 at = p.crate->transform()->position();
      // A true comparison adds 1 and a false one 0.
      p.atA += at == a;
      p.atB += at == b;
    }
  }
  EXPECT_EQ(placed[0].atA, 12);  // tag A: only A
  EXPECT_EQ(placed[1].atA + placed[1].atB, 12);
  EXPECT_GT(placed[1].atA, 0);  // tag C: any marker
  EXPECT_GT(placed[1].atB, 0);
  // One warning for each respawn of the crate tagged C; the crate tagged A adds none in its own
  // twelve.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 12);
  EXPECT_TRUE(log.Contains("'C'"));
}

TEST_F(TimedRespawnTest, WithoutMarkersOrWithoutTheirObjectsTheStartingPoseServes) {
  TimedRespawn* respawner = Crate({1, 0.5f, 1});
  respawner->UseSpawnPoints = true;
  SpawnMarker* marker = Marker("A", {9, 0.5f, 9});
  SpawnMarker::All();  // listed, then gone
  engine::Object::DestroyImmediate(marker->gameObject());
  crate->SetActive(true);
  Kill();
  Application::StepSeconds(3.1f);
  ASSERT_TRUE(crate->activeSelf());
  EXPECT_EQ(crate->transform()->position(), Vector3(1, 0.5f, 1));
  EXPECT_FALSE(respawner->UseSpawnPoints);  // for good
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(TimedRespawnTest, RespawnEffectsAppearWhereTheObjectDiedAndAsleepStartIsSilent) {
  GameObject* puff = GameObject::CreateAsset("Puff");
  TimedRespawn* respawner = Crate({0, 0.5f, 0});
  // The null entry checks that an empty slot in the list does no harm to the respawn.
  respawner->RespawnSpawnObjects = {puff, nullptr};
  respawner->ReappearSound = gameplay_test::Clip("Pop", 0.1f);
  auto* audio = crate->AddComponent<engine::AudioSource>();
  crate->SetActive(true);
  Kill();
  Application::StepSeconds(3.1f);
  GameObject* spawned = GameObject::Find("Puff (Clone)");
  ASSERT_NE(spawned, nullptr);
  // This is where Kill put the crate before damaging it, not its starting pose at the origin.
  EXPECT_EQ(spawned->transform()->position(), Vector3(40, 0.5f, 40));
  EXPECT_EQ(audio->oneShotHistory().size(), 1u);

  // Respawned on start: hidden at once, back in the same breath, without effects.
  engine::Object::DestroyImmediate(spawned);
  // The earlier puff is destroyed first, so that the search below would find one only if this
  // second crate had spawned it.
  TimedRespawn* early = Crate({5, 0.5f, 0});
  early->RespawnOnStart = true;
  early->RespawnSpawnObjects = {puff};
  crate->SetActive(true);
  // No frame is stepped after the activation, so hiding and respawning must both finish inside
  // SetActive.
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_EQ(GameObject::Find("Puff (Clone)"), nullptr);
  EXPECT_FLOAT_EQ(early->LatestRespawnTime, Time::time());
}

TEST_F(TimedRespawnTest, RespawnAllDeadBringsBackEveryRegisteredDeadObject) {
  std::vector<GameObject*> crates;
  for (float x : {0.0f, 5.0f, 10.0f}) {
    // With both ends of the delay range at 100 s, no crate returns by itself during the test; a
    // crate that comes back was brought back by RespawnAllDead.
    Crate({x, 0.5f, 0})->RespawnDelayMin = 100;
    crate->GetComponent<TimedRespawn>()->RespawnDelayMax = 100;
    crate->AddComponent<engine::BoxCollider>();
    crate->SetActive(true);
    crates.push_back(crate);
  }
  for (GameObject* c : {crates[0], crates[2]}) c->GetComponent<DamageReceiver>()->Damage(10);
  Application::StepFrames(2);
  ASSERT_FALSE(crates[0]->activeSelf());
  ASSERT_FALSE(crates[2]->activeSelf());
  // Passing false respawns at once: the crates are checked without stepping a frame. The middle
  // crate, still alive, must be left alone, which its probe shows by having recorded no reset.
  TimedRespawn::RespawnAllDead(false);
  for (GameObject* c : crates) EXPECT_TRUE(c->activeSelf()) << c->transform()->position().x;
  EXPECT_EQ(crates[1]->GetComponent<gameplay_test::MessageProbe>()->resets.size(), 0u);
  // Delayed: each waits its own delay again.
  crates[1]->GetComponent<DamageReceiver>()->Damage(10);
  Application::StepFrames(2);
  TimedRespawn::RespawnAllDead(true);
  // Passing true only schedules the return, so the crate stays inactive while its pending attempt
  // is active.
  EXPECT_TRUE(crates[1]->GetComponent<TimedRespawn>()->Attempt().Active());
  EXPECT_FALSE(crates[1]->activeSelf());
}

}  // namespace timed_respawn_test
