/*
 * Casts two kinds of beam at boxes and reads back what they leave behind: reports, line points,
 * impact marks and particle state. The first fixture keeps one beam and turns it between two
 * boxes, a frame per turn; the second builds a new beam for each strike. Both subscribe to the
 * config before the first frame, so that frame's reports are recorded too.
 */
#include "effects/EffectScene.h"
#include "effects/beams/EffectBeam.h"
#include "effects/beams/EffectGroundBeam.h"
#include "effects/surface/MaterialOnHit.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <string>
#include <vector>

namespace effects_test {

using effects::EffectBeam;
using effects::EffectGroundBeam;
using effects::MaterialOnHit;
using effects::ProjectileEffectConfig;
using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A beam at the origin between two boxes: A straight ahead, B to the right.
class EffectBeamTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    a_ = Box("A", Vector3(0, 0, 5));
    b_ = Box("B", Vector3(5, 0, 0));
    impact_ = Prefab("Scorch");
    auto* mark = impact_->AddComponent<MaterialOnHit>();
    mark->persistent = true;
    mark->effectMaterial = new engine::Material();

    config_ = Effect("Ray");
    config_->flightDistance = 10;
    Listen(config_);
    GameObject* emitter = Child("Emitter", config_->gameObject());
    line_ = emitter->AddComponent<engine::LineRenderer>();
    hit_effect_ = Child("Glow", config_->gameObject());
    sparks_ = hit_effect_->AddComponent<engine::ParticleSystem>();
    beam_ = emitter->AddComponent<EffectBeam>();
    beam_->impactPrefab = impact_;
    beam_->hitEffectObject = hit_effect_;
    beam_->lines = {line_};
    Application::Step();
  }

  // Turns about the vertical axis: 0 looks at A, 90 at B and -90 along -x at nothing. The step is
  // needed for the beam to cast along its new direction.
  void Face(float yaw) {
    beam_->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    Application::Step();
  }

  // Goes from the mark placed under the box to the config on the same object. Gives null for a box
  // without a mark, so the tests ask only about boxes already hit.
  static ProjectileEffectConfig* ImpactOn(GameObject* box) {
    auto* mark = box->GetComponentInChildren<MaterialOnHit>();
    return mark ? mark->GetComponent<ProjectileEffectConfig>() : nullptr;
  }

  GameObject* a_ = nullptr;
  GameObject* b_ = nullptr;
  GameObject* impact_ = nullptr;
  GameObject* hit_effect_ = nullptr;
  ProjectileEffectConfig* config_ = nullptr;
  engine::LineRenderer* line_ = nullptr;
  engine::ParticleSystem* sparks_ = nullptr;
  EffectBeam* beam_ = nullptr;
};

TEST_F(EffectBeamTest, SweepingBackReLightsTheFirstImpactInsteadOfPlacingASecond) {
  Face(0);
  Face(0);
  EXPECT_EQ(reports_, (std::vector<std::string>{"A"}));
  // The line runs from the hit back to the origin.
  EXPECT_EQ(line_->GetPosition(0), Vector3(0, 0, 4.5f));
  EXPECT_EQ(line_->GetPosition(1), Vector3::zero());
  // A's near face is at 5 - 0.5 = 4.5, and the glow sits 0.2 back from it, toward the beam.
  EXPECT_NEAR(hit_effect_->transform()->position().z, 4.5f - 0.2f, 1e-5f);

  Face(90);
  Face(0);
  EXPECT_EQ(reports_, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(a_->GetComponentsInChildren<MaterialOnHit>().size(), 1u);
  EXPECT_TRUE(ImpactOn(a_)->effectActive);
  EXPECT_FALSE(ImpactOn(b_)->effectActive);
  // The beam's current impact is A's old one again, not the one last created on B.
  EXPECT_EQ(beam_->impactConfig(), ImpactOn(a_));
}

TEST_F(EffectBeamTest, AMissStopsTheHitParticlesButKeepsTheImpactLit) {
  Face(0);
  Face(0);
  EXPECT_TRUE(sparks_->isPlaying());
  Face(-90);
  EXPECT_FALSE(sparks_->isPlaying());
  EXPECT_TRUE(ImpactOn(a_)->effectActive);
  EXPECT_EQ(line_->GetPosition(0), Vector3(-10, 0, 0));
  EXPECT_EQ(reports_.size(), 1u);

  // Disabling the beam switches its impact off; re-enabled on the same collider it stays quiet.
  Face(0);
  // The miss did not make the beam forget A: coming back to the same collider is no change, so
  // nothing new is reported.
  EXPECT_EQ(reports_.size(), 1u);
  config_->gameObject()->SetActive(false);
  // Read with no frame in between, so the impact must go dark within SetActive itself.
  EXPECT_FALSE(ImpactOn(a_)->effectActive);
  config_->gameObject()->SetActive(true);
  Run(0.2f);
  EXPECT_EQ(reports_.size(), 1u);
}

class EffectGroundBeamTest : public EffectTest {
 protected:
  // Steps no frame, so a caller can still change the config or the marker before the beam starts.
  // The marker is a root object: destroying the effect leaves it in place, and a second call makes
  // another.
  EffectGroundBeam* Strike(const Vector3& from, bool down) {
    config_ = Effect("Bolt", from);
    config_->flightDistance = 10;
    Listen(config_);
    GameObject* arc = Child("Arc", config_->gameObject());
    line_ = arc->AddComponent<engine::LineRenderer>();
    line_->SetSharedMaterial(new engine::Material());
    marker_ = GameObject::Create("Marker");
    auto* beam = arc->AddComponent<EffectGroundBeam>();
    beam->castDown = down;
    beam->endMarker = marker_;
    return beam;
  }

  ProjectileEffectConfig* config_ = nullptr;
  engine::LineRenderer* line_ = nullptr;
  GameObject* marker_ = nullptr;
};

TEST_F(EffectGroundBeamTest, EachFiringStrikesOnceAndCyclesTheVariant) {
  Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  Strike(Vector3(0, 6, 0), true);
  std::vector<float> variants;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      // The first strike needs a frame to start the beam. Later ones fire within SetActive(true),
      // so the variant can be read without a step.
      config_->gameObject()->SetActive(false);
      config_->gameObject()->SetActive(true);
    } else {
      Application::Step();
    }
    variants.push_back(line_->material()->GetFloat(EffectGroundBeam::kVariantProperty));
  }
  EXPECT_EQ(variants, (std::vector<float>{0, 1, 2, 0}));
  EXPECT_EQ(reports_, (std::vector<std::string>(4, "Ground")));
  EXPECT_EQ(line_->GetPosition(0), Vector3(0, 6, 0));
  EXPECT_EQ(line_->GetPosition(1), Vector3::zero());
  EXPECT_EQ(marker_->transform()->position(), Vector3::zero());
}

TEST_F(EffectGroundBeamTest, AStrikeThatHitsNothingReportsAnEmptyInfo) {
  // Down over empty space: only the start of the line is set.
  Strike(Vector3(0, 6, 0), true);
  Application::Step();
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty"}));
  EXPECT_EQ(line_->GetPosition(0), Vector3(0, 6, 0));
  // (0, 0, 1) is what the second point held before the strike, which shows that it was not
  // written.
  EXPECT_EQ(line_->GetPosition(1), Vector3::forward());

  // Toward the target: the line runs the flight distance, no marker moves.
  reports_.clear();
  GameObject::DestroyImmediate(config_->gameObject());
  Strike(Vector3(0, 6, 0), false);
  config_->useMotionVector = true;
  config_->motionVector = Vector3(3, 0, 4);
  marker_->transform()->SetPosition(Vector3(1, 1, 1));
  Application::Step();
  EXPECT_EQ(reports_, (std::vector<std::string>{"empty"}));
  // (3, 0, 4) has length 5, so its direction is (0.6, 0, 0.8); ten units of it from (0, 6, 0) end
  // at (6, 6, 8).
  EXPECT_EQ(line_->GetPosition(1), Vector3(6, 6, 8));
  EXPECT_EQ(marker_->transform()->position(), Vector3(1, 1, 1));
}

}  // namespace effects_test
