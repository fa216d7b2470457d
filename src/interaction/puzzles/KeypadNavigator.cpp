/*
 * Maps a cell of the label grid to a key and passes the keyboard's input on to it. Update moves
 * the selection, reads the label of the selected cell and looks for the key index with that label.
 * This one index then picks both the renderer to highlight and the KeypadButton to press, so the
 * two lists must stay in the same order.
 */
#include "interaction/puzzles/KeypadNavigator.h"

#include "engine/input/Input.h"
#include "interaction/ListElement.h"
#include "interaction/puzzles/KeypadButton.h"

#include <array>

namespace interaction {

using engine::Input;
using engine::KeyCode;

// The table is built on the first call and kept; at() throws for a key outside 0 to 11.
const std::string& KeypadNavigator::KeyLabel(int key) {
  static const std::array<std::string, kKeyCount> labels = [] {
    std::array<std::string, kKeyCount> l;
    for (int digit = 0; digit < 10; ++digit) l[static_cast<size_t>(digit)] = KeypadButton::kDigitTexts[digit];
    l[10] = kBottomLeftLabel;
    l[11] = kBottomRightLabel;
    return l;
  }();
  return labels.at(static_cast<size_t>(key));
}

void KeypadNavigator::Start() { StartPuzzle(); }

void KeypadNavigator::Update() {
  if (!keyboardControl || !viewObject->activeSelf()) return;
  MoveSelection();
  const std::vector<std::string>& row = ElementAt(gridLabels, static_cast<int>(selection.y));
  const std::string& label = ElementAt(row, static_cast<int>(selection.x));
  for (int key = 0; key < kKeyCount; ++key) {
    // When no key has the label, Highlight is not called and the materials stay as they were.
    if (label != KeyLabel(key)) continue;
    Highlight(key);
    if (Input::GetKeyUp(KeyCode::Return)) ElementAt(keys, key)->Press();
  }
}

// Every arrow is read in the same frame, in this order.
void KeypadNavigator::MoveSelection() {
  // From column 2 a step right gives 3, which wraps to 0; from column 0 a step left gives -1,
  // which wraps to 2.
  if (Input::GetKeyUp(KeyCode::RightArrow) && ++selection.x > kColumns - 1) selection.x = 0;
  if (Input::GetKeyUp(KeyCode::LeftArrow) && --selection.x < 0) selection.x = kColumns - 1;
  if (Input::GetKeyUp(KeyCode::UpArrow) && --selection.y < 0) selection.y = kRows - 1;
  if (Input::GetKeyUp(KeyCode::DownArrow) && ++selection.y > kRows - 1) selection.y = 0;
}

LANTERN_REGISTER(KeypadNavigator) {
  LANTERN_FIELD(code);
  LANTERN_FIELD(keys);
  LANTERN_FIELD(keyRenderers);
  LANTERN_FIELD(gridLabels);
  LANTERN_FIELD(selection);
}

}  // namespace interaction
