#pragma once
// The base of every on-screen control (buttons, the stick, the look pad, the visuals): it finds
// the touch UI root and the camera that renders the control, hit-tests touches against its
// collider, holds the finger that presses it (kept in the root's finger map), counts taps for
// double taps and runs its press, hold, release, double-tap and change callbacks. The callbacks
// come from listener methods of fixed names on the components of its own object and from entries
// a designer sets on the control (a component and one of its public operations). While running it
// is registered with the root (or, without one, with the touch input bindings) and attached to the
// player's hub.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "touch_hud/TouchCallbacks.h"
#include "touch_hud/UiTouch.h"

#include <string>
#include <vector>

namespace touch_hud {

class TouchUiRoot;

class UiControl : public engine::Behaviour {
  LANTERN_OBJECT(UiControl, engine::Behaviour)

  static constexpr int kNoFinger = -1;
  // The double-tap window of a control without a root.
  static constexpr float kDefaultDoubleTapWindow = 0.25f;
  // Warnings about designer entries: control, entry, then what is wrong.
  static constexpr const char* kEntryWarningFormat = "{}: the callback entry '{}' {}; skipped";
  static constexpr const char* kEntryWithoutSeparator = "has no '.' between a component type and an operation";
  static constexpr const char* kEntryWithoutComponent = "names a component its target's object does not have";
  static constexpr const char* kEntryWithoutOperation = "names no public operation of that component";
  static constexpr const char* kEntryWithOtherSignature =
      "names an operation that takes neither nothing nor the control, or returns a value";

  engine::Ref<TouchUiRoot> root;
  UiCallback pressCallbacks;
  UiCallback holdCallbacks;
  UiCallback releaseCallbacks;
  UiCallback doubleTapCallbacks;
  UiCallback doubleTapReleaseCallbacks;
  UiControlCallback changeCallbacks;
  // Designer entries: the component on which the operation is looked up, and, parallel to it,
  // "ComponentType.Operation".
  std::vector<engine::Ref<engine::Component>> callbackTargets;
  std::vector<std::string> callbackMethods;

  int FingerId() const { return fingerId; }
  // Holds (or, with -1, frees) a finger, keeping the root's finger map in step.
  void SetFingerId(int finger);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  virtual void OnTouchBegan(const UiTouch& touch);
  virtual void OnTouchEndedOrCanceled(const UiTouch& touch);
  // Whether the touch's screen point hits the control's own collider; false without a camera.
  virtual bool HitTest(const UiTouch& touch);

  int TapCount() const { return static_cast<int>(tapCount); }
  engine::Camera* ControlCamera() const { return controlCamera.get(); }

 protected:
  // The press step of a touch that begins over the free control: press callbacks, tap counting
  // with the double-tap callbacks, then the finger.
  void PressWith(const UiTouch& touch);
  // Whether a ray from the control camera through the touch hits this collider.
  bool RayHits(const UiTouch& touch, const engine::Collider* collider) const;

  std::vector<UiControlCallback> collectedControlCallbacks;
  std::vector<UiCallback> collectedCallbacks;
  engine::Ref<engine::Transform> cachedTransform;
  engine::Ref<engine::Camera> controlCamera;
  engine::Ref<engine::Collider> hitCollider;
  engine::Ref<engine::Transform> parentTransform;
  bool started = false;
  float doubleTapDeadline = 0;
  // A float, as the tap counting compares it with 2.
  float tapCount = 0;
  int fingerId = kNoFinger;

 private:
  void CollectListeners();
  void CollectDesignerEntries();
  // The list that a collected callback joins, by the name of the operation it is bound to.
  UiCallback& ListFor(const UiCallback& callback);
};

}  // namespace touch_hud
