#pragma once
// The on-screen movement stick: a knob that follows the finger inside a movement area, in front of
// a ring. It provides the two movement axes to the touch input bindings, and ends the player's run
// when it is let go. A floating stick jumps under the finger and fades in while held, a fixed stick
// stays put and is always shown (a touch must hit its knob), a trail stick is invisible and lets
// its knob, with a particle trail, follow the finger anywhere.
//
// Knob and ring colours go through their renderers' material colour in 8-bit form with the
// fraction cut off, so a fade lands on whole 1/255 steps and stops just short of its target.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "touch_hud/UiControl.h"

#include <string_view>

namespace touch_hud {

// Called with the stick's mode after it was applied.
using StickModeCallback = engine::Delegate<void(int)>;

class TouchStick : public UiControl {
  LANTERN_OBJECT(TouchStick, UiControl)

  enum Mode : int { Floating = 0, Fixed = 1, Trail = 2 };

  static constexpr const char* kKnobPart = "knob";
  static constexpr const char* kRingPart = "ring";
  static constexpr const char* kNoRendererFormat =
      "{}: the stick's {} has no renderer with a material; its colour is left alone";
  static constexpr const char* kZeroRangeFormat =
      "{}: the stick's knob scale equals the edge of its movement area, so its range is 0; that axis answers 0";

  // The moving part; its collider bounds the movement area.
  engine::Ref<engine::Transform> knob;
  engine::Ref<engine::Transform> ring;
  int stickMode = Floating;
  // Per second, times the frame time: the colour fades and the knob's return to rest.
  float returnSpeed = 20.0f;
  engine::Vector2 deadZone{0.25f, 0.25f};
  // Held colours while held (Floating) or always (Fixed); idle colours while free (Floating).
  engine::Color knobHeldColor{1, 1, 1, 1};
  engine::Color ringHeldColor{1, 1, 1, 0.4f};
  engine::Color knobIdleColor{1, 1, 1, 0};
  engine::Color ringIdleColor{1, 1, 1, 0};
  StickModeCallback modeChanged;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTouchBegan(const UiTouch& touch) override;
  void OnTouchEndedOrCanceled(const UiTouch& touch) override;

  virtual engine::Color32 KnobColor();
  virtual void SetKnobColor(const engine::Color32& color);
  virtual engine::Color32 RingColor();
  virtual void SetRingColor(const engine::Color32& color);
  // Re-applies the look of the current mode (only while playing).
  virtual void ApplyMode(int mode);
  virtual void OnTouchMoved(const UiTouch& touch);
  // The knob's size against which its range is measured: its local scale.
  virtual engine::Vector2 KnobSize();
  // The point with x and y clamped into the movement area; z as it was.
  virtual engine::Vector3 ClampToArea(const engine::Vector3& point);
  // Trail mode only: the knob's particle emission.
  virtual void SetParticles(bool on);
  // The movement-axis provider: x for the horizontal axis, y for the vertical, 0 for others.
  virtual float AxisValue(std::string_view axis);
  virtual void UpdateStick();

  int StickMode() const { return stickMode; }
  void SetStickMode(int mode);

  engine::Vector2 stickValue() const { return stickValue_; }
  const engine::Bounds& moveArea() const { return moveArea_; }
  engine::Transform* stickBase() const { return stickBase_.get(); }

  // The 8-bit form of a colour as the stick keeps it: each channel clamped to 0..1, times 255,
  // the fraction cut off.
  static engine::Color32 ToBytes(const engine::Color& color);

 private:
  // The part's material, or nullptr after one warning per part.
  engine::Material* ColorMaterial(engine::Transform* part, const char* partName, bool& warned);
  engine::Color32 ReadColor(engine::Transform* part, const char* partName, bool& warned);
  void WriteColor(engine::Transform* part, const char* partName, bool& warned, const engine::Color32& color);
  void FadeTowards(const engine::Color& knobTarget, const engine::Color& ringTarget, float t);
  void SetPartRenderer(engine::Transform* part, bool on);
  // One axis of the output: the offset over the half range, clamped and with the dead zone taken off.
  float AxisOutput(float offset, float halfRange, float dead);
  AxisValueCallback Provider();

  engine::Vector3 knobRestPosition_;
  engine::Vector3 baseRestPosition_;
  engine::Vector2 stickValue_;
  engine::Ref<engine::Transform> stickBase_;
  engine::Bounds moveArea_;
  engine::Ref<engine::ParticleSystem> knobParticles_;
  bool knobWarned_ = false;
  bool ringWarned_ = false;
  bool rangeWarned_ = false;
};

}  // namespace touch_hud
