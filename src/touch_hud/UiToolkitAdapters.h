#pragma once
// Small subclasses that let the touch controls, the HUD and the fader draw through the UI
// toolkit's widgets instead of engine renderers, materials and text meshes. Each replaces only the
// steps that touch a renderer, a material or a text mesh, and keeps all the logic of its base.
// Scenes choose them; nothing else refers to them.

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "touch_hud/HudTextMesh.h"
#include "touch_hud/TouchControlsFader.h"
#include "touch_hud/TouchStick.h"
#include "touch_hud/TouchUiRoot.h"
#include "touch_hud/UiControl.h"
#include "touch_hud/UiControlVisual.h"
#include "touch_hud/UiTweener.h"

namespace touch_hud {

// A control kind of its own for toolkit scenes, with nothing added.
class UiToolkitControl : public UiControl {
  LANTERN_OBJECT(UiToolkitControl, UiControl)
};

// A colour tween of a toolkit widget, in the shared runner beside the material tweens.
class UiWidgetTweenJob : public UiTweenJob {
 public:
  UiWidgetTweenJob(engine::UIWidget* widget, const engine::Hashtable& pairs);
  void ApplyColor() override;

  engine::Ref<engine::UIWidget> widget;
};

// Colour tweens of toolkit widgets, with the same rules as the material tweens.
class UiWidgetTween : public UiTweener {
  LANTERN_OBJECT(UiWidgetTween, UiTweener)

  // Besides the widget class itself, the toolkit class whose direct subclasses are tweened.
  static constexpr const char* kSecondWidgetBase = "UISprite";

  // Nothing, without a line, for a widget whose class derives from neither base directly.
  static void ColorTo(engine::UIWidget* widget, const engine::Hashtable& args);
  static void ColorTo(engine::UIWidget* widget, float alpha, float time);
  static void ColorTo(engine::UIWidget* widget, const UiTweenHandlePtr& handle, float alpha, float time);
  static void ColorTo(engine::UIWidget* widget, const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                      float alpha, float time);
  static void ColorTo(engine::UIWidget* widget, const engine::Color& color, float time);
  static void ColorTo(engine::UIWidget* widget, const UiTweenHandlePtr& handle, const engine::Color& color, float time);
  static void ColorTo(engine::UIWidget* widget, const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                      const engine::Color& color, float time);

  static bool Accepts(const engine::UIWidget& widget);
};

// The crosshair drawn as a toolkit sprite: colour on the sprite, the icon as its sprite name.
class UiButtonAdapter : public UiControlVisual {
  LANTERN_OBJECT(UiButtonAdapter, UiControlVisual)

  engine::Ref<engine::Object> defaultIcon;

  void Awake() override;
  void ApplyColor() override;
  engine::Object* CrosshairIcon() override { return currentIcon.get(); }
  void SetCrosshairIcon(engine::Object* icon) override;

  engine::UISprite* sprite() const { return sprite_.get(); }

 protected:
  engine::Ref<engine::UISprite> sprite_;
  engine::Ref<engine::Object> currentIcon;
};

// The touch UI root of toolkit scenes: it collects its transforms and controls and finds its
// camera, but measures nothing, refreshes nothing else and takes its player hub from the scene.
class UiToolkitRoot : public TouchUiRoot {
  LANTERN_OBJECT(UiToolkitRoot, TouchUiRoot)

  void Init() override;
  void Refresh() override { Init(); }
};

// The text-mesh HUD written into toolkit labels.
class HudLabelsAdapter : public HudTextMesh {
  LANTERN_OBJECT(HudLabelsAdapter, HudTextMesh)

  engine::Ref<engine::UILabel> ammoLabel;
  engine::Ref<engine::UILabel> healthLabel;
  engine::Ref<engine::UILabel> messageLabel;

  void Awake() override;
  void Update() override;
  void ShowMessage(const std::string& text) override;
  void FadeOutMessage() override;
};

// The stick drawn with toolkit sprites: knob and ring colours on their sprites, the knob's range
// from the knob sprite's size.
class UiToolkitStick : public TouchStick {
  LANTERN_OBJECT(UiToolkitStick, TouchStick)

  void Awake() override;
  engine::Color32 KnobColor() override;
  void SetKnobColor(const engine::Color32& color) override;
  engine::Color32 RingColor() override;
  void SetRingColor(const engine::Color32& color) override;
  engine::Vector2 KnobSize() override;

 protected:
  engine::Ref<engine::UISprite> knobSprite;
  engine::Ref<engine::UISprite> ringSprite;
};

struct WidgetFaderEntry : FaderEntry {
  engine::Ref<engine::UIWidget> widget;
};

// The controls fader fading toolkit widgets.
class UiToolkitControlsFader : public TouchControlsFader {
  LANTERN_OBJECT(UiToolkitControlsFader, TouchControlsFader)

  void Fade(FaderEntry* entry, bool show) override;

 protected:
  // A widget entry: the material alpha as the base sets it, then the widget's.
  std::unique_ptr<FaderEntry> MakeEntry(const Group& group) override;
};

}  // namespace touch_hud
