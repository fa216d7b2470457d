#pragma once
// The top of the on-screen control hierarchy, placed on the object of the camera that renders the
// touch UI. It keeps the registered controls (their order is the order in which their touch
// handlers run) and the map from finger ids to the controls each finger holds, finds the player's
// hub for the controls, sets the double-tap window and answers the global query of whether touch
// controls are active. In the editor, while not playing, it keeps its objects on the UI layer and
// the UI camera drawing that layer. Screen anchors under it are repositioned at every refresh.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/PlayerEventHub.h"
#include "player/FirstPersonInputVariant.h"
#include "touch_hud/UiControl.h"
#include "touch_hud/UiScreenAnchor.h"

#include <map>
#include <vector>

namespace touch_hud {

class TouchUiRoot : public engine::Behaviour {
  LANTERN_OBJECT(TouchUiRoot, engine::Behaviour)

  // The global bool query the root answers; the player's touch-aware input asks it by this name.
  static constexpr const char* kTouchUiActiveEvent = player::FirstPersonInputVariant::kTouchControlsActiveEvent;
  // Sent on the plain global channel after every refresh while playing.
  static constexpr const char* kTouchUiRefreshedEvent = "TouchUiRefreshed";
  static constexpr float kDefaultDoubleTapWindow = 0.25f;
  // RoundToDecimals takes fewer than this many decimals.
  static constexpr int kDecimalsLimit = 16;
  static constexpr const char* kDecimalsError = "Rounding digits must be between 0 and 15, inclusive.";

  int uiLayer = 24;
  engine::Ref<framework::PlayerEventHub> playerHub;
  engine::Ref<engine::AudioSource> uiAudioSource;
  engine::Vector2 referenceResolution{1024, 768};
  // The screen size in pixels, as of the last Init.
  engine::Vector2 currentResolution{1024, 768};
  engine::Ref<engine::Camera> uiCamera;
  // Only the editor may switch it off: on a device the root always answers true.
  bool touchUiActive = true;
  std::vector<engine::Ref<UiControl>> controls;
  std::vector<engine::Ref<UiScreenAnchor>> refreshables;
  std::vector<engine::Ref<engine::Transform>> uiTransforms;
  float doubleTapWindow = kDefaultDoubleTapWindow;
  // The controls each finger holds, kept by the controls' finger assignment.
  std::map<int, std::vector<engine::Ref<UiControl>>> fingerControls;

  void Awake() override;
  virtual void Init();
  void OnEnable() override;
  void OnDisable() override;
  virtual bool IsTouchUiActive();
  // Binds the control's touch handlers once and appends it; a listed control is left alone.
  virtual void RegisterControl(UiControl* control);
  virtual void UnregisterControl(UiControl* control);
  virtual void Refresh();
  virtual engine::Vector2 ScreenSize();

  // The camera on the object of the first root under the transform's root object (inactive
  // objects included); null when there is none or it has no camera.
  static engine::Camera* FindUiCamera(const engine::Transform* transform);
  // Each coordinate that is not whole, rounded to that many decimals (halves to even, in double
  // precision). Throws ArgumentOutOfRangeException for 16 decimals or more.
  static engine::Vector3 RoundToDecimals(int decimals, const engine::Vector3& value);
};

}  // namespace touch_hud
