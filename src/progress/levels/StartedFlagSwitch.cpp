/*
 * Reads the started mark when the component starts and switches two objects in opposite
 * directions: 0 shows notStartedObject, 1 shows startedObject.
 */
#include "progress/levels/StartedFlagSwitch.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/LevelFlowKeys.h"

namespace progress {

void StartedFlagSwitch::Start() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey) == 0) {
    startedObject->SetActive(false);
    notStartedObject->SetActive(true);
  }
  // Tested on its own instead of by an else, so a mark of 2 matches neither branch.
  if (PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey) == 1) {
    startedObject->SetActive(true);
    notStartedObject->SetActive(false);
  }
}

LANTERN_REGISTER(StartedFlagSwitch) {
  LANTERN_FIELD(startedObject);
  LANTERN_FIELD(notStartedObject);
}

}  // namespace progress
