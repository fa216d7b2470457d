// The controls fader and the HUD sway: group visibility by the player's state, fades held over a
// weapon switch and restarted by a flip, and the sway's spring back, swell and rest captures.

#include "touch_hud/TouchControlsFader.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UISprite.h"
#include "framework/TimeScaleControl.h"
#include "touch_hud/HudRig.h"
#include "touch_hud/HudSway.h"
#include "touch_hud/TouchRig.h"
#include "touch_hud/UiToolkitAdapters.h"

#include <gtest/gtest.h>

#include <array>

namespace touch_controls_fader_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::TouchControlsFader;

class FaderTest : public touch_rig::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    probe = hub->gameObject()->AddComponent<hud_rig::PlayerProbe>();
  }
  template <typename F = TouchControlsFader>
  F* Fader(bool renderers = true) {
    auto* fader = ui->AddComponent<F>();
    const char* names[] = {"Weapon", "Always", "MagazineA", "MagazineB", "Ground"};
    for (int i = 0; i < 5; ++i) {
      groups[i] = Box(names[i], Vector2(-1 + 0.4f * i, 0.8f), Vector2(0.1f, 0.1f));
      if (renderers) {
        groups[i]->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
      } else {
        groups[i]->AddComponent<engine::UISprite>();
      }
    }
    fader->weaponGroup = groups[0];
    fader->alwaysGroup = groups[1];
    fader->magazineGroupA = groups[2];
    fader->magazineGroupB = groups[3];
    fader->notClimbingGroup = groups[4];
    return fader;
  }
  float Alpha(int group) const {
    if (auto* sprite = groups[group]->GetComponent<engine::UISprite>()) return sprite->color().a;
    return groups[group]->GetComponent<engine::Renderer>()->material()->color().a;
  }
  std::array<float, 5> Alphas() const { return {Alpha(0), Alpha(1), Alpha(2), Alpha(3), Alpha(4)}; }
  void Carry(bool carrying) {
    probe->interactable = carrying ? engine::Value(engine::Ref<engine::Object>(
                                         GameObject::Create("Crate")->AddComponent<hud_rig::GrabInteractable>()))
                                   : engine::Value();
  }

  hud_rig::PlayerProbe* probe = nullptr;
  std::array<GameObject*, 5> groups{};
};

TEST_F(FaderTest, GroupsFollowClimbingCarryingAndTheWeaponsMagazine) {
  Fader();
  Activate();
  EXPECT_EQ(Alphas(), (std::array<float, 5>{0, 1, 0, 0, 1})) << "the starting visibility";
  struct Case {
    const char* what;
    bool climbing, carrying, wielded;
    int index, capacity;
    std::array<float, 5> shown;
  };
  const Case cases[] = {
      {"climbing", true, false, true, 1, 30, {0, 1, 0, 0, 0}},
      {"carrying without a weapon", false, true, false, 0, 0, {1, 1, 0, 0, 1}},
      {"carrying with a weapon", false, true, true, 1, 30, {1, 1, 0, 0, 1}},
      {"a weapon without a magazine", false, false, true, 1, 0, {1, 1, 0, 0, 1}},
      {"a weapon with a magazine", false, false, true, 2, 30, {1, 1, 1, 1, 1}},
      {"no weapon", false, false, false, 0, 30, {0, 1, 0, 0, 1}},
      {"no weapon index but wielded", false, false, true, 0, 0, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    hub->Climb->SetRunning(c.climbing);
    Carry(c.carrying);
    probe->wielded = c.wielded;
    probe->weaponIndex = c.index;
    probe->capacity = c.capacity;
    Step(30);
    EXPECT_EQ(Alphas(), c.shown) << c.what;
  }
}

TEST_F(FaderTest, AWeaponSwitchHoldsTheGroupsAndAFlipMidFadeRestartsFromTheAlphaReached) {
  TouchControlsFader* fader = Fader();
  Activate();
  probe->wielded = true;
  Step(7);
  const float reached = Alpha(0);
  EXPECT_GT(reached, 0.2f);
  EXPECT_LT(reached, 0.6f);

  hub->SetWeapon->SetRunning(true);
  probe->wielded = false;
  Step(10);
  EXPECT_EQ(Alpha(0), 1) << "the running fade-in went on to its end";
  hub->SetWeapon->SetRunning(false);

  probe->wielded = true;
  Step(3);
  probe->wielded = false;
  Step();
  auto job = fader->Entries()[0]->handle->job.lock();
  EXPECT_EQ(job->toColor.a, 0);
  EXPECT_EQ(job->fromColor.a, 1);
  EXPECT_EQ(job->duration, fader->fadeTime);
  Step(20);
  EXPECT_EQ(Alpha(0), 0);
}

TEST_F(FaderTest, TheToolkitFaderFadesWidgets) {
  Fader<touch_hud::UiToolkitControlsFader>(false);
  Activate();
  EXPECT_EQ(Alphas(), (std::array<float, 5>{0, 1, 0, 0, 1}));
  probe->wielded = true;
  probe->weaponIndex = 1;
  probe->capacity = 8;
  Step(30);
  EXPECT_EQ(Alphas(), (std::array<float, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(log.ErrorCount(), 0);
}

class SwayTest : public FaderTest {
 protected:
  touch_hud::HudSway* Sway(int transforms = 1) {
    auto* sway = ui->AddComponent<touch_hud::HudSway>();
    for (int i = 0; i < transforms; ++i)
      sway->swayTransforms.emplace_back(Box("Panel", Vector2(0.5f, 0.5f), Vector2(0.1f, 0.1f))->transform());
    return sway;
  }
};

TEST_F(SwayTest, WithoutInputTheTransformsSpringBackToTheirRestPose) {
  touch_hud::HudSway* sway = Sway();
  Activate();
  engine::Transform* panel = sway->swayTransforms[0].get();
  const Vector3 rest = panel->localPosition();
  panel->SetLocalPosition(rest + Vector3(0.3f, 0, 0));
  panel->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
  Step();
  // Lerp toward rest at dt × returnSpeed = 1/6 a frame.
  EXPECT_NEAR(panel->localPosition().x, rest.x + 0.3f * 5 / 6 * 5 / 6, 1e-4f);
  EXPECT_NEAR(panel->localScale().x, 1 + 0.5f * 5 / 6, 1e-4f);
  Step(120);
  EXPECT_NEAR((panel->localPosition() - rest).magnitude(), 0, 1e-4f);
  EXPECT_NEAR(panel->localScale().x, 1, 1e-4f);
}

TEST_F(SwayTest, RunningSwellsWalkingForwardLessAndBackwardShrinks) {
  touch_hud::HudSway* sway = Sway();
  Activate();
  engine::Transform* panel = sway->swayTransforms[0].get();
  struct Case {
    bool running;
    float forward;
  };
  std::vector<float> scales;
  for (const Case& c : {Case{true, 0}, Case{false, 1}, Case{false, -1}}) {
    hub->Run->SetRunning(c.running);
    probe->move = Vector2(0, c.forward);
    Step(60);
    scales.push_back(panel->localScale().x);
  }
  EXPECT_GT(scales[0], scales[1]);
  EXPECT_GT(scales[1], 1.0f);
  EXPECT_LT(scales[2], 1.0f);
}

TEST_F(SwayTest, NothingMovesWhilePausedAndARefreshCapturesTheDisplacedPose) {
  touch_hud::HudSway* sway = Sway();
  Activate();
  engine::Transform* panel = sway->swayTransforms[0].get();
  const Vector3 displaced = panel->localPosition() + Vector3(0.2f, 0.1f, 0);
  panel->SetLocalPosition(displaced);
  framework::TimeScaleControl::SetPaused(true);
  Step(10);
  EXPECT_EQ(panel->localPosition(), displaced);
  framework::TimeScaleControl::SetPaused(false);
  root->Refresh();
  EXPECT_EQ(sway->RestPositions()[0], displaced);
  Step(30);
  EXPECT_NEAR((panel->localPosition() - displaced).magnitude(), 0, 1e-4f);
}

TEST_F(SwayTest, ATransformAddedAfterTheCaptureWaitsForTheNextOne) {
  touch_hud::HudSway* sway = Sway();
  Activate();
  engine::Transform* late = Box("Late", Vector2(-0.5f, 0.5f), Vector2(0.1f, 0.1f))->transform();
  sway->swayTransforms.emplace_back(late);
  late->SetLocalScale(Vector3(2, 2, 2));
  Step(10);
  EXPECT_EQ(late->localScale(), Vector3(2, 2, 2));
  root->Refresh();
  EXPECT_EQ(sway->RestPositions().size(), 2u);
}

}  // namespace touch_controls_fader_test
