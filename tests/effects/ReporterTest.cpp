/*
 * Checks the small components that hang on an effect and react to its config: each test adds one
 * or two to the fixture's child object, steps so that they start, then reports a collision or
 * switches the effect off and on. Results are read from transforms, active flags, attached objects
 * or the animator's speed. SetUp subscribes to the config before a test adds its component, so
 * reports made during the first frame are recorded as well. Time advances in frames of 0.05 s,
 * from which the expected angles follow.
 */
#include "effects/EffectScene.h"
#include "effects/reporters/AnimatorSpeeds.h"
#include "effects/reporters/AreaDamageAttacher.h"
#include "effects/reporters/CollisionActivatedEffect.h"
#include "effects/reporters/CollisionReporters.h"
#include "effects/reporters/DeactivationPositionReset.h"
#include "effects/reporters/EffectHitPointPlacer.h"
#include "effects/reporters/EffectSpinner.h"
#include "effects/surface/MaterialOnHit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace effects_test {

using namespace effects;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

class ReporterTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    config_ = Effect("Blast");
    Listen(config_);
    part_ = Child("Part", config_->gameObject());
  }

  // A report carrying a hit on the wall, as a mover would make it.
  EffectCollisionInfo HitOnWall(GameObject* wall, const Vector3& from) {
    // The ray runs from the given point towards the wall's centre, so that point must not be the
    // centre itself. The result of the cast is not examined here: the caller has to place the wall
    // where the ray meets it.
    EffectCollisionInfo info;
    engine::Physics::Raycast(from, (wall->transform()->position() - from).normalized(), info.hit);
    return info;
  }

  ProjectileEffectConfig* config_ = nullptr;
  GameObject* part_ = nullptr;
};

TEST_F(ReporterTest, ReportersRunTheSequenceAtStartAndAtEveryActivation) {
  part_->AddComponent<CollisionReporterOnStart>();
  Child("Again", config_->gameObject())->AddComponent<CollisionReporterOnEnable>();
  Application::Step();
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty", "empty"}));
  // Starting happens once in a component's life, enabling at each activation, so the second
  // activation adds one report and not two.
  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  Application::Step();
  EXPECT_EQ(reports_.size(), 3u);
}

TEST_F(ReporterTest, ACollisionActivatedPartComesOnAfterItsDelayAndIsOffAgainWhenReused) {
  auto* part = part_->AddComponent<CollisionActivatedEffect>();
  part->activateOnCollision = true;
  part->switchDelay = 0.5f;
  Application::Step();
  EXPECT_FALSE(part_->activeSelf());
  config_->OnCollision({});
  // The part's own object is inactive for the whole delay, so the countdown must not depend on
  // that object being active. It is still off at 0.45 s and on at 0.55 s.
  Run(0.45f);
  EXPECT_FALSE(part_->activeSelf());
  Run(0.1f);
  EXPECT_TRUE(part_->activeSelf());
  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  EXPECT_FALSE(part_->activeSelf());
}

TEST_F(ReporterTest, AnAreaOfRadiusZeroStillMarksTheColliderItStandsIn) {
  // The crate spans -1 to 1 on each axis and so encloses the part at the origin; the other box, 10
  // units away, is out of reach. The radius is left at its default.
  GameObject* crate = Box("Crate", Vector3::zero(), Vector3(2, 2, 2));
  Box("FarCrate", Vector3(10, 0, 0));
  GameObject* mark = Prefab("Mark");
  mark->AddComponent<MaterialOnHit>()->effectMaterial = new engine::Material();
  auto* area = part_->AddComponent<AreaDamageAttacher>();
  area->config = config_;
  area->effectPrefab = mark;
  Application::Step();
  config_->OnCollision({});
  // The mark is attached below the object it hits, so counting its component among the children
  // tells which crate was marked.
  EXPECT_EQ(crate->GetComponentsInChildren<MaterialOnHit>().size(), 1u);
  EXPECT_EQ(GameObject::Find("FarCrate")->GetComponentsInChildren<MaterialOnHit>().size(), 0u);
}

TEST_F(ReporterTest, SpinnersTurnForTheirRunTimeOrForEver) {
  struct Case {
    float runTime;
    float rampUpTime;
    float afterTwoSeconds;  // degrees about z
  };
  // 90 degrees a second, 4.5 a frame; the first frame turns too, the one that reaches the run time
  // does not. A ramp of 0.5 s climbs 9 degrees a second each frame.
  for (const Case& c : {Case{0, 0, 4.5f * 41}, Case{1, 0, 4.5f * 19}, Case{1, 0.5f, 24.75f + 4.5f * 9}}) {
    // The sums 0, 1 and 1.5 differ, which is enough to name the failing case.
    SCOPED_TRACE(c.runTime + c.rampUpTime);
    GameObject* wheel = Child("Wheel", config_->gameObject());
    auto* spinner = wheel->AddComponent<EffectSpinner>();
    spinner->speed = 90;
    spinner->runTime = c.runTime;
    spinner->rampUpTime = c.rampUpTime;
    Application::Step();
    Run(2);
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, c.afterTwoSeconds, 0.5f);
    GameObject::DestroyImmediate(wheel);
  }

  // A collision turns it for one more run, at full speed at once.
  GameObject* wheel = Child("Wheel", config_->gameObject());
  auto* spinner = wheel->AddComponent<EffectSpinner>();
  spinner->speed = 90;
  spinner->rampUpTime = 0.5f;
  spinner->restartOnCollision = true;
  spinner->config = config_;
  Run(2);
  const float stopped = wheel->transform()->localEulerAngles().z;
  config_->OnCollision({});
  // Ten frames at full speed are 45 degrees; with the ramp they would be 24.75. The following
  // second shows that the run ends again after 19 turning frames, 85.5 degrees in all.
  Run(0.5f);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, stopped + 45, 0.5f);
  Run(1);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, stopped + 90 * 0.95f, 0.5f);
}

TEST_F(ReporterTest, AHitPointPlacerStandsItsOffsetBeforeTheHitAndAtTheOriginWhenOff) {
  GameObject* wall = Box("Wall", Vector3(0, 0, 5));
  auto* placer = part_->AddComponent<EffectHitPointPlacer>();
  placer->backOffset = 0.1f;
  Application::Step();
  // The near face of the wall is at z 4.5, and the offset of 0.1 back towards the start of the ray
  // gives 4.4.
  config_->OnCollision(HitOnWall(wall, Vector3::zero()));
  EXPECT_EQ(part_->transform()->position(), Vector3(0, 0, 4.4f));
  config_->gameObject()->SetActive(false);
  EXPECT_EQ(part_->transform()->position(), Vector3::zero());
}

TEST_F(ReporterTest, DeactivationBringsThePartBackToItsParentsOrigin) {
  part_->transform()->SetLocalPosition(Vector3(1, 2, 3));
  part_->AddComponent<DeactivationPositionReset>()->config = config_;
  Application::Step();
  // No frame passes before the checks: the part is moved and the effect switched off within this
  // call.
  config_->Deactivate();
  EXPECT_EQ(part_->transform()->localPosition(), Vector3::zero());
  EXPECT_FALSE(config_->gameObject()->activeSelf());
}

TEST_F(ReporterTest, AnimatorSpeedsFollowTheCurveClampedAndFreezeAtACollision) {
  auto* animator = config_->gameObject()->AddComponent<engine::Animator>();
  auto* curve = part_->AddComponent<AnimatorSpeedCurve>();
  // A constant 2 lies above the highest speed let through, so the animator gets 1.
  curve->speedCurve = engine::AnimationCurve::Constant(0, 1, 2);
  Application::Step();
  EXPECT_EQ(curve->animator(), animator);
  EXPECT_FLOAT_EQ(animator->speed(), 1);
  // Removed so that the curve no longer writes the speed that the fader is about to work with.
  GameObject::DestroyImmediate(curve);

  // Set before the fader's first frame, since this is the speed it has to bring back when the
  // effect is activated again after the freeze.
  animator->SetSpeed(0.75f);
  auto* fader = part_->AddComponent<AnimatorSpeedFader>();
  fader->animator = animator;
  Application::Step();
  config_->OnCollision({});
  EXPECT_FLOAT_EQ(animator->speed(), 0);
  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(animator->speed(), 0.75f);
}

}  // namespace effects_test
