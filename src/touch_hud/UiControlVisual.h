#pragma once
// The touch crosshair: a control drawn as a small textured object on the touch UI. It shows the
// crosshair icon that the interaction code sets on the player's hub; every frame it looks for a
// target on the target layers in plain sight of the player's camera; while a target stays in
// front of the camera it glides to the target's place on the screen, takes its locked colour (and
// icon) and, while the player leaves the look axes alone, turns the view toward it. It grows a
// little while pressed and fades in and out through the UI tweener.

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/PlayerEventHub.h"
#include "touch_hud/TouchLookPad.h"
#include "touch_hud/UiControl.h"
#include "touch_hud/UiTweener.h"

#include <map>
#include <string>

namespace touch_hud {

class UiControlVisual : public UiControl {
  LANTERN_OBJECT(UiControlVisual, UiControl)

  static constexpr const char* kCrosshairShownEvent = "CrosshairShown";
  static constexpr const char* kCrosshairLockedEvent = TouchLookPad::kCrosshairLockedEvent;
  static constexpr int kDefaultTargetLayer = 25;
  // Never in the way of the line of sight to a target.
  static constexpr int kSightIgnoredLayer = 27;
  static constexpr float kPressTime = 0.15f;
  static constexpr float kAimAssistRate = 3.0f;
  static constexpr float kGrabIconFactor = 3.0f;
  static constexpr const char* kNoHubWarning = "{}: no player hub on the touch UI root; the crosshair neither searches nor tracks";
  static constexpr const char* kNoCameraWarning =
      "{}: no first-person camera under the player hub; the crosshair neither searches nor tracks";

  engine::Color lockedColor{1, 0, 0, 1};
  float colorFadeTime = 0.25f;
  int targetLayers = 1 << kDefaultTargetLayer;
  float iconScaleFactor = 2.0f;
  engine::Ref<engine::Texture> lockedIcon;
  bool pressFeedback = true;
  float pressScale = 1.25f;
  bool trackTarget = true;
  float followSpeed = 20;
  float searchRadius = 1.0f;
  float trackRadius = 2.0f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  virtual bool TargetLocked() { return targetLocked; }
  virtual engine::Color CurrentColor();
  virtual void ApplyColor();
  virtual void TrackTarget();
  virtual void OnHideA() { SetVisible(false); }
  virtual void OnShowA() { SetVisible(true); }
  virtual void OnHideB() { SetVisible(false); }
  virtual void OnShowB() { SetVisible(true); }
  virtual void OnControlPress();
  virtual void OnControlRelease();
  virtual void SetVisible(bool value) { visible = value; }
  virtual void SearchTarget();
  // Icons are textures here; the toolkit button takes any asset and shows it by name.
  virtual engine::Object* CrosshairIcon();
  virtual void SetCrosshairIcon(engine::Object* icon);

  // Hub handlers: the crosshair value, and the zoom (A) and death (B) pairs that hide and show it.
  engine::Value OnGet_Crosshair();
  void OnSet_Crosshair(engine::Value icon);
  void OnStart_Zoom() { OnHideA(); }
  void OnStop_Zoom() { OnShowA(); }
  void OnStart_Dead() { OnHideB(); }
  void OnStop_Dead() { OnShowB(); }

  engine::Transform* target() const { return target_.get(); }
  bool visibleNow() const { return visible; }
  bool suspendedNow() const { return suspended; }
  engine::Vector3 homePosition() const { return home_; }
  engine::Vector3 restScale() const { return rest_; }
  const UiTweenHandlePtr& colorHandle() const { return colorHandle_; }

 protected:
  // The scale an icon asks for: the rest scale for the icon of awake, larger for any other.
  engine::Vector3 IconScale(const std::string& iconName, const std::string& restIconName) const;
  // The transform of a collider, remembered from its first sighting.
  engine::Transform* TransformOf(engine::Collider* collider);
  // The hub, or null; warns once when the search needs it and it is missing.
  framework::PlayerEventHub* Hub();
  // Whether the search and tracking can run (a hub and the player's camera); warns once if not.
  bool CanLook();
  void SetIconScale(const engine::Vector3& scale);

  engine::Ref<engine::Renderer> visualRenderer;
  engine::Ref<engine::GameObject> visualObject;
  engine::Color baseColor{0, 0, 0, 0};
  engine::Ref<engine::Camera> playerCamera;
  engine::Vector3 home_;
  engine::Vector3 rest_{1, 1, 1};
  std::string baseIconName;
  engine::Vector3 targetPosition;
  engine::Ref<engine::Transform> target_;
  bool targetLocked = false;
  bool visible = true;
  bool suspended = false;
  UiTweenHandlePtr colorHandle_ = UiTweenHandle::Create();
  UiTweenHandlePtr scaleHandle_ = UiTweenHandle::Create();

 private:
  struct HandleOrder {
    bool operator()(engine::ObjectHandle a, engine::ObjectHandle b) const {
      return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
  };
  // Keyed by handle, so that a collider made where a freed one stood is never taken for it.
  std::map<engine::ObjectHandle, engine::Ref<engine::Transform>, HandleOrder> colliderTransforms_;
  bool globalsRegistered_ = false;
  bool warnedNoHub_ = false;
  bool warnedNoCamera_ = false;
};

}  // namespace touch_hud
