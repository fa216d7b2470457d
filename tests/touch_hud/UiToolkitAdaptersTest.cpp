// The toolkit adapters not covered beside their bases: widget tweens and the toolkit stick.

#include "touch_hud/UiToolkitAdapters.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "touch_hud/TouchRig.h"

#include <gtest/gtest.h>

namespace ui_toolkit_adapters_test {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::UiWidgetTween;

// One step below UISprite, which is close enough to be tweened.
class IconSprite : public engine::UISprite {
  LANTERN_OBJECT(IconSprite, engine::UISprite)
};
LANTERN_REGISTER(IconSprite) {}
// One step below UILabel and so two below UIWidget, which is too far to be tweened.
class TitleLabel : public engine::UILabel {
  LANTERN_OBJECT(TitleLabel, engine::UILabel)
};
LANTERN_REGISTER(TitleLabel) {}

class WidgetTweenTest : public lantern_test::EngineTest {
 protected:
  // Starts grey with alpha 0, so a tween that runs is told from a refused one by alpha alone.
  template <typename W>
  W* Widget() {
    auto* widget = GameObject::Create("Widget")->AddComponent<W>();
    widget->SetColor(Color(0.5f, 0.5f, 0.5f, 0));
    return widget;
  }
};

TEST_F(WidgetTweenTest, OnlyDirectSubclassesOfTheWidgetOrTheSpriteAreTweened) {
  struct Case {
    engine::UIWidget* widget;
    bool tweened;
  };
  // UILabel and UISprite derive directly from the widget, and IconSprite directly from the sprite.
  // The widget class itself and a subclass of the label are refused.
  for (const Case& c : {Case{Widget<engine::UILabel>(), true}, Case{Widget<engine::UISprite>(), true},
                        Case{Widget<IconSprite>(), true}, Case{Widget<engine::UIWidget>(), false},
                        Case{Widget<TitleLabel>(), false}}) {
    // Given a number instead of a colour, the tween changes only alpha and red, green and blue
    // stay 0.5. The 20 frames outlast the 0.25 s, which is 15 frames.
    UiWidgetTween::ColorTo(c.widget, 1.0f, 0.25f);
    engine::Application::StepFrames(20);
    EXPECT_EQ(c.widget->color(), c.tweened ? Color(0.5f, 0.5f, 0.5f, 1) : Color(0.5f, 0.5f, 0.5f, 0))
        << c.widget->GetType().Name();
  }
  EXPECT_EQ(log.lines().size(), 0u) << "refused without a word";
}

TEST_F(WidgetTweenTest, AWidgetFadeWithoutAHandleRunsAndLeavesTheRunnerAtItsEnd) {
  auto* label = Widget<engine::UILabel>();
  UiWidgetTween::ColorTo(label, Color(1, 1, 0, 1), 0.5f);
  // Half a second is 30 frames. After 10 the job is still listed and can be found by its game
  // object, and after 40 in all it has removed itself.
  engine::Application::StepFrames(10);
  EXPECT_EQ(touch_hud::UiTweener::Instance()->runningJobs.size(), 1u);
  EXPECT_EQ(touch_hud::UiTweener::FindJob(label->gameObject()), touch_hud::UiTweener::Instance()->runningJobs[0].get());
  engine::Application::StepFrames(30);
  EXPECT_EQ(label->color(), Color(1, 1, 0, 1));
  EXPECT_TRUE(touch_hud::UiTweener::Instance()->runningJobs.empty());
}

class ToolkitStickTest : public touch_rig::TouchTest {};

TEST_F(ToolkitStickTest, ColoursGoToTheSpritesAndTheRangeComesFromTheKnobSpritesSize) {
  auto* stick = Control<touch_hud::UiToolkitStick>("Stick", Vector2(-0.5f, -0.5f), Vector2(0.6f, 0.6f));
  auto* base = GameObject::Create("Base");
  base->transform()->SetParent(stick->transform(), false);
  // Knob and ring go under a common base, with their local placement kept.
  auto part = [&](const char* name) {
    auto* object = GameObject::Create(name);
    object->transform()->SetParent(base->transform(), false);
    return object;
  };
  GameObject* knob = part("Knob");
  knob->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
  auto* knobSprite = knob->AddComponent<engine::UISprite>();
  // The sprite's size of 40 by 30 differs clearly from the 1 by 1 collider, so KnobSize shows
  // which of the two it was read from.
  knobSprite->SetWidth(40);
  knobSprite->SetHeight(30);
  auto* ringSprite = part("Ring")->AddComponent<engine::UISprite>();
  stick->knob = knob->transform();
  stick->ring = ringSprite->transform();
  stick->stickMode = touch_hud::TouchStick::Fixed;
  Activate();
  // The stick rounds its colours to bytes before they reach the sprites. The expected values take
  // the same path, because the unrounded colours might not compare equal.
  EXPECT_EQ(knobSprite->color(), engine::Color(touch_hud::TouchStick::ToBytes(stick->knobHeldColor)));
  EXPECT_EQ(ringSprite->color(), engine::Color(touch_hud::TouchStick::ToBytes(stick->ringHeldColor)));
  EXPECT_EQ(stick->KnobSize(), Vector2(40, 30));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace ui_toolkit_adapters_test
