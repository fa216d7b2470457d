#pragma once
// The effects' demonstration screen: shows one effect prefab at a time in front of the camera,
// two buttons step through the list (wrapping at both ends) and a hue slider recolours the shown
// effect's main colours and its light.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <vector>

namespace effects {

class EffectDemoBrowser : public engine::Behaviour {
  LANTERN_OBJECT(EffectDemoBrowser, engine::Behaviour)

 public:
  static constexpr const char* kPreviousCaption = "Previous Effect";
  static constexpr const char* kNextCaption = "Next Effect";
  static constexpr const char* kNamePrefix = "Prefab name is \"";
  static constexpr const char* kNameSuffix = "\"";
  static constexpr const char* kHueLabel = "Hue";
  static constexpr float kBaseDpi = 200;
  static constexpr int kBaseFontSize = 15;
  static constexpr float kHueEpsilon = 0.001f;
  static constexpr float kHueMax = 1530;  // six wheel segments of 255
  // How far below the browser each kind of prefab stands.
  static constexpr float kLowerKind1 = 1, kLowerKind2 = 0.8f;

  engine::Ref<engine::Texture> hueBarTexture;
  std::vector<int> prefabKinds;
  std::vector<engine::Ref<engine::GameObject>> effectPrefabs;
  int currentIndex = 0;
  float hueValue = 0;

  void Start() override;
  void OnGUI() override;

  void ChangeEffect(int step);
  void ApplyHue();
  // The six-segment colour wheel, h in [0, 6); any other value is red.
  static engine::Color HueColor(float h);

  engine::GameObject* currentEffect() const { return currentEffect_.get(); }
  float guiScale() const { return guiScale_; }
  const engine::GUIStyle& labelStyle() const { return labelStyle_; }

 private:
  // The prefab at currentIndex, or null when the list is empty or shorter.
  engine::GameObject* CurrentPrefab() const;
  void Show(float lowered);

  engine::Ref<engine::GameObject> currentEffect_;
  engine::GUIStyle labelStyle_;
  float guiScale_ = 0;
};

}  // namespace effects
