/*
 * Flies effects through a small scene in fixed frames and checks where they stand, what they
 * report and when. A helper builds the effect root with a mover on a child object, applies the
 * settings, subscribes to the reports and steps the frame that starts the mover. The mover then
 * moves the root, so the tests read the config's position, except where the wobble is put on the
 * mover's own object.
 */
#include "effects/EffectScene.h"
#include "effects/movers/EffectGroundMover.h"
#include "effects/movers/EffectProjectileMover.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace effects_test {

using effects::EffectGroundMover;
using effects::EffectProjectileMover;
using effects::ProjectileEffectConfig;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

// A projectile at the origin flying along +z, a wall whose face is at z = 4.5 and a target beside it.
class EffectMoverTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    wall_ = Box("Wall", Vector3(0, 0, 5));
    target_ = Box("Target", Vector3(10, 0, 0));
  }

  // The settings go in before the step, so that the frame that starts the mover sees them.
  // configure runs after the defaults set here and can override them; the default speed of 10
  // gives 0.5 units per frame.
  EffectProjectileMover* Fly(const std::function<void(ProjectileEffectConfig&, EffectProjectileMover&)>& configure,
                             const Vector3& from = Vector3::zero()) {
    config_ = Effect("Bolt", from);
    config_->useMotionVector = true;
    config_->speed = 10;
    auto* mover = Child("Mover", config_->gameObject())->AddComponent<EffectProjectileMover>();
    configure(*config_, *mover);
    Listen(config_);
    Application::Step();
    return mover;
  }

  Vector3 Position() const { return config_->transform()->position(); }

  GameObject* wall_ = nullptr;
  GameObject* target_ = nullptr;
  ProjectileEffectConfig* config_ = nullptr;
};

TEST_F(EffectMoverTest, AClearFlightReportsEmptyAtItsEndAndFliesAgainFromThereWhenReused) {
  Fly([](ProjectileEffectConfig& c, EffectProjectileMover&) {
    c.motionVector = Vector3(0, 1, 0);
    c.flightDistance = 2;
    c.afterCollision = 0;
    c.deactivateDelay = 0.5f;
  });
  // The first frame after the start stands still.
  EXPECT_EQ(Position(), Vector3::zero());
  Application::Step();
  EXPECT_EQ(Position(), Vector3(0, 0.5f, 0));
  // Three more frames of 0.5 reach the range of 2. The report comes one frame after the arrival,
  // not with it.
  Run(0.15f);
  EXPECT_EQ(Position(), Vector3(0, 2, 0));
  EXPECT_TRUE(reports_.empty());
  Application::Step();
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty"}));
  Run(0.5f);
  EXPECT_FALSE(config_->gameObject()->activeSelf());

  config_->gameObject()->SetActive(true);
  Application::Step();
  EXPECT_EQ(Position(), Vector3(0, 2, 0));
  Application::Step();
  EXPECT_EQ(Position(), Vector3(0, 2.5f, 0));
  // From 2.5, three frames reach the new end at 4, the next one reports and one is spare.
  Run(0.25f);
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty", "empty"}));
}

TEST_F(EffectMoverTest, AFastProjectileStopsItsColliderRadiusShortOfTheWall) {
  // At this speed a frame covers 5 units, enough to end inside the wall, which spans 4.5 to 5.5,
  // if nothing were checked along the way.
  Fly([](ProjectileEffectConfig& c, EffectProjectileMover&) { c.speed = 100; });
  Application::Step();
  EXPECT_EQ(reports_, (std::vector<std::string>{"Wall"}));
  EXPECT_NEAR(Position().z, 4.5f - 0.2f, 1e-5f);
  Run(0.5f);
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(EffectMoverTest, ArrivingAtAWallReportsTwiceInOneFrame) {
  // The destination lies inside the collider radius and the ray still reaches the wall.
  Fly([](ProjectileEffectConfig& c, EffectProjectileMover&) { c.flightDistance = 0.15f; }, Vector3(0, 0, 4.25f));
  Application::Step();
  // The flight ends at 4.25 + 0.15 = 4.4, just 0.1 short of the wall's face. The order counts: the
  // end of the flight is reported before the wall.
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty", "Wall"}));
}

TEST_F(EffectMoverTest, WobbleAxesDecideWhatWobbles) {
  auto wobbly = [](int axes, bool own) {
    // Captures by value, because the returned function runs after wobbly has ended and its
    // parameters are gone.
    return [axes, own](ProjectileEffectConfig& c, EffectProjectileMover& m) {
      c.motionVector = Vector3(0, 1, 0);
      c.speed = 1;
      m.wobbleAmplitude = 5;
      m.wobbleFrequency = 3;
      m.wobbleFrequencySpread = 1;
      m.wobbleAxes = axes;
      m.wobbleOwnTransform = own;
    };
  };
  EffectProjectileMover* straight = Fly(wobbly(EffectProjectileMover::kNoWobble, false));
  Run(1);
  // Compared with exact zero: the amplitude and frequency are set, but must add nothing when no
  // axis is chosen.
  EXPECT_EQ(Position().x, 0);
  EXPECT_EQ(Position().z, 0);
  EXPECT_GT(Position().y, 0.9f);
  GameObject::DestroyImmediate(straight->transform()->parent()->gameObject());

  // On the own transform, the effect flies straight and only the mover's object wobbles.
  EffectProjectileMover* local = Fly(wobbly(EffectProjectileMover::kWobbleXZ, true));
  Run(1);
  EXPECT_EQ(Position().x, 0);
  EXPECT_EQ(Position().z, 0);
  EXPECT_NE(local->transform()->localPosition(), Vector3::zero());
  GameObject::DestroyImmediate(local->transform()->parent()->gameObject());

  Fly(wobbly(EffectProjectileMover::kWobbleXZ, false));
  Run(1);
  EXPECT_NE(Position().x, 0);
}

TEST_F(EffectMoverTest, AnAreaRadiusAboveTheEpsilonSpreadsEachFlightOverADiscAroundTheTarget) {
  auto at_target = [this](float radius) {
    return [this, radius](ProjectileEffectConfig& c, EffectProjectileMover&) {
      c.useMotionVector = false;
      c.target = target_;
      c.aoeRadius = radius;
    };
  };
  EffectProjectileMover* exact = Fly(at_target(0.001f));
  EXPECT_EQ(exact->aoeOffset(), Vector3::zero());
  // The destination is not the target itself: the flight would go on along +x to 20, past the
  // target at 10.
  EXPECT_EQ(exact->destination(), Vector3(20, 0, 0));
  // The target's collider gives the predicted impact on its near face.
  EXPECT_NEAR(exact->hit().point().x, 9.5f, 1e-5f);
  GameObject::DestroyImmediate(config_->gameObject());

  EffectProjectileMover* spread = Fly(at_target(2));
  std::vector<Vector3> offsets;
  for (int i = 0; i < 3; ++i) {
    const Vector3 offset = spread->aoeOffset();
    EXPECT_EQ(offset.y, 0);
    EXPECT_LE(offset.magnitude(), 2);
    offsets.push_back(offset);
    // Switching off and on starts a new flight with a new offset and needs no frame, so the
    // current offset is stored first.
    config_->gameObject()->SetActive(false);
    config_->gameObject()->SetActive(true);
  }
  EXPECT_NE(offsets[0], offsets[1]);
  EXPECT_NE(offsets[1], offsets[2]);
}

TEST_F(EffectMoverTest, AMissingTargetLeavesTheMoverIdle) {
  // No target is set, and the motion vector that Fly switched on is off again, so there is no
  // direction to fly in. That is logged, but not as an error.
  Fly([](ProjectileEffectConfig& c, EffectProjectileMover&) { c.useMotionVector = false; });
  Run(1);
  EXPECT_EQ(Position(), Vector3::zero());
  EXPECT_TRUE(log.Contains(ProjectileEffectConfig::kMissingTarget));
  EXPECT_EQ(log.ErrorCount(), 0);
}

class EffectGroundMoverTest : public EffectTest {
 protected:
  EffectGroundMover* Slide(const Vector3& from, float speed) {
    config_ = Effect("Wave", from);
    config_->target = Box("Target", Vector3(0, 5, 10));
    config_->speed = speed;
    config_->flightDistance = 5;
    Listen(config_);
    auto* mover = Child("Mover", config_->gameObject())->AddComponent<EffectGroundMover>();
    Application::Step();
    return mover;
  }

  ProjectileEffectConfig* config_ = nullptr;
};

TEST_F(EffectGroundMoverTest, ItSlidesOnTheGroundToItsDestinationAndReports) {
  Box("Ground", Vector3(0, -0.5f, 0), Vector3(50, 1, 50));
  Slide(Vector3(0, 3, 0), 20);
  EXPECT_NEAR(config_->transform()->position().y, 0, 1e-5f);
  // Ten frames of one unit each are more than the five units of flight. Along (0, 2, 10), whose
  // length is about 10.2, those five advance z by about 4.9.
  Run(0.5f);
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty"}));
  // Aimed from where it stood before the snap: (0, 3, 0) toward (0, 5, 10), five units on.
  EXPECT_NEAR(config_->transform()->position().z, 50 / std::sqrt(104.0f), 1e-4f);
}

TEST_F(EffectGroundMoverTest, GroundOutOfTheRaysReachLeavesItWhereItIs) {
  // The ground's top is above the ray's start at height 0.5.
  Box("Ledge", Vector3(0, 0.5f, 0), Vector3(50, 1, 50));
  // Speed 0 rules out sliding, so only a snap to the ground could change the position.
  Slide(Vector3(0, 3, 0), 0);
  const Vector3 before = config_->transform()->position();
  Run(0.5f);
  EXPECT_EQ(config_->transform()->position(), before);
}

}  // namespace effects_test
