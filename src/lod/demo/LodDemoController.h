#pragma once
// The LOD demonstration's presenter: shows one demonstration object at a time, chosen from a list,
// runs at the highest quality level, and for the third object lets the user force a level of
// detail on the shown object's switchers.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace lod {

class LodDemoController : public engine::Behaviour {
  LANTERN_OBJECT(LodDemoController, engine::Behaviour)

  static constexpr const char* kTitle = "Level-of-detail demonstration";
  static constexpr const char* kLevelsTitle = "Level of detail";
  static constexpr const char* kLevelChoices[5] = {"By size", "Level 0", "Level 1", "Level 2", "Level 3"};
  static constexpr int kLevelPanelObject = 2;

  std::vector<engine::Ref<engine::GameObject>> demoObjects;
  std::vector<std::string> objectLabels = {"Single mesh", "Several meshes", "Forced levels"};
  int selectedIndex = 0;
  // 0: levels by size; n above 0: level n - 1 forced.
  int lodChoice = 0;

  void Start() override;
  void OnGUI() override;
  // Hides the shown object, shows this one and points the orbit camera at it.
  void Select(int index);
  void SetLodChoice(int choice);
};

}  // namespace lod
