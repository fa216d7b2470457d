/*
 * Sets off blasts among boxes, balls and recording components, steps the application and checks
 * what arrived. Blast returns the new component before it explodes, so a test can still change its
 * fields ahead of the next step. RecordingReceiver keeps the damage records, and BlastListener
 * keeps the shakes and pushes addressed to its own transform. The expected numbers rest on a
 * default damage of 10 and radius of 15 with a linear falloff, a factor of 1 - distance / 15.
 */
#include "gameplay/world/AreaBlast.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/TargetEventChannel.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/damage/TimedRespawn.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonMotor.h"
#include "support/EngineTest.h"

#include <cmath>
#include <vector>

namespace area_blast_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay::AreaBlast;
using gameplay::DamageRecord;
using gameplay_test::Ball;
using gameplay_test::Box;
using gameplay_test::RecordingReceiver;

// Hears what an explosion tells a player's root: the camera's shake and the motor's push.
class BlastListener : public engine::Behaviour {
  LANTERN_OBJECT(BlastListener, engine::Behaviour)
  using ShakeChannel = framework::TargetEventChannel<void(float)>;
  using PushChannel = framework::TargetEventChannel<void(Vector3)>;
  std::vector<float> shakes;
  std::vector<Vector3> pushes;
  void OnEnable() override {
    // Both channels are registered for this object's own transform, so the listener has to sit on
    // the very object the blast addresses, the target's root.
    ShakeChannel::Register(transform(), player::FirstPersonCamera::kBlastEventName,
                           ShakeChannel::Callback::Bind<&BlastListener::Shake>(this, "Shake"));
    PushChannel::Register(transform(), player::FirstPersonMotor::kForceEventName,
                          PushChannel::Callback::Bind<&BlastListener::Push>(this, "Push"));
  }
  void Shake(float strength) { shakes.push_back(strength); }
  void Push(Vector3 force) { pushes.push_back(force); }
};
LANTERN_REGISTER(BlastListener) {}

class AreaBlastTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With a frame as long as a fixed step, physics keeps pace with the frames that the tests
    // count.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  }
  // A blast that goes off on the next frame.
  static AreaBlast* Blast(const Vector3& at = Vector3::zero()) {
    auto* blast = GameObject::Create("Blast");
    blast->transform()->SetPosition(at);
    return blast->AddComponent<AreaBlast>();
  }
  static RecordingReceiver* Target(GameObject* object, float health = 100) {
    auto* receiver = object->AddComponent<RecordingReceiver>();
    receiver->FullHealth = receiver->RemainingHealth = health;
    return receiver;
  }
};

TEST_F(AreaBlastTest, AHierarchyIsDamagedOnceUnlessEveryColliderCounts) {
  for (bool everyCollider : {false, true}) {
    SCOPED_TRACE(everyCollider);
    // The second pass stands 40 away in z, beyond the radius of 15, so the crate left over from
    // the first pass stays out of it.
    const float z = everyCollider ? 40.0f : 0.0f;
    GameObject* crate = Box("Crate", {5, 0, z}, {1, 1, 1});
    RecordingReceiver* receiver = Target(crate);
    // Three planks under the crate make four colliders in one hierarchy with a single receiver: 1
    // record when the hierarchy counts once, 4 when each collider counts.
    for (float y : {1.0f, 2.0f, 3.0f}) Box("Plank", {5, y, z}, {1, 0.5f, 1})->transform()->SetParent(crate->transform());
    Blast({0, 0, z})->DamageEveryCollider = everyCollider;
    Application::Step();
    EXPECT_EQ(receiver->records.size(), everyCollider ? 4u : 1u);
    for (const DamageRecord& r : receiver->records) EXPECT_EQ(r.Kind, DamageRecord::kArea);
  }
}

TEST_F(AreaBlastTest, HalfwayToTheRadiusATargetTakesHalfTheDamageShakeAndPush) {
  // At 7.5 the factor is 1 - 7.5 / 15 = 0.5. That gives a damage of 10 * 0.5 = 5, a shake of 0.5
  // and a push of length 0.5 pointing away from the blast, along +x.
  GameObject* player = Ball("Player", {7.5f, 0, 0}, 0.5f);
  RecordingReceiver* receiver = Target(player);
  auto* listener = player->AddComponent<BlastListener>();
  // The handle is read while the blast exists, so it can be compared later without touching the
  // destroyed object.
  const engine::ObjectHandle blast = Blast()->transform()->handle();
  Application::Step();
  ASSERT_EQ(receiver->records.size(), 1u);
  EXPECT_FLOAT_EQ(receiver->records[0].Damage, 5);
  // The blast itself, gone by now: without a sound it does not stay.
  EXPECT_EQ(receiver->records[0].Source.handle(), blast);
  EXPECT_EQ(receiver->records[0].Originator.handle(), blast);
  ASSERT_EQ(listener->shakes.size(), 1u);
  EXPECT_FLOAT_EQ(listener->shakes[0], 0.5f);
  ASSERT_EQ(listener->pushes.size(), 1u);
  EXPECT_NEAR(listener->pushes[0].x, 0.5f, 1e-6f);
  EXPECT_NEAR(listener->pushes[0].magnitude(), 0.5f, 1e-6f);
}

TEST_F(AreaBlastTest, StaticObjectsAndTheBlastsOwnColliderAreLeftAlone) {
  // At distance 3 a movable box would take 10 * (1 - 3 / 15) = 8, so the empty lists below are not
  // a matter of range.
  GameObject* statue = Box("Statue", {3, 0, 0}, {1, 1, 1});
  statue->SetIsStatic(true);
  RecordingReceiver* statueReceiver = Target(statue);
  auto* statueListener = statue->AddComponent<BlastListener>();
  GameObject* barrel = Ball("Barrel", Vector3::zero(), 0.5f);
  // This receiver shares its object with the blast, at distance 0, where the falloff would take
  // nothing away.
  RecordingReceiver* own = Target(barrel);
  // A sound keeps the blast, and the barrel's receiver, while the test looks.
  barrel->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  barrel->AddComponent<AreaBlast>()->BlastSound = gameplay_test::Clip("Boom", 1);
  Application::Step();
  EXPECT_TRUE(statueReceiver->records.empty());
  EXPECT_TRUE(statueListener->shakes.empty());
  EXPECT_TRUE(own->records.empty());
}

TEST_F(AreaBlastTest, BehindAWallATargetIsShakenButNeitherPushedNorDamaged) {
  GameObject* hidden = Ball("Hidden", {6, 0, 0}, 0.5f);
  RecordingReceiver* hiddenReceiver = Target(hidden);
  auto* hiddenListener = hidden->AddComponent<BlastListener>();
  // The wall stands between the blast at 0 and the hidden ball at 6. The seen ball is equally far
  // away on the open side, so range cannot explain the difference. The shake ignores the line of
  // sight; push and damage need it.
  Box("Wall", {3, 0, 0}, {0.5f, 6, 6});
  GameObject* seen = Ball("Seen", {-6, 0, 0}, 0.5f);
  RecordingReceiver* seenReceiver = Target(seen);
  Blast()->RequireLineOfSight = true;
  Application::Step();
  EXPECT_EQ(hiddenListener->shakes.size(), 1u);
  EXPECT_TRUE(hiddenListener->pushes.empty());
  EXPECT_TRUE(hiddenReceiver->records.empty());
  EXPECT_EQ(seenReceiver->records.size(), 1u);
}

TEST_F(AreaBlastTest, ABodyIsLiftedOnlyWhenItHasGroundBelowIt) {
  // The floor's top is at y = 0 and the grounded ball rests on it. The second ball and its blast
  // are 20 higher and 30 along z, past the floor's edge and out of the first blast's reach.
  Box("Floor", {0, -0.5f, 0}, {12, 1, 12});
  GameObject* grounded = Ball("Grounded", {5, 0.5f, 0}, 0.5f);
  engine::Rigidbody* groundedBody = gameplay_test::Floating(grounded);
  GameObject* floating = Ball("Floating", {5, 20.5f, 30}, 0.5f);
  engine::Rigidbody* floatingBody = gameplay_test::Floating(floating);
  Blast({0, 0.5f, 0});
  Blast({0, 20.5f, 30});
  Application::StepFrames(2);
  const Vector3 lifted = groundedBody->velocity();
  const Vector3 level = floatingBody->velocity();
  EXPECT_GT(lifted.x, 0);
  EXPECT_GT(lifted.y, lifted.x);  // raised 10 below the centre, 5 away: twice as steep
  EXPECT_GT(level.x, 0);
  EXPECT_NEAR(level.y, 0, 1e-4f * level.x);
}

TEST_F(AreaBlastTest, AtTimeScaleZeroNoBodyIsPushed) {
  GameObject* crate = Ball("Crate", {4, 0, 0}, 0.5f);
  engine::Rigidbody* body = gameplay_test::Floating(crate);
  engine::Time::SetTimeScale(0);
  // Explode is called directly so that the blast goes off while the time scale is zero. The scale
  // is 1 again before any frame runs, so a force that had been applied would show in the velocity.
  Blast()->Explode();
  engine::Time::SetTimeScale(1);
  Application::StepFrames(2);
  EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(AreaBlastTest, ATargetWhosePositionLiesBeyondTheRadiusGetsNothingNegative) {
  // Its centre is 20 away, but its long side reaches into the blast.
  GameObject* beam = Box("Beam", {20, 0, 0}, {20, 1, 1});
  RecordingReceiver* receiver = Target(beam, 50);
  // Unclamped, a distance of 20 gives 1 - 20 / 15 = -1/3: a damage of about -3.3, a negative shake
  // and a pull. Health starts below its full 50 so that healing would have room to show.
  receiver->RemainingHealth = 30;
  auto* listener = beam->AddComponent<BlastListener>();
  Blast();
  Application::Step();
  ASSERT_EQ(receiver->records.size(), 1u);
  EXPECT_FLOAT_EQ(receiver->records[0].Damage, 0);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 30);  // not healed
  ASSERT_EQ(listener->shakes.size(), 1u);
  EXPECT_FLOAT_EQ(listener->shakes[0], 0);
  ASSERT_EQ(listener->pushes.size(), 1u);
  EXPECT_EQ(listener->pushes[0], Vector3::zero());  // not pulled in
}

TEST_F(AreaBlastTest, WithoutAReceiverTheDamageMessageIsBroadcastOnlyWhenAsked) {
  for (bool receiversOnly : {true, false}) {
    SCOPED_TRACE(receiversOnly);
    const float z = receiversOnly ? 0.0f : 40.0f;
    GameObject* creature = Ball("Creature", {5, 0, z}, 0.5f);
    GameObject* limb = GameObject::Create("Limb");
    limb->transform()->SetParent(creature->transform());
    // The probe sits on a child of the creature, so it hears the message only if that is broadcast
    // down the hierarchy. The amount follows the creature's distance of 5: 10 * 2/3, about 6.67.
    auto* probe = limb->AddComponent<gameplay_test::MessageProbe>();
    Blast({0, 0, z})->ReceiversOnly = receiversOnly;
    Application::Step();
    if (receiversOnly) {
      EXPECT_TRUE(probe->damages.empty());
    } else {
      ASSERT_EQ(probe->damages.size(), 1u);
      EXPECT_FLOAT_EQ(probe->damages[0], 10 * (1 - 5.0f / 15));
    }
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AreaBlastTest, TheBlastStaysUntilItsSoundHasEnded) {
  AreaBlast* quiet = Blast();
  // A Ref tests false once its object is destroyed, which the raw pointer could not tell.
  engine::Ref<GameObject> quietObject = quiet->gameObject();
  // One source plays the blast's sound when it goes off, the other its own clip from its waking.
  std::vector<engine::Ref<GameObject>> loud;
  for (bool playsOnAwake : {false, true}) {
    GameObject* object = GameObject::Create("Loud");
    // Inactive until the fields are set, so that the source wakes with its clip and its
    // play-on-awake setting in place.
    object->SetActive(false);
    auto* audio = object->AddComponent<engine::AudioSource>();
    audio->SetPlayOnAwake(playsOnAwake);
    audio->SetClip(playsOnAwake ? gameplay_test::Clip("Boom", 0.5f) : nullptr);
    object->AddComponent<AreaBlast>()->BlastSound = audio->clip() ? audio->clip() : gameplay_test::Clip("Boom", 0.5f);
    object->SetActive(true);
    loud.emplace_back(object);
  }
  Application::Step();
  for (const auto& object : loud) {
    const float pitch = object->GetComponent<engine::AudioSource>()->pitch();
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
  }
  Application::Step();
  EXPECT_FALSE(quietObject);
  // The pitch changes how long the 0.5 second clip lasts: about 0.42 seconds at 1.2 and 0.625 at
  // 0.8. After this wait both sources are still sounding at any allowed pitch; the second wait,
  // together with the two single frames above, outlasts the slowest.
  Application::StepSeconds(0.3f);
  for (const auto& object : loud) EXPECT_TRUE(object);
  Application::StepSeconds(0.3f);
  for (const auto& object : loud) EXPECT_FALSE(object);
}

TEST_F(AreaBlastTest, ABlastSpawnedByADeathCreditsTheOriginalSource) {
  GameObject* barrel = Box("Barrel", {0, 0, 0}, {1, 1, 1});
  barrel->SetActive(false);
  auto* barrelReceiver = barrel->AddComponent<gameplay::DamageReceiver>();
  GameObject* blastPrefab = GameObject::CreateAsset("BarrelBlast");
  blastPrefab->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  auto* prefabBlast = blastPrefab->AddComponent<AreaBlast>();
  prefabBlast->SpawnObjects = {GameObject::CreateAsset("Smoke")};
  prefabBlast->BlastSound = gameplay_test::Clip("Bang", 1);  // keeps the blast while the test looks
  barrelReceiver->DeathPrefabs = {blastPrefab};
  barrel->SetActive(true);
  GameObject* bystander = Ball("Bystander", {3, 0, 0}, 0.5f);
  RecordingReceiver* receiver = Target(bystander);

  auto* shooter = GameObject::Create("Shooter")->transform();
  // One point of damage is enough to destroy the barrel. The record names the bullet as source and
  // the shooter as originator; the blast spawned by the death has to hand on the originator, while
  // its own clone becomes the source.
  barrelReceiver->Damage(DamageRecord(1, GameObject::Create("Bullet")->transform(), shooter, DamageRecord::kBullet));
  Application::StepFrames(3);
  ASSERT_EQ(receiver->records.size(), 1u);
  EXPECT_EQ(receiver->records[0].Originator.get(), shooter);
  EXPECT_EQ(receiver->records[0].Source->name(), "BarrelBlast (Clone)");
  EXPECT_NE(GameObject::Find("Smoke (Clone)"), nullptr);
}

}  // namespace area_blast_test
