/*
 * Moves a knob with the finger and turns its offset from rest into the movement axes, which the
 * input bindings pull through the registered provider. Awake records the rest places and the
 * movement area before a mode is applied, since ApplyMode puts the base back to rest. The touch
 * handlers press, drag and release; UpdateStick does the work between them, fading colours,
 * returning the knob and clearing the value. The mode decides whether the base jumps to the
 * finger, whether the knob is clamped and what is drawn.
 */
#include "touch_hud/TouchStick.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchUiRoot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace touch_hud {

using engine::Color;
using engine::Color32;
using engine::Vector3;

LANTERN_REGISTER(TouchStick) {
  LANTERN_FIELD(knob);
  LANTERN_FIELD(ring);
  LANTERN_FIELD(stickMode);
  LANTERN_FIELD(returnSpeed);
  LANTERN_FIELD(deadZone);
  LANTERN_FIELD(knobHeldColor);
  LANTERN_FIELD(ringHeldColor);
  LANTERN_FIELD(knobIdleColor);
  LANTERN_FIELD(ringIdleColor);
  LANTERN_CALLABLE(OnTouchMoved);
  LANTERN_CALLABLE(AxisValue);
}

namespace {

// Hides a part, and also stands for the colour of a part without a material.
constexpr Color32 kClear(0, 0, 0, 0);

// Cuts off rather than rounds: 0.5 gives 127.5 and so 127. Values above 1 give 255. The first test
// keeps NaN away from the integer cast, whose result would be undefined.
std::uint8_t ChannelByte(float f) {
  if (!(f > 0.0f)) return 0;  // also NaN
  return static_cast<std::uint8_t>(engine::Mathf::Clamp01(f) * 255.0f);
}

}  // namespace

Color32 TouchStick::ToBytes(const Color& c) {
  return Color32(ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a));
}

// The knob must be set, as it is used unchecked; its parent, particles and collider may be absent
// here.
void TouchStick::Awake() {
  UiControl::Awake();
  stickBase_ = knob->parent();
  knobRestPosition_ = knob->localPosition();
  if (stickBase_) baseRestPosition_ = stickBase_->localPosition();
  knobParticles_ = knob->GetComponent<engine::ParticleSystem>();
  if (knobParticles_) knobParticles_->emission().SetEnabled(false);
  // The size is taken once; later presses move just the centre.
  if (auto* area = knob->GetComponent<engine::Collider>()) moveArea_ = area->bounds();
  ApplyMode(stickMode);
}

AxisValueCallback TouchStick::Provider() { return AxisValueCallback::Bind<&TouchStick::AxisValue>(this, "AxisValue"); }

void TouchStick::OnEnable() {
  // Before started is set, neither the base class nor the provider is registered.
  if (!started) return;
  UiControl::OnEnable();
  TouchInputBindings::moveAxisProvider() += Provider();
}

void TouchStick::OnDisable() {
  UiControl::OnDisable();
  TouchInputBindings::moveAxisProvider() -= Provider();
}

float TouchStick::AxisValue(std::string_view axis) {
  if (axis == player::InputBindings::kHorizontal) return stickValue_.x;
  if (axis == player::InputBindings::kVertical) return stickValue_.y;
  return 0.0f;
}

void TouchStick::SetStickMode(int mode) {
  stickMode = mode;
  ApplyMode(mode);
}

// The argument is ignored and stickMode is read instead, so the field must be written before the
// call.
void TouchStick::ApplyMode(int) {
  if (!engine::Application::isPlaying()) return;
  // Floating and Trail leave the base where the last press put it.
  if (stickBase_) stickBase_->SetLocalPosition(baseRestPosition_);
  const bool trail = stickMode == Trail;
  SetPartRenderer(knob.get(), !trail);
  SetPartRenderer(ring.get(), !trail);
  // The colour fields keep their values in Trail mode, so a stick switched back shows again.
  if (trail) {
    SetKnobColor(kClear);
    SetRingColor(kClear);
  } else {
    // Fixed shows the held colours all the time; Floating starts idle and is faded by UpdateStick.
    SetKnobColor(ToBytes(stickMode == Fixed ? knobHeldColor : knobIdleColor));
    SetRingColor(ToBytes(stickMode == Fixed ? ringHeldColor : ringIdleColor));
  }
  if (knobParticles_) knobParticles_->emission().SetEnabled(false);
  // Comes last, so listeners find the new mode fully applied. Awake gets here too.
  if (!modeChanged.IsEmpty()) modeChanged(stickMode);
}

void TouchStick::SetPartRenderer(engine::Transform* part, bool on) {
  if (part == nullptr) return;
  if (auto* renderer = part->GetComponent<engine::Renderer>()) renderer->SetEnabled(on);
}

// Returns null when the part, its renderer or its material is missing. The caller's flag limits
// the warning to one per part, as the fades ask again each frame.
engine::Material* TouchStick::ColorMaterial(engine::Transform* part, const char* partName, bool& warned) {
  engine::Renderer* renderer = part != nullptr ? part->GetComponent<engine::Renderer>() : nullptr;
  engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
  if (material == nullptr && !warned) {
    warned = true;
    engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoRendererFormat), ToString(), partName), this);
  }
  return material;
}

Color32 TouchStick::ReadColor(engine::Transform* part, const char* partName, bool& warned) {
  engine::Material* material = ColorMaterial(part, partName, warned);
  return material != nullptr ? ToBytes(material->color()) : kClear;
}

void TouchStick::WriteColor(engine::Transform* part, const char* partName, bool& warned, const Color32& color) {
  if (engine::Material* material = ColorMaterial(part, partName, warned)) material->SetColor(color);
}

Color32 TouchStick::KnobColor() { return ReadColor(knob.get(), kKnobPart, knobWarned_); }
void TouchStick::SetKnobColor(const Color32& color) { WriteColor(knob.get(), kKnobPart, knobWarned_, color); }
Color32 TouchStick::RingColor() { return ReadColor(ring.get(), kRingPart, ringWarned_); }
void TouchStick::SetRingColor(const Color32& color) { WriteColor(ring.get(), kRingPart, ringWarned_, color); }

// Starts from the colour now on the material, so repeated calls close a share t of the remaining
// gap each time and a change of target midway needs no extra state.
void TouchStick::FadeTowards(const Color& knobTarget, const Color& ringTarget, float t) {
  SetKnobColor(ToBytes(Color::Lerp(KnobColor(), knobTarget, t)));
  SetRingColor(ToBytes(Color::Lerp(RingColor(), ringTarget, t)));
}

void TouchStick::OnTouchBegan(const UiTouch& touch) {
  if (fingerId != kNoFinger) return;
  // Fixed mode asks for a hit on the knob itself as well as the control's own hit test.
  if (stickMode == Fixed && !RayHits(touch, knob->GetComponent<engine::Collider>())) return;
  if (!HitTest(touch)) return;
  PressWith(touch);
  if (stickMode == Floating || stickMode == Trail)
    stickBase_->SetPosition(controlCamera->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0)));
  // Has to follow the base's move, or the knob would be clamped around the previous place.
  moveArea_.center = stickBase_->position();
}

engine::Vector2 TouchStick::KnobSize() {
  const Vector3 scale = knob->localScale();
  return engine::Vector2(scale.x, scale.y);
}

void TouchStick::OnTouchMoved(const UiTouch& touch) {
  if (touch.fingerId != fingerId || fingerId == kNoFinger) return;
  // The converted screen point has a depth of its own, so the knob's is kept.
  const float z = knob->position().z;
  Vector3 p = controlCamera->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0));
  if (stickMode == Trail) {
    // Trail leaves the knob unclamped, and its particles start with the first movement rather than
    // the press.
    if (knobParticles_) knobParticles_->emission().SetEnabled(true);
  } else {
    p = ClampToArea(p);
  }
  knob->SetPosition(Vector3(p.x, p.y, z));

  // The knob's scale against the area's world edge: a layout must keep the two apart.
  const engine::Vector2 scale = KnobSize();
  const float hx = (scale.x - moveArea_.max().x) * 0.5f;
  const float hy = (scale.y - moveArea_.max().y) * 0.5f;
  // Measured in the base's local space, so moving the base to the finger does not count as
  // deflection.
  const Vector3 offset = knob->localPosition() - knobRestPosition_;
  stickValue_ = engine::Vector2(AxisOutput(offset.x, hx, deadZone.x), AxisOutput(offset.y, hy, deadZone.y));
}

// Clamping to 1 plus the dead zone before taking the zone off lets the output still reach 1. With
// halfRange 2 and dead 0.1, an offset of 1 gives 0.5 and then 0.4; an offset of 3 is clamped to
// 1.1 and gives 1.
float TouchStick::AxisOutput(float offset, float halfRange, float dead) {
  if (halfRange == 0.0f) {
    // The ratio would be no number; the axis stays still instead.
    if (!rangeWarned_) {
      rangeWarned_ = true;
      engine::Debug::LogWarning(fmt::format(fmt::runtime(kZeroRangeFormat), ToString()), this);
    }
    return 0.0f;
  }
  const float v = engine::Mathf::Clamp(offset / halfRange, -1.0f - dead, 1.0f + dead);
  if (-dead <= v && v <= dead) return 0.0f;
  return v > 0 ? v - dead : v + dead;
}

// Works in world space and passes z through unchanged.
Vector3 TouchStick::ClampToArea(const Vector3& point) {
  const Vector3 min = moveArea_.min(), max = moveArea_.max();
  float x = std::min(point.x, max.x);
  x = std::max(x, min.x);
  float y = std::min(point.y, max.y);
  y = std::max(y, min.y);
  return Vector3(x, y, point.z);
}

void TouchStick::SetParticles(bool on) {
  if (stickMode == Trail && knobParticles_) knobParticles_->emission().SetEnabled(on);
}

// The stick value is not cleared here: UpdateStick zeroes it, or holds it if the run has not
// ended.
void TouchStick::OnTouchEndedOrCanceled(const UiTouch& touch) {
  if (touch.fingerId != fingerId || fingerId == kNoFinger) return;
  SetParticles(false);
  if (root && root->playerHub) root->playerHub->Run->TryEnd(true);
  SetFingerId(kNoFinger);
}

void TouchStick::Update() { UpdateStick(); }

void TouchStick::UpdateStick() {
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  const bool running = hub != nullptr && hub->Run && hub->Run->IsRunning();
  const float t = engine::Time::deltaTime() * returnSpeed;
  // While held without running, the knob and value belong to OnTouchMoved. A running player falls
  // through even with a finger down, so the knob drifts back to rest.
  if (fingerId != kNoFinger && !running) {
    if (stickMode == Floating) FadeTowards(knobHeldColor, ringHeldColor, t);
    return;
  }
  if (stickMode == Floating) FadeTowards(knobIdleColor, ringIdleColor, t);
  // At returnSpeed 10 and a 0.02 second frame, t is 0.2, so the knob covers a fifth of the
  // remaining way. In Trail it stays where the finger left it.
  if (stickMode != Trail) knob->SetLocalPosition(Vector3::Lerp(knob->localPosition(), knobRestPosition_, t));
  if (running) {
    // The player keeps moving while running with the finger lifted: the value holds.
    if (stickMode != Fixed) {
      // Sets the idle colours at once, overriding the gradual fade above.
      SetKnobColor(ToBytes(knobIdleColor));
      SetRingColor(ToBytes(ringIdleColor));
    }
  } else {
    stickValue_ = engine::Vector2(0, 0);
  }
}

}  // namespace touch_hud
