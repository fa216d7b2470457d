/*
 * Lets touch controls draw through UI toolkit widgets. The button, label, stick and fader adapters
 * look up their sprite, label or widget and override the points where their base classes read or
 * write what is shown. Colour fades go through UiWidgetTween, whose overloads all end in one call
 * that supplies a UiWidgetTweenJob for an accepted widget. The button, the message and each fader
 * entry pass their own tween handle, so successive fades of one thing share it.
 */
#include "touch_hud/UiToolkitAdapters.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/FrameworkUtility.h"
#include "touch_hud/TouchInputBindings.h"

namespace touch_hud {

using engine::Color;
using engine::Color32;
using engine::Hashtable;
using engine::UIWidget;
using engine::Value;

LANTERN_REGISTER(UiToolkitControl) {}
LANTERN_REGISTER(UiWidgetTween) {}
LANTERN_REGISTER(UiButtonAdapter) { LANTERN_FIELD(defaultIcon); }
LANTERN_REGISTER(UiToolkitRoot) {}
LANTERN_REGISTER(HudLabelsAdapter) {}
LANTERN_REGISTER(UiToolkitStick) {}
LANTERN_REGISTER(UiToolkitControlsFader) {}

// Widget tweens.

UiWidgetTweenJob::UiWidgetTweenJob(UIWidget* on, const Hashtable& pairs) : UiTweenJob(nullptr, pairs) {
  // The base constructor was given null instead of an object, so the fields that depend on one are
  // filled from the widget here. The widget must not be null; ColorTo checks that before a job is
  // made.
  widget = on;
  // The job's target is the widget's object, so that finding jobs by object and dropping those
  // of destroyed objects work as for material tweens.
  target = on->gameObject();
  targetTransform = on->transform();
  fromScale = on->transform()->localScale();
}

void UiWidgetTweenJob::ApplyColor() {
  if (widget) widget->SetColor(currentColor);
}

// Looks only at the direct base type: a widget passes if that is UIWidget or bears the second
// base's name. A class derived further down is refused unless its own direct base meets the test.
bool UiWidgetTween::Accepts(const UIWidget& widget) {
  const engine::Type* base = widget.GetType().Base();
  return base != nullptr && (base == &UIWidget::StaticType() || base->Name() == kSecondWidgetBase);
}

// A null or refused widget is dropped silently, so callers may pass an empty reference; no tween
// is requested then, and a callback in the arguments is not passed on.
void UiWidgetTween::ColorTo(UIWidget* widget, const Hashtable& args) {
  if (widget == nullptr || !Accepts(*widget)) return;
  RequestColor(widget->gameObject(), widget->color(), args,
               [widget](const Hashtable& pairs) { return std::make_shared<UiWidgetTweenJob>(widget, pairs); });
}

// This and the following overloads only pack their parameters into a table; those without a handle
// pass null for it.
void UiWidgetTween::ColorTo(UIWidget* widget, float alpha, float time) {
  ColorTo(widget, ColorArgs(nullptr, UiTweenCallback(), alpha, time));
}
void UiWidgetTween::ColorTo(UIWidget* widget, const UiTweenHandlePtr& handle, float alpha, float time) {
  ColorTo(widget, ColorArgs(handle, UiTweenCallback(), alpha, time));
}
void UiWidgetTween::ColorTo(UIWidget* widget, const UiTweenHandlePtr& handle, const UiTweenCallback& callback, float alpha,
                            float time) {
  ColorTo(widget, ColorArgs(handle, callback, alpha, time));
}
void UiWidgetTween::ColorTo(UIWidget* widget, const Color& color, float time) {
  ColorTo(widget, ColorArgs(nullptr, UiTweenCallback(), color, time));
}
void UiWidgetTween::ColorTo(UIWidget* widget, const UiTweenHandlePtr& handle, const Color& color, float time) {
  ColorTo(widget, ColorArgs(handle, UiTweenCallback(), color, time));
}
void UiWidgetTween::ColorTo(UIWidget* widget, const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                            const Color& color, float time) {
  ColorTo(widget, ColorArgs(handle, callback, color, time));
}

// Button.

void UiButtonAdapter::Awake() {
  UiControlVisual::Awake();
  sprite_ = GetComponent<engine::UISprite>();
  // Set after the base Awake, so the sprite's colour is the one that remains in baseColor.
  if (sprite_) baseColor = sprite_->color();
  currentIcon = defaultIcon;
}

void UiButtonAdapter::ApplyColor() {
  if (visible) {
    UiWidgetTween::ColorTo(sprite_.get(), colorHandle_, CurrentColor(), colorFadeTime);
    return;
  }
  // When hidden, the colour is written at once instead of faded. The handle is marked as not
  // running first, so that a fade begun while visible does not go on over it.
  colorHandle_->SetRunning(false);
  if (sprite_) sprite_->SetColor(CurrentColor());
}

void UiButtonAdapter::SetCrosshairIcon(engine::Object* icon) {
  const std::string name = icon ? icon->name() : std::string();
  // While a target is locked, the locked icon wins over whatever icon is passed in. Without a
  // locked icon, the cases below apply even during a lock.
  if (targetLocked && lockedIcon) {
    currentIcon = lockedIcon.get();
    if (sprite_) sprite_->SetSpriteName(lockedIcon->name());
  } else if (name.empty()) {
    // A null icon and an icon without a name are treated alike: the button is hidden and its icon
    // cleared.
    visible = false;
    currentIcon = nullptr;
  } else {
    framework::PlayerEventHub* hub = Hub();
    // During a zoom the new icon is stored and put on the sprite, but visibility is left alone, so
    // a crosshair hidden by the zoom does not reappear early. Without a hub, no zoom is assumed.
    if (hub == nullptr || !hub->Zoom->IsRunning()) visible = true;
    currentIcon = icon;
    if (sprite_) sprite_->SetSpriteName(name);
  }
  // The scale stays as it is during a lock, since the icon passed in may not be the one shown.
  if (targetLocked) return;
  SetIconScale(IconScale(name, defaultIcon ? defaultIcon->name() : std::string()));
}

// Root.

void UiToolkitRoot::Init() {
  using framework::FrameworkUtility;
  const bool playing = engine::Application::isPlaying();
  // While playing, both lists are rebuilt on every call; otherwise they are filled only when
  // empty.
  if (uiTransforms.empty() || playing) {
    const auto under = FrameworkUtility::ComponentsUnder<engine::Transform>(transform());
    uiTransforms.assign(under.begin(), under.end());
  }
  if (controls.empty() || playing) {
    // The old controls must leave the input bindings before the list is cleared, because the list
    // is what tells which ones to remove.
    for (const engine::Ref<UiControl>& control : controls)
      if (control) TouchInputBindings::UnregisterControl(control.get());
    controls.clear();
    for (UiControl* control : FrameworkUtility::ComponentsUnder<UiControl>(transform())) RegisterControl(control);
  }
  if (!uiCamera) uiCamera = FindUiCamera(transform());
}

// Labels HUD.

void HudLabelsAdapter::Awake() {
  HudTextMesh::Awake();
  if (ammoTextObject) ammoLabel = ammoTextObject->GetComponent<engine::UILabel>();
  if (healthTextObject) healthLabel = healthTextObject->GetComponent<engine::UILabel>();
  if (messageTextObject) messageLabel = messageTextObject->GetComponent<engine::UILabel>();
  if (messageLabel) {
    messageLabel->SetText("");
    // Starts the message at alpha 0, so the first ShowMessage fades in from nothing.
    messageLabel->SetColor(Color(0, 0, 0, 0));
  }
}

void HudLabelsAdapter::Update() {
  // Without a hub the labels keep their last text.
  if (HubOrWarn() == nullptr) return;
  if (ammoLabel) ammoLabel->SetText(AmmoText());
  if (healthLabel) healthLabel->SetText(HealthPercentText());
}

void HudLabelsAdapter::ShowMessage(const std::string& text) {
  if (!showMessages || !messageLabel) return;
  messageLabel->SetText(text);
  // The fade-in carries the callback from FadeOutCallback() and uses the same handle as
  // FadeOutMessage, so both fades of the message run under one handle.
  UiWidgetTween::ColorTo(messageLabel.get(), messageTweenHandle_, FadeOutCallback(), Color(1, 1, 1, 1), kFadeInTime);
}

void HudLabelsAdapter::FadeOutMessage() {
  // The label may be empty here; ColorTo ignores a null widget.
  UiWidgetTween::ColorTo(messageLabel.get(), messageTweenHandle_, messageEndColor, messageFadeDuration);
}

// Stick.

void UiToolkitStick::Awake() {
  // The sprites are looked up before the base Awake, so the colour and size overrides below
  // already work if it calls them.
  if (knob) knobSprite = knob->GetComponent<engine::UISprite>();
  if (ring) ringSprite = ring->GetComponent<engine::UISprite>();
  TouchStick::Awake();
}

Color32 UiToolkitStick::KnobColor() { return knobSprite ? ToBytes(knobSprite->color()) : Color32(); }
void UiToolkitStick::SetKnobColor(const Color32& color) {
  if (knobSprite) knobSprite->SetColor(color);
}
Color32 UiToolkitStick::RingColor() { return ringSprite ? ToBytes(ringSprite->color()) : Color32(); }
void UiToolkitStick::SetRingColor(const Color32& color) {
  if (ringSprite) ringSprite->SetColor(color);
}

engine::Vector2 UiToolkitStick::KnobSize() { return knobSprite ? knobSprite->localSize() : TouchStick::KnobSize(); }

// Fader.

std::unique_ptr<FaderEntry> UiToolkitControlsFader::MakeEntry(const Group& group) {
  // The base class makes the plain entry, whose target and handle are carried over, so the widget
  // entry differs only in the widget it adds.
  std::unique_ptr<FaderEntry> plain = TouchControlsFader::MakeEntry(group);
  auto entry = std::make_unique<WidgetFaderEntry>();
  entry->target = plain->target;
  entry->handle = plain->handle;
  entry->widget = group.object->GetComponent<UIWidget>();
  if (entry->widget) {
    Color c = entry->widget->color();
    // Only alpha is set to match the group's starting state; the widget keeps its red, green and
    // blue.
    c.a = group.shown ? 1.0f : 0.0f;
    entry->widget->SetColor(c);
  }
  return entry;
}

void UiToolkitControlsFader::Fade(FaderEntry* entry, bool show) {
  // The cast gives null both for a null entry and for one of another type, and such entries, like
  // those without a widget, are not faded.
  auto* widgetEntry = dynamic_cast<WidgetFaderEntry*>(entry);
  if (widgetEntry == nullptr || !widgetEntry->widget) return;
  UiWidgetTween::ColorTo(widgetEntry->widget.get(), widgetEntry->handle, show ? 1.0f : 0.0f, fadeTime);
}

}  // namespace touch_hud
