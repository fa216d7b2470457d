/*
 * Draws the selection grids in OnGUI and acts only when a grid returns something other than the
 * stored index. A new object goes through Select, which also retargets the orbit camera; a new
 * level goes through SetLodChoice to the switchers under the shown object. Both methods store the
 * index that the next OnGUI compares with.
 */
#include "lod/demo/LodDemoController.h"

#include "lod/demo/LodDemoOrbitCamera.h"
#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace lod {

void LodDemoController::Start() {
  engine::QualitySettings::SetQualityLevel(static_cast<int>(engine::QualitySettings::names().size()) - 1, true);
  // Starts at 1 because Select(0) below shows the first object.
  for (size_t i = 1; i < demoObjects.size(); ++i)
    if (engine::GameObject* object = demoObjects[i].get()) object->SetActive(false);
  Select(0);
}

void LodDemoController::Select(int index) {
  // Hiding comes before showing so that selecting the object already shown, as Start does by
  // default, leaves it visible.
  demoObjects.at(selectedIndex)->SetActive(false);
  engine::GameObject& shown = *demoObjects.at(index);
  shown.SetActive(true);
  selectedIndex = index;
  if (LodDemoOrbitCamera* orbit = LodDemoOrbitCamera::OnMainCamera()) orbit->SetTarget(&shown);
}

void LodDemoController::SetLodChoice(int choice) {
  lodChoice = choice;
  for (ScreenSizeLodSwitcher* switcher :
       demoObjects.at(selectedIndex)->GetComponentsInChildren<ScreenSizeLodSwitcher>()) {
    // The choices run one ahead of the levels, since entry 0 means by size: choice 3, labelled
    // Level 2, forces level 2.
    if (choice <= 0) switcher->ClearForcedLevel();
    else switcher->ForceLevel(choice - 1);
  }
}

void LodDemoController::OnGUI() {
  engine::GUI::skin()->label().normal().SetTextColor(engine::Color::black());
  engine::GUI::Label(engine::Rect(2, 70, 200, 100), kTitle);
  const int chosen = engine::GUI::SelectionGrid(engine::Rect(2, 90, 250, 80), selectedIndex, objectLabels, 1);
  if (chosen != selectedIndex) Select(chosen);
  // lodChoice is kept while other objects are shown, so the panel comes back with the last choice.
  if (selectedIndex != kLevelPanelObject) return;
  const float width = static_cast<float>(engine::Screen::width());
  engine::GUI::Label(engine::Rect(width - 102, 2, 100, 24), kLevelsTitle);
  const std::vector<std::string> choices(std::begin(kLevelChoices), std::end(kLevelChoices));
  const int level = engine::GUI::SelectionGrid(engine::Rect(width - 102, 24, 100, 110), lodChoice, choices, 1);
  if (level != lodChoice) SetLodChoice(level);
}

LANTERN_REGISTER(LodDemoController) {
  LANTERN_FIELD(demoObjects);
  LANTERN_FIELD(objectLabels);
  LANTERN_FIELD(selectedIndex);
  LANTERN_FIELD(lodChoice);
  LANTERN_CALLABLE(Select);
  LANTERN_CALLABLE(SetLodChoice);
}

}  // namespace lod
