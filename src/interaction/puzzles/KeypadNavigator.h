#pragma once
// The keypad as a whole: a code typed on twelve KeypadButtons into a shared display, checked
// against `code`. It holds the completion and the close-up view, and with keyboardControl lets the
// arrow keys move a highlight over the key grid (wrapping at every edge) and press the highlighted
// key with Return.

#include "engine/math/Vector2.h"
#include "interaction/puzzles/PuzzleView.h"

#include <string>
#include <vector>

namespace interaction {

class KeypadButton;

class KeypadNavigator : public PuzzleView {
  LANTERN_OBJECT(KeypadNavigator, PuzzleView)

  static constexpr int kKeyCount = 12;
  static constexpr int kColumns = 3;
  static constexpr int kRows = 4;
  // The labels of the two bottom corners of the grid, beside the ten digit texts.
  static constexpr const char* kBottomLeftLabel = "*";
  static constexpr const char* kBottomRightLabel = "#";

  // Compared as text with the display.
  std::string code;
  // The digit keys 0 to 9, then the bottom-left and the bottom-right key.
  std::vector<engine::Ref<KeypadButton>> keys = std::vector<engine::Ref<KeypadButton>>(kKeyCount);
  // The keys' renderers, in the same order.
  Renderers keyRenderers = Renderers(kKeyCount);
  // The label of each cell, by row and column; a label that is no key's label selects nothing.
  std::vector<std::vector<std::string>> gridLabels{
      {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {kBottomLeftLabel, "0", kBottomRightLabel}};
  // x: column 0 to 2, y: row 0 to 3.
  engine::Vector2 selection;

  // The labels of the twelve keys, in key order.
  static const std::string& KeyLabel(int key);

  void Start() override;
  void Update() override;

 protected:
  Renderers& SelectionRenderers() override { return keyRenderers; }

 private:
  void MoveSelection();
};

}  // namespace interaction
