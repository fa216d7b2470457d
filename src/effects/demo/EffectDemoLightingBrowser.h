#pragma once
// The effects' lighting demonstration screen: shows one effect prefab of a list at a time, placed
// and aimed by its kind, re-activates it each time its config deactivates it, steps through the
// list with two buttons, switches a dark lighting mode and re-tints the effect from a hue slider.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"

#include <vector>

namespace effects {

class EffectDemoLightingBrowser : public engine::Behaviour {
  LANTERN_OBJECT(EffectDemoLightingBrowser, engine::Behaviour)

 public:
  static constexpr const char* kPreviousCaption = "Previous Effect";
  static constexpr const char* kNextCaption = "Next Effect";
  static constexpr const char* kNamePrefix = "Prefab name is \"";
  static constexpr const char* kNameSuffix = "\"";
  static constexpr const char* kDarkCaption = "Day / Night";
  static constexpr const char* kHueLabel = "Hue";
  // What the shared collision handler writes before the name of the object hit.
  static constexpr const char* kHitLogPrefix = "Effect hit ";
  // The two colour properties re-tinted on renderers; projectors take the first.
  static constexpr const char* kTintColor = "_TintColor";
  static constexpr const char* kColor = "_Color";
  // Stepping cancels this operation's pending calls; the browser itself schedules none.
  static constexpr const char* kCancelledOperation = "ReplaceEffect";
  // Positions in the list at which the extra object shows.
  static constexpr int kExtraIndexA = 14;
  static constexpr int kExtraIndexB = 22;
  // Screens above this density scale the GUI up.
  static constexpr float kBaseDpi = 200;
  static constexpr int kBaseFontSize = 15;
  static constexpr float kHueEpsilon = 0.001f;

  engine::Ref<engine::Texture> hueTexture;
  int startIndex = 0;
  engine::Ref<engine::Light> sun;
  engine::Ref<engine::GameObject> defaultTarget;
  engine::Ref<engine::GameObject> extraObject;
  engine::Ref<engine::GameObject> sideAnchor;
  engine::Ref<engine::GameObject> stage;
  engine::Vector3 stageLocalPosition;
  engine::Ref<engine::GameObject> frontAnchor;
  std::vector<int> kinds;
  std::vector<engine::Ref<engine::GameObject>> effects;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // d is -1 or +1.
  void Step(int d);
  void ToggleDark();
  void Retint();

  engine::GameObject* current() const { return current_.get(); }
  int index() const { return index_; }
  bool dark() const { return dark_; }
  float hue() const { return hue_; }
  void SetHue(float hue) { hue_ = hue; }
  float uiScale() const { return ui_scale_; }
  const engine::GUIStyle& labelStyle() const { return label_style_; }

  // The colour of a six-sector hue wheel at a = hue / 255: the browser's first guess of a tint.
  static engine::Color WheelColor(float a);

 private:
  enum class Placement { First, AfterDeactivation, AfterStep };

  int Kind() const;
  engine::Transform* StageParent() const;
  // Where the current kind puts its effect; false when it shows nothing there.
  bool PlacementPosition(Placement when, engine::Vector3& at) const;
  engine::GameObject* KindTarget();
  void Place(const engine::Vector3& at);
  void OnDeactivated(engine::Object* sender);
  void ApplyMotion();

  float saved_sun_intensity_ = 0;
  engine::Color saved_ambient_;
  engine::Ref<engine::GameObject> current_;
  bool dark_ = false;
  int index_ = 0;
  engine::Ref<ProjectileEffectConfig> current_config_;
  bool respawn_pending_ = false;
  float hue_ = 0;
  engine::GUIStyle label_style_;
  float ui_scale_ = 1;
};

}  // namespace effects
