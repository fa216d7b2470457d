/*
 * Drives the overlay that shows damage on screen and reads back what the last GUI pass drew. Hits
 * arrive as records through the hub's HudDamageFlash message: they feed a red flash that fades,
 * and a hit with a source also feeds an arrow that points at it. The hub's Dead state brings up
 * the death image and, when it stops, wipes the flash and the arrows. Three separate textures let
 * the tests tell these drawings apart, and a change shows in them after the next frame step.
 */
#include "gameplay/world/DamageIndicatorOverlay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIRecord.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/damage/DamageRecord.h"
#include "support/EngineTest.h"

#include <cmath>
#include <vector>

namespace damage_indicator_overlay_test {

using engine::Application;
using engine::GameObject;
using engine::GUICall;
using engine::Screen;
using engine::Value;
using engine::Vector3;
using gameplay::DamageIndicatorOverlay;
using gameplay::DamageRecord;

class DamageIndicatorOverlayTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player_ = GameObject::Create("Player");
    // Inactive while it is put together, so the hub and the images are in place when the overlay
    // wakes.
    player_->SetActive(false);
    hub_ = player_->AddComponent<framework::FirstPersonEventHub>();
    overlay_ = player_->AddComponent<DamageIndicatorOverlay>();
    overlay_->FlashImage = flash_ = new engine::Texture2D(4, 4);
    overlay_->ArrowImage = arrow_ = new engine::Texture2D(4, 4);
    overlay_->DeathImage = death_ = new engine::Texture2D(4, 4);
    player_->SetActive(true);
  }

  GameObject* Attacker(const char* name, const Vector3& position) {
    auto* attacker = GameObject::Create(name);
    attacker->transform()->SetPosition(position);
    return attacker;
  }
  // Sends through the hub instead of calling the overlay, so the overlay's link to the hub is
  // tested too. A null source gives a flash without an arrow.
  void Hit(float damage, engine::Transform* source = nullptr, int kind = DamageRecord::kBullet) {
    hub_->HudDamageFlash->Send(Value(DamageRecord(damage, source, kind)));
  }
  // The last GUI pass's drawings of that image.
  static std::vector<const GUICall*> Drawn(const engine::Texture* image) {
    std::vector<const GUICall*> found;
    for (const GUICall* call : engine::GUIRecord::LastPass().OfKind(engine::GUICallKind::DrawTexture))
      if (call->content.image.get() == image) found.push_back(call);
    return found;
  }
  // Degrees the call was turned by on screen, from its GUI matrix.
  static float Turn(const GUICall* call) {
    // The first column of a rotation matrix holds the cosine and sine, so atan2 gives the angle
    // between -180 and 180. A turn of -225 degrees therefore reads as 135.
    return std::atan2(call->matrix(1, 0), call->matrix(0, 0)) * 180 / 3.14159265f;
  }

  GameObject* player_ = nullptr;
  framework::FirstPersonEventHub* hub_ = nullptr;
  DamageIndicatorOverlay* overlay_ = nullptr;
  engine::Texture2D* flash_ = nullptr;
  engine::Texture2D* arrow_ = nullptr;
  engine::Texture2D* death_ = nullptr;
};

TEST_F(DamageIndicatorOverlayTest, TwoHitsOfTwoFlashAtFourFifthsAndFadeUntilTheyAreTooFaintToDraw) {
  Hit(2);
  Hit(2);
  // No frame has run yet, so the two hits have built up to 0.8 without any fading.
  EXPECT_FLOAT_EQ(overlay_->FlashColor.a, 0.8f);
  Application::Step();
  auto flashes = Drawn(flash_);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->rect, engine::Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  // The fade comes before the drawing: after one frame of 1/60 s the alpha is 0.8 × (1 - 0.4 /
  // 60), about 0.795.
  EXPECT_NEAR(flashes[0]->color.a, 0.8f * (1 - engine::Time::deltaTime() * 0.4f), 1e-6f);
  EXPECT_GT(flashes[0]->color.r, 0.8f);  // toward the fade colour's full red

  // 0.8 × (1 − 0.4 / 60)^n falls below 0.01 after 656 frames.
  Application::StepFrames(600);
  // After 601 frames the alpha is about 0.0144, still above the limit of 0.01.
  ASSERT_EQ(Drawn(flash_).size(), 1u);
  EXPECT_GT(Drawn(flash_)[0]->color.a, 0.01f);
  Application::StepFrames(60);
  // After 661 frames it would be about 0.0096. Below the limit the alpha is set to exactly 0 and
  // the drawing stops.
  EXPECT_TRUE(Drawn(flash_).empty());
  EXPECT_EQ(overlay_->FlashColor.a, 0);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DamageIndicatorOverlayTest, NoRecordOrNoDamageClearsTheFlash) {
  // An empty value and a record of zero damage both clear the flash at once, without a fade.
  const Value clears[] = {Value(), Value(DamageRecord(0, nullptr, DamageRecord::kBullet))};
  for (const Value& clear : clears) {
    Hit(3);
    ASSERT_GT(overlay_->FlashColor.a, 0);
    hub_->HudDamageFlash->Send(clear);
    EXPECT_EQ(overlay_->FlashColor.a, 0);
    Application::Step();
    EXPECT_TRUE(Drawn(flash_).empty());
  }
  // The hits here named no source, so there are no entries for arrows.
  EXPECT_TRUE(overlay_->HitEntries.empty());
}

TEST_F(DamageIndicatorOverlayTest, KeepsOneArrowPerAttackerAndDropsThoseGoneAtOnce) {
  GameObject* left = Attacker("Left", Vector3(-5, 0, 0));
  GameObject* right = Attacker("Right", Vector3(5, 0, 0));
  Hit(1, left->transform());
  Application::StepSeconds(0.5f);
  Hit(1, left->transform());  // refreshes its arrow
  Hit(1, right->transform());
  // Three hits but two attackers: the second hit from the left reuses the entry already there.
  ASSERT_EQ(overlay_->HitEntries.size(), 2u);
  Application::Step();
  EXPECT_EQ(Drawn(arrow_).size(), 2u);

  GameObject::Destroy(right);
  Application::StepFrames(2);
  // The right arrow had well over a second of its 1.5 left, so it is the loss of the attacker that
  // removes it.
  ASSERT_EQ(Drawn(arrow_).size(), 1u);
  // A player looking along +z sees the left attacker at −90°, turned by the bias of −135°.
  EXPECT_NEAR(Turn(Drawn(arrow_)[0]), engine::Mathf::DeltaAngle(0, -90 - 135), 0.01f);
  // An inactive attacker counts as gone too, although the object still exists.
  left->SetActive(false);
  Application::Step();
  EXPECT_TRUE(Drawn(arrow_).empty());
  EXPECT_TRUE(overlay_->HitEntries.empty());
}

TEST_F(DamageIndicatorOverlayTest, ArrowsFadeOverTheirLifetimeAndPopForAnEighthOfASecondAfterAnyHit) {
  overlay_->ArrowAngleBias = 0;  // an attacker straight ahead then draws the arrow unturned
  GameObject* ahead = Attacker("Ahead", Vector3(0, 0, 5));
  Hit(1, ahead->transform());
  const float hit = engine::Time::time();
  const float base = static_cast<float>(Screen::width()) * overlay_->ArrowSize;
  // At the moment of the hit the arrow is larger by a hundredth of the screen width, and this
  // extra shrinks to nothing in 0.125 s.
  const float pop = static_cast<float>(Screen::width() / 100);
  struct Sample {
    float after;  // seconds after the hit
    float alpha;
    float size;
  };
  // At 0.05 s the alpha is 1 - 0.05 / 1.5 = 0.967 and 0.6 of the pop is left; at 0.75 s half the
  // lifetime is gone and the pop is over.
  const Sample samples[] = {{0.05f, 1 - 0.05f / 1.5f, base + pop * (0.125f - 0.05f) / 0.125f},
                            {0.75f, 0.5f, base},
                            {1.4f, 1 - 1.4f / 1.5f, base}};
  // The loop only steps time forward, so the samples must stay in ascending order.
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.after);
    while (engine::Time::time() - hit < s.after - 1e-4f) Application::Step();
    // Whole frames can overshoot a sample by up to 1/60 s, so the exact alpha is worked out from
    // the time really reached. The table's figures get a wider margin, as one frame shifts the
    // alpha by about 0.011 and the pop by about 0.13 of itself.
    const float after = engine::Time::time() - hit;
    auto arrows = Drawn(arrow_);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0]->color.a, 1 - after / 1.5f, 1e-4f);
    EXPECT_NEAR(arrows[0]->color.a, s.alpha, 0.02f);
    EXPECT_NEAR(arrows[0]->rect.width, s.size, pop * 0.15f);
    EXPECT_NEAR(arrows[0]->rect.x, static_cast<float>(Screen::width()) / 2, 1e-3f);
    EXPECT_NEAR(Turn(arrows[0]), 0, 1e-3f);
  }
  // 1.4 + 0.2 s is past the lifetime of 1.5 s, so both the drawing and the entry are gone.
  Application::StepSeconds(0.2f);
  EXPECT_TRUE(Drawn(arrow_).empty());
  EXPECT_TRUE(overlay_->HitEntries.empty());
}

TEST_F(DamageIndicatorOverlayTest, AHitTheyDealtThemselvesPointsTheArrowAQuarterTurnFurther) {
  Hit(1, player_->transform());
  Application::Step();
  ASSERT_EQ(Drawn(arrow_).size(), 1u);
  EXPECT_NEAR(Turn(Drawn(arrow_)[0]), -135 + 90, 0.01f);
}

TEST_F(DamageIndicatorOverlayTest, DeathShowsTheOverlayUnlessItWasAFallAndTheStopClearsEverything) {
  struct Case {
    int kind;
    bool overlay;
  };
  const Case cases[] = {{DamageRecord::kBullet, true}, {DamageRecord::kFall, false}, {DamageRecord::kArea, true}};
  // A fixed seed gives the engine's random numbers the same series on each run.
  engine::Random::InitState(7);
  GameObject* attacker = Attacker("Attacker", Vector3(0, 0, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The kind of the hit before the death decides: a fall leaves the image out, a bullet or an
    // area hit brings it up.
    Hit(5, attacker->transform(), c.kind);
    ASSERT_TRUE(hub_->Dead->TryBegin());
    Application::Step();
    auto deaths = Drawn(death_);
    ASSERT_EQ(deaths.size(), c.overlay ? 1u : 0u);
    if (c.overlay) {
      const engine::Color tint = deaths[0]->color;
      // The tint is a shade of grey at full opacity, with equal channels from 0.2 to 1.
      EXPECT_TRUE(tint.r >= 0.2f && tint.r <= 1 && tint.r == tint.g && tint.g == tint.b && tint.a == 1) << tint.r;
      // The image overhangs the screen by a fraction of its width, whichever way it was mirrored.
      const engine::Rect rect = overlay_->DeathRect;
      // Mirroring can make the width or height negative, hence the absolute values. On a screen
      // 640 wide the width lies above 640 and at most at 800, and the height exceeds the screen's
      // by the same number of pixels.
      EXPECT_GT(std::fabs(rect.width), static_cast<float>(Screen::width()));
      EXPECT_LE(std::fabs(rect.width), static_cast<float>(Screen::width() + Screen::width() / 4));
      EXPECT_FLOAT_EQ(std::fabs(rect.height) - static_cast<float>(Screen::height()),
                      std::fabs(rect.width) - static_cast<float>(Screen::width()));
    }
    // A death lasts longer than an arrow, so the stop's clearing of the arrows' times to 0 shows:
    // a last blow just before the respawn leaves an arrow and a flash that the stop takes away.
    Application::StepSeconds(2);
    Hit(1, attacker->transform());
    Application::Step();
    ASSERT_EQ(Drawn(arrow_).size(), 1u);
    hub_->Dead->End();
    // The flash is cleared inside End, before a frame runs, while the drawings disappear with the
    // next pass. Ending the death also lets TryBegin succeed for the next case.
    EXPECT_EQ(overlay_->FlashColor.a, 0);
    Application::Step();
    EXPECT_TRUE(Drawn(death_).empty());
    EXPECT_TRUE(Drawn(arrow_).empty());
    EXPECT_TRUE(Drawn(flash_).empty());
  }
}

}  // namespace damage_indicator_overlay_test
