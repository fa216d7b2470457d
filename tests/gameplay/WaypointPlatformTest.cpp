/*
 * Drives a moving platform through its path modes, requests, delays and contacts with players, and
 * checks where it goes, whom it pushes or lifts and what it logs. Platform() builds a lift with
 * its waypoints, lets it start and switches the component off; from then on a test moves it by
 * calling PhysicsStep(), often through Visits(). RiderPart() makes a player whose probe listens on
 * the hub of the same root, reports a position and keeps the pushes sent to it. Delays are let
 * pass with Application::StepSeconds().
 */
#include "gameplay/interaction/WaypointPlatform.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "framework/AuthorityFlag.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerScheduler.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace waypoint_platform_test {

using engine::Application;
using engine::GameObject;
using engine::Value;
using engine::Vector3;
using gameplay::WaypointPlatform;

// Answers a rider's position and ridden platform and records the pushes it is given.
class RiderProbe : public engine::Behaviour {
  LANTERN_OBJECT(RiderProbe, engine::Behaviour)
  Vector3 position;
  // Null means the player stands on no platform; the push test sets and clears it to tell a rider
  // from a bystander.
  engine::Ref<engine::Transform> platform;
  std::vector<Vector3> pushes;
  // The hub is used without a null check, so it must already be on the same object when the probe
  // is enabled; RiderPart() adds it first.
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  Vector3 OnGet_Position() { return position; }
  void OnSet_Position(Vector3 value) { position = value; }
  Value OnGet_Platform() { return Value(platform); }
  void OnMessage_ForceImpact(Vector3 push) { pushes.push_back(push); }
};
LANTERN_REGISTER(RiderProbe) {
  LANTERN_CALLABLE(OnGet_Position);
  LANTERN_CALLABLE(OnSet_Position);
  LANTERN_CALLABLE(OnGet_Platform);
  LANTERN_CALLABLE(OnMessage_ForceImpact);
}

class WaypointPlatformTest : public lantern_test::EngineTest {
 protected:
  // A 2 × 0.2 × 2 platform whose waypoints stand one unit apart along x, named as given. It is
  // stepped by hand: the component is switched off once it has started.
  WaypointPlatform* Platform(std::vector<std::string> names, int pathMode, float speed = 0.25f) {
    GameObject* parent = GameObject::Create("Waypoints");
    for (size_t i = 0; i < names.size(); ++i) {
      GameObject* waypoint = gameplay_test::Box(names[i].c_str(), Vector3(static_cast<float>(i), 0, 0), Vector3::one());
      waypoint->transform()->SetParent(parent->transform(), true);
    }
    GameObject* object = GameObject::Create("Lift");
    // Kept inactive while it is put together, so that the start finds the collider, body, audio
    // source and settings all in place.
    object->SetActive(false);
    // Half of the 0.2 height puts the top 0.1 above the platform's position, a figure the lifting
    // test counts on.
    object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 0.2f, 2));
    object->AddComponent<engine::Rigidbody>();
    audio = object->AddComponent<engine::AudioSource>();
    auto* platform = object->AddComponent<WaypointPlatform>();
    platform->WaypointParent = parent;
    platform->PathMode = pathMode;
    platform->MoveMode = 5;
    platform->TravelSpeed = speed;
    platform->StartSound = gameplay_test::Clip("start", 0.1f);
    platform->ArriveSound = gameplay_test::Clip("arrive", 0.1f);
    platform->WaypointSound = gameplay_test::Clip("waypoint", 0.1f);
    object->SetActive(true);
    // Started without a physics step of its own.
    engine::Time::SetTimeScale(0);
    Application::Step();
    // Time has to run again because later steps let the wait and the return delay elapse.
    engine::Time::SetTimeScale(1);
    // Left on, the component could take steps of its own during Application::StepSeconds() and
    // upset the step counts given to Visits().
    platform->SetEnabled(false);
    return platform;
  }
  // The waypoints reached, in order, over that many steps, the first one included.
  static std::vector<int> Visits(WaypointPlatform* platform, int steps) {
    // Starting with the current index keeps back() valid from the first comparison on. A step that
    // leaves the index alone adds nothing, while a return to an earlier waypoint is listed again.
    std::vector<int> visits{platform->CurrentWaypoint};
    for (int i = 0; i < steps; ++i) {
      platform->PhysicsStep();
      if (platform->CurrentWaypoint != visits.back()) visits.push_back(platform->CurrentWaypoint);
    }
    return visits;
  }
  // Reads the source of the platform built last. A null clip becomes "?", so the list keeps its
  // length and order.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& clip : audio->oneShotHistory()) names.push_back(clip ? clip->name() : "?");
    return names;
  }
  // A player part on the layer, under a root with a hub and a rider probe.
  engine::CapsuleCollider* RiderPart(int layer, const Vector3& at) {
    GameObject* root = GameObject::Create("Player");
    root->AddComponent<framework::PlayerEventHub>();
    rider = root->AddComponent<RiderProbe>();
    rider->position = at;
    GameObject* part = GameObject::Create("Part");
    part->SetLayer(layer);
    part->transform()->SetParent(root->transform(), false);
    // Raised by half the capsule's 1.8 height, so that its lower end is at the position the probe
    // reports.
    part->transform()->SetPosition(at + Vector3(0, 0.9f, 0));
    auto* capsule = part->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetIsTrigger(true);
    return capsule;
  }

  engine::AudioSource* audio = nullptr;
  // Follows the latest RiderPart() call, so pushes to an earlier player must be checked before
  // another one is made.
  RiderProbe* rider = nullptr;
};

// Both paths are four units long, 1+1+1+1 and 1+1+2, so sixteen steps of 0.25 cover one full
// round; the seventeenth leaves room for waypoint 1 to come up again as the last entry.
TEST_F(WaypointPlatformTest, RoundTripsAndLoopsVisitTheWaypointsWithoutPausing) {
  struct Case {
    const char* what;
    int pathMode;
    std::vector<int> visits;
  };
  const Case cases[] = {
      {"back and forth", WaypointPlatform::kBackAndForth, {0, 1, 2, 1, 0, 1}},
      {"loop", WaypointPlatform::kLoop, {0, 1, 2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Four steps a unit at 0.25 a step: the loop's way back from 2 to 0 takes eight.
    WaypointPlatform* platform = Platform({"W0", "W1", "W2"}, c.pathMode);
    EXPECT_EQ(Visits(platform, 17), c.visits);
    EXPECT_EQ(platform->gameObject()->layer(), 28);
    // Box() leaves the waypoints with an enabled collider and no layer set; the start is what has
    // to change both.
    EXPECT_EQ(platform->Waypoints[1]->gameObject()->layer(), 28);
    EXPECT_FALSE(platform->Waypoints[1]->GetComponent<engine::Collider>()->enabled());
    // Removes the platform alone. The waypoints of this case remain, and the next Platform() call
    // hands its lift a parent of its own.
    GameObject::DestroyImmediate(platform->gameObject());
  }
}

TEST_F(WaypointPlatformTest, WaypointsGoByNameWithoutLetterCaseAndTheAutoTargetIsClamped) {
  // Plain character order would put the capitals first, as B, C, a, d, so the mixed case shows
  // that letter case is ignored. Creation order sets the positions: a is second and stands at x =
  // 1.
  WaypointPlatform* platform = Platform({"B", "a", "C", "d"}, WaypointPlatform::kOnRequest);
  std::vector<std::string> names;
  for (const auto& waypoint : platform->Waypoints) names.push_back(waypoint->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "C", "d"}));
  EXPECT_EQ(platform->transform()->position(), Vector3(1, 0, 0)) << "placed at the first waypoint, a";
  // 3 is the last index of four waypoints.
  EXPECT_EQ(platform->AutoTarget, 3);
}

TEST_F(WaypointPlatformTest, MoveModeFiveTravelsItsSpeedEachStep) {
  WaypointPlatform* platform = Platform({"W0", "W1"}, WaypointPlatform::kBackAndForth, 0.1f);
  platform->PhysicsStep();
  EXPECT_NEAR(platform->transform()->position().x, 0.1f, 1e-6f);
  // The speed is a distance per step, not per second: two steps of 0.1 reach 0.2 whatever the step
  // lasts.
  platform->PhysicsStep();
  EXPECT_NEAR(platform->transform()->position().x, 0.2f, 1e-6f);
  EXPECT_NEAR(platform->Speed, 0.1f, 1e-6f);
}

TEST_F(WaypointPlatformTest, RequestsWrapAndAreRefusedOffRequestDuringTheWaitAndWithoutAuthority) {
  WaypointPlatform* platform = Platform({"W0", "W1", "W2"}, WaypointPlatform::kOnRequest);
  // Too large an index goes to the first waypoint and not to the remainder, which for 7 among
  // three would be 1. A negative one goes to the last.
  EXPECT_EQ(platform->GoToWaypoint(7), 0);
  EXPECT_EQ(platform->RequestedWaypoint, 0);
  EXPECT_EQ(platform->GoToWaypoint(-1), 2);
  EXPECT_EQ(platform->RequestedWaypoint, 2);
  EXPECT_EQ(platform->Direction, WaypointPlatform::kForward);

  // Off to 2, through 1, then home again to wait there.
  platform->WaitTime = 5;
  // Two units at 0.25 a step take eight steps, so ten are enough to arrive and come to rest.
  EXPECT_EQ(Visits(platform, 10), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(platform->Moving);
  EXPECT_EQ(Played(), (std::vector<std::string>{"start", "waypoint", "arrive"}));
  // Taken straight after the arrival at 2 although WaitTime is already 5; it is at home that the
  // wait turns requests away.
  platform->GoToWaypoint(0);
  EXPECT_EQ(platform->Direction, WaypointPlatform::kBackward);
  Visits(platform, 10);
  EXPECT_EQ(platform->CurrentWaypoint, 0);
  EXPECT_FALSE(platform->Moving);
  // A refusal returns 0, which is also a valid index, so RequestedWaypoint is checked as well to
  // show that the request was not stored.
  EXPECT_EQ(platform->GoToWaypoint(1), 0) << "waiting at home";
  EXPECT_EQ(platform->RequestedWaypoint, 0);
  Application::StepSeconds(5.1f);
  EXPECT_EQ(platform->GoToWaypoint(1), 1);

  framework::AuthorityFlag::Networked = true;
  framework::AuthorityFlag::SetAuthority(false);
  // Refused for want of authority: the request for 1 accepted just before must survive.
  EXPECT_EQ(platform->GoToWaypoint(2), 0);
  EXPECT_EQ(platform->RequestedWaypoint, 1);
  // Authority is restored before the path mode changes, so the last refusal can only come from the
  // mode.
  framework::AuthorityFlag::Reset();

  platform->PathMode = WaypointPlatform::kLoop;
  EXPECT_EQ(platform->GoToWaypoint(2), 0);
}

TEST_F(WaypointPlatformTest, AfterRestingAwayFromHomeForTheReturnDelayItGoesBack) {
  WaypointPlatform* platform = Platform({"W0", "W1"}, WaypointPlatform::kOnRequest, 0.5f);
  platform->ReturnDelay = 1;
  platform->GoToWaypoint(1);
  // One unit at 0.5 a step takes two steps; the other two find it at rest.
  Visits(platform, 4);
  EXPECT_EQ(platform->CurrentWaypoint, 1);
  EXPECT_FALSE(platform->Moving);
  EXPECT_TRUE(platform->ReturnTimer.Active());
  // No PhysicsStep() is called here, so the running timer alone has to request waypoint 0 and set
  // the platform moving.
  Application::StepSeconds(1.1f);
  EXPECT_EQ(platform->RequestedWaypoint, 0);
  EXPECT_TRUE(platform->Moving);
}

TEST_F(WaypointPlatformTest, APlayerBesideItIsPushedAwayAndOneRidingItIsNot) {
  WaypointPlatform* platform = Platform({"W0", "W1"}, WaypointPlatform::kBackAndForth, 0.1f);
  platform->PhysicsStep();  // under way: Speed 0.1
  // At z = 2 the player is outside the platform, whose half depth is 1, and below its top, so the
  // contact counts as a sideways one.
  engine::Collider* part = RiderPart(30, Vector3(0.1f, -1, 2));
  platform->RiderContact(part);
  // Asserted rather than expected, because the next lines index the first push.
  ASSERT_EQ(rider->pushes.size(), 1u);
  EXPECT_EQ(rider->pushes[0].y, 0);
  EXPECT_GT(rider->pushes[0].z, 0) << "away from the platform";
  EXPECT_NEAR(rider->pushes[0].magnitude(), 0.1f * platform->PushFactor, 1e-3f);
  EXPECT_EQ(platform->Rider.get(), part->transform()->root()->GetComponent<framework::PlayerEventHub>());

  rider->platform = platform->transform();
  platform->RiderContact(part);
  // Cleared so that the height alone accounts for the third contact giving no push.
  rider->platform = nullptr;
  rider->position.y = 0.5f;  // above its top
  platform->RiderContact(part);
  EXPECT_EQ(rider->pushes.size(), 1u);

  // This call points `rider` at a new probe, which is why the push count is checked above it.
  engine::Collider* stranger = RiderPart(0, Vector3(0.1f, -1, 2));
  EXPECT_FALSE(platform->RegisterRider(stranger)) << "not a player layer";
}

TEST_F(WaypointPlatformTest, ARestingPlatformTouchedByAPlayerSetsOffForItsAutoTarget) {
  WaypointPlatform* platform = Platform({"W0", "W1", "W2"}, WaypointPlatform::kOnRequest);
  platform->PhysicsStep();
  // No target is named here: 2, the last of three waypoints, comes from AutoTarget. Layer 23
  // passes as a player layer just as 30 does in the other tests.
  platform->RiderContact(RiderPart(23, Vector3(0, 0.1f, 0)));
  EXPECT_EQ(platform->RequestedWaypoint, 2);
  EXPECT_TRUE(platform->Moving);
}

TEST_F(WaypointPlatformTest, ARiderInsideItsFootprintIsLiftedOntoItUnlessItTilts) {
  WaypointPlatform* platform = Platform({"W0", "W1"}, WaypointPlatform::kOnRequest);
  engine::Collider* part = RiderPart(30, Vector3(0, -0.5f, 0));
  platform->RiderEnter(part);
  // The top is at 0.1, and the rider is set kSnapBelowTop under it with x unchanged.
  EXPECT_NEAR(rider->position.y, 0.1f - WaypointPlatform::kSnapBelowTop, 1e-6f);
  EXPECT_EQ(rider->position.x, 0);

  rider->position = Vector3(0, -0.5f, 0);
  // A spin about x would tip the top surface, so the lift must not happen even though the rider is
  // well inside the footprint.
  platform->SpinSpeed = Vector3(1, 0, 0);
  platform->RiderEnter(part);
  EXPECT_EQ(rider->position.y, -0.5f) << "a tilting platform";
  platform->SpinSpeed = Vector3::zero();
  // The capsule's centre at x = 0.9 is within the half width of 1, but its 0.3 radius reaches 1.2.
  // The spin is back to zero, so the overhang alone must prevent the lift.
  part->transform()->SetPosition(Vector3(0.9f, 0.4f, 0));
  platform->RiderEnter(part);
  EXPECT_EQ(rider->position.y, -0.5f) << "hanging over its edge";
}

TEST_F(WaypointPlatformTest, TheRiderCacheNeverLendsADestroyedCollidersEntryAndForgetsItAtASceneLoad) {
  WaypointPlatform* platform = Platform({"W0", "W1"}, WaypointPlatform::kOnRequest);
  engine::Collider* part = RiderPart(30, Vector3(5, 0, 5));
  ASSERT_TRUE(platform->RegisterRider(part));
  EXPECT_EQ(WaypointPlatform::RiderCacheSize(), 1u);
  GameObject::DestroyImmediate(part->transform()->root()->gameObject());

  // A player part of no player: a new collider must not answer with the destroyed one's hub.
  GameObject* loose = GameObject::Create("Loose");
  // On a player layer but with no hub above it, so a successful registration could only come from
  // an old entry. Memory of a destroyed object may be reused, which makes an address alone a poor
  // key.
  loose->SetLayer(30);
  auto* capsule = loose->AddComponent<engine::CapsuleCollider>();
  EXPECT_FALSE(platform->RegisterRider(capsule));
  EXPECT_EQ(WaypointPlatform::RiderCacheSize(), 1u);

  engine::SceneManager::SetBuildList({gameplay_test::DataDir() / "scenes/empty.json"});
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(0));
  // The cache is static and outlives single platforms, so the scene load has to empty it.
  EXPECT_EQ(WaypointPlatform::RiderCacheSize(), 0u);
}

TEST_F(WaypointPlatformTest, WithoutABodyOrASourceTheStartFailsWithAnError) {
  // The first round lacks both parts and expects the body error; the second has a body and lacks
  // just the audio source.
  for (const char* missing : {WaypointPlatform::kNoBodyError, WaypointPlatform::kNoAudioError}) {
    SCOPED_TRACE(missing);
    GameObject* object = GameObject::Create("Lift");
    object->SetActive(false);
    // Compares the pointers, not the text, which works because the loop holds the very constants
    // it is compared with.
    if (missing != WaypointPlatform::kNoBodyError) object->AddComponent<engine::Rigidbody>();
    auto* platform = object->AddComponent<WaypointPlatform>();
    platform->WaypointParent = GameObject::Create("Waypoints");
    object->SetActive(true);
    log.Clear();
    Application::StepFrames(3);
    EXPECT_TRUE(log.Contains(missing));
    // A completed start moves the platform to layer 28, so layer 0 shows that it ended before
    // that.
    EXPECT_EQ(object->layer(), 0) << "the start stopped there";
  }
}

}  // namespace waypoint_platform_test
