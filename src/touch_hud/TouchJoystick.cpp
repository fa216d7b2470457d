/*
 * Polls the engine's touches each frame and turns them into a stick value. Start measures the
 * texture's rest rectangle, on which the later arithmetic depends. Update gives a finger to Take,
 * then moves the texture or measures the drag, and ResetStick undoes this when the finger lifts.
 * As a stick, the value is read back from the texture's place, so putting the texture to rest is
 * what zeroes it. The joysticks share a static list, rebuilt by whichever updates first after
 * joysticksCollected is cleared.
 */
#include "touch_hud/TouchJoystick.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace touch_hud {

using engine::Vector2;

LANTERN_REGISTER(TouchJoystick) {
  LANTERN_FIELD(isTouchArea);
  LANTERN_FIELD(touchArea);
  LANTERN_FIELD(deadZone);
  LANTERN_FIELD(rescaleBeyondDeadZone);
  LANTERN_FIELD(stickValue);
  LANTERN_FIELD(tapCounter);
  LANTERN_FIELD(activeFingerId);
  LANTERN_FIELD(tapWindowRemaining);
  LANTERN_FIELD(touchStartPosition);
  LANTERN_FIELD(touchStartTime);
  LANTERN_STATIC_FIELD(tapWindowSeconds);
  LANTERN_CALLABLE(ResetStick);
  LANTERN_CALLABLE(DisableStick);
  LANTERN_CALLABLE(IsTouched);
  LANTERN_CALLABLE(OnFingerTaken);
  LANTERN_CALLABLE(OnLevelWasLoaded);
}

// The 0.3 repeats the header's initialiser, so the two must change together.
LANTERN_STATIC_RESET(TouchJoystick) {
  TouchJoystick::allJoysticks.clear();
  TouchJoystick::joysticksCollected = false;
  TouchJoystick::tapWindowSeconds = 0.3f;
}

void TouchJoystick::Start() {
  guiTexture = GetComponent<engine::GUITexture>();
  // The transform's position is a fraction of the screen: at x 0.5 on a screen 1000 pixels wide,
  // an inset x of -40 becomes 460. It must be read before it is zeroed below.
  const engine::Vector3 position = transform()->position();
  restRect = guiTexture->pixelInset();
  restRect.x += position.x * static_cast<float>(engine::Screen::width());
  restRect.y += position.y * static_cast<float>(engine::Screen::height());
  // From here the pixel rectangle alone places the texture.
  transform()->SetPosition(engine::Vector3(0, 0, position.z));
  if (isTouchArea) {
    if (guiTexture->texture() != nullptr) touchArea = restRect;
  } else {
    halfSize = Vector2(restRect.width * 0.5f, restRect.height * 0.5f);
    restCenter = restRect.position() + halfSize;
    // The texture may move half its size either way, so the value reaches 1 at the limit. With
    // rest x 100 and width 80, x stays within 60 to 140.
    knobLimits.lower = restRect.position() - halfSize;
    knobLimits.upper = restRect.position() + halfSize;
  }
}

void TouchJoystick::SetAlpha(float alpha) {
  engine::Color color = guiTexture->color();
  color.a = alpha;
  guiTexture->SetColor(color);
}

void TouchJoystick::ResetStick() {
  guiTexture->SetPixelInset(restRect);
  activeFingerId = kNoFinger;
  stickValue = Vector2();
  touchStartPosition = Vector2();
  if (isTouchArea) SetAlpha(kRestAreaAlpha);
}

void TouchJoystick::DisableStick() {
  gameObject()->SetActive(false);
  // Makes the next joystick to update rebuild the shared list.
  joysticksCollected = false;
}

void TouchJoystick::OnFingerTaken(int finger) {
  if (finger == activeFingerId) ResetStick();
}

void TouchJoystick::OnLevelWasLoaded(int) { joysticksCollected = false; }

void TouchJoystick::Take(const engine::Touch& touch) {
  if (isTouchArea) {
    SetAlpha(kHeldAreaAlpha);
    touchStartPosition = touch.position;
    touchStartTime = engine::Time::time();
  }
  activeFingerId = touch.fingerId;
  // The first tap opens the window and later ones do not extend it: with 0.3 seconds, a tap 0.2
  // seconds after the first gives 2, one after 0.4 starts again at 1.
  if (tapWindowRemaining > 0) {
    tapCounter += 1;
  } else {
    tapCounter = 1;
    tapWindowRemaining = tapWindowSeconds;
  }
  // A joystick of the last scene reads as null here: skipped.
  for (const engine::Ref<TouchJoystick>& other : allJoysticks)
    if (other && other.get() != this) other->OnFingerTaken(touch.fingerId);
}

void TouchJoystick::Update() {
  if (!joysticksCollected) {
    allJoysticks.clear();
    for (TouchJoystick* joystick : engine::Object::FindObjectsOfType<TouchJoystick>()) allJoysticks.emplace_back(joystick);
    joysticksCollected = true;
  }
  if (tapWindowRemaining > 0)
    tapWindowRemaining -= engine::Time::deltaTime();
  else
    tapCounter = 0;

  const std::vector<engine::Touch> touches = engine::Input::touches();
  // Also lets go of a finger whose ending phase was not seen.
  if (touches.empty()) ResetStick();
  for (const engine::Touch& touch : touches) {
    // Half the size is taken off so that the texture's centre, not its corner, lands under the
    // finger.
    const Vector2 offset = touch.position - halfSize;
    const bool candidate = isTouchArea ? touchArea.Contains(touch.position)
                                       : guiTexture->HitTest(engine::Vector3(touch.position.x, touch.position.y, 0));
    if (candidate && (activeFingerId == kNoFinger || activeFingerId != touch.fingerId)) Take(touch);
    if (touch.fingerId != activeFingerId) continue;
    if (touch.tapCount > tapCounter) tapCounter = touch.tapCount;
    if (isTouchArea) {
      const Vector2 moved = touch.position - touchStartPosition;
      stickValue = Vector2(engine::Mathf::Clamp(moved.x / (touchArea.width * 0.5f), -1.0f, 1.0f),
                           engine::Mathf::Clamp(moved.y / (touchArea.height * 0.5f), -1.0f, 1.0f));
    } else {
      engine::Rect rect = guiTexture->pixelInset();
      rect.x = engine::Mathf::Clamp(offset.x, knobLimits.lower.x, knobLimits.upper.x);
      rect.y = engine::Mathf::Clamp(offset.y, knobLimits.lower.y, knobLimits.upper.y);
      guiTexture->SetPixelInset(rect);
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) ResetStick();
  }
  // Must follow the loop, so that a reset there counts. With rest x 100 and half size 40, a
  // texture at x 130 gives (130 + 40 - 140) / 40 = 0.75.
  if (!isTouchArea) {
    const engine::Rect rect = guiTexture->pixelInset();
    stickValue = Vector2((rect.x + halfSize.x - restCenter.x) / halfSize.x, (rect.y + halfSize.y - restCenter.y) / halfSize.y);
  }
  ApplyDeadZone();
}

// With a dead zone of 0.2, an input of 0.6 stays 0.6, or becomes 0.4 / 0.8 = 0.5 when rescaled,
// which avoids a jump at the zone's edge. Rescaling needs a dead zone below 1, or the divisor is
// zero.
void TouchJoystick::ApplyDeadZone() {
  auto zone = [this](float value, float dead) {
    const float size = std::fabs(value);
    if (size < dead) return 0.0f;
    return rescaleBeyondDeadZone ? engine::Mathf::Sign(value) * (size - dead) / (1 - dead) : value;
  };
  stickValue = Vector2(zone(stickValue.x, deadZone.x), zone(stickValue.y, deadZone.y));
}

}  // namespace touch_hud
