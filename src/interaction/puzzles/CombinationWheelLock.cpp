/*
 * Runs the lock while its view is open. Update turns key releases into wheel selection and tweened
 * turns, then compares the digits with the code; the digits are not computed from the turns but
 * read from the shared list. A match starts OpenRoutine, which completes the puzzle first and
 * returns the player and controls after the delay.
 */
#include "interaction/puzzles/CombinationWheelLock.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "interaction/ListElement.h"
#include "tween/HashtableTween.h"

namespace interaction {

using engine::Input;
using engine::KeyCode;

void CombinationWheelLock::Start() {
  // Overrides whatever value the registered field was loaded with.
  solved = false;
  selectedWheel = 0;
  StartPuzzle();
}

void CombinationWheelLock::Update() {
  if (!ViewOpen()) return;
  if (keyboardControl) {
    // A turn goes to the wheel selected before this frame's Right or Left.
    if (Input::GetKeyUp(KeyCode::UpArrow)) TurnSelectedWheel(kTurnStep);
    if (Input::GetKeyUp(KeyCode::DownArrow)) TurnSelectedWheel(-kTurnStep);
    // Selection wraps round: Right from wheel 3 goes to 0, and Left from 0 goes to 3.
    if (Input::GetKeyUp(KeyCode::RightArrow) && ++selectedWheel > kWheelCount - 1) selectedWheel = 0;
    if (Input::GetKeyUp(KeyCode::LeftArrow) && --selectedWheel < 0) selectedWheel = kWheelCount - 1;
    Highlight(selectedWheel);
  }
  // Checked with or without keyboard control. The flag is set before the routine starts, so later
  // frames with the same digits do not start it again.
  if (!solved && ReadCode() == code) {
    solved = true;
    StartCoroutine(kOpenRoutine);
  }
}

void CombinationWheelLock::TurnSelectedWheel(float degrees) {
  engine::GameObject& wheel = *ElementAt(wheels, selectedWheel);
  const engine::Vector3 euler = wheel.transform()->eulerAngles();
  tween::HashtableTween::TurnOffset(&wheel, engine::Vector3(euler.x, euler.y, degrees), kTurnTime);
}

std::string CombinationWheelLock::ReadCode() const {
  std::string read;
  // Digits 3, 1, 4, 5 read as "3145", so a code of other than four digits cannot match while each
  // entry is one digit.
  for (int wheel = 0; wheel < kWheelCount; ++wheel) read += std::to_string(ElementAt(digits, wheel));
  return read;
}

engine::Coroutine CombinationWheelLock::OpenRoutine() {
  completion.Complete(*this);
  if (completion.keepUsable) usableCollider->SetEnabled(true);
  co_await engine::WaitForSeconds(kReturnDelay);
  if (keyboardControl) ClearHighlight();
  playerObject->SetActive(true);
  // The player is switched on directly, not through ShowPlayer, so that the companions return only
  // for a Notify completion.
  if (completion.action == CompletionAction::Notify) {
    hiddenWithPlayerA->SetActive(true);
    hiddenWithPlayerB->SetActive(true);
  }
  GiveBackControls();
}

void CombinationWheelLock::ShowPlayer(bool shown) {
  PuzzleView::ShowPlayer(shown);
  hiddenWithPlayerA->SetActive(shown);
  hiddenWithPlayerB->SetActive(shown);
}

LANTERN_REGISTER(CombinationWheelLock) {
  LANTERN_FIELD(hiddenWithPlayerA);
  LANTERN_FIELD(hiddenWithPlayerB);
  LANTERN_FIELD(code);
  LANTERN_FIELD(wheels);
  LANTERN_FIELD(wheelRenderers);
  LANTERN_FIELD(digits);
  LANTERN_FIELD(solved);
  LANTERN_FIELD(selectedWheel);
  LANTERN_CALLABLE(OpenRoutine);
}

}  // namespace interaction
