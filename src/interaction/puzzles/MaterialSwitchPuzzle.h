#pragma once
// A rotation puzzle in a close-up view: three pieces turn about their own x axis. The arrow keys
// select a piece (shown by a highlight material) and turn it while held, 40 degrees a second one
// way and 50 the other. Each piece carries a marker; a PlacementSensor at the marker's goal
// counts it in while it is there, and the puzzle is solved, once per scene, in the first frame
// of the view in which as many markers are in place as it requires.

#include "interaction/puzzles/PuzzleView.h"

#include <vector>

namespace interaction {

class MaterialSwitchPuzzle : public PuzzleView {
  LANTERN_OBJECT(MaterialSwitchPuzzle, PuzzleView)

  static constexpr int kPieceCount = 3;
  static constexpr float kForwardTurnSpeed = 40;   // degrees a second, Left arrow
  static constexpr float kBackwardTurnSpeed = 50;  // degrees a second, Right arrow

  int requiredCount = 0;
  std::vector<engine::Ref<engine::GameObject>> pieces = std::vector<engine::Ref<engine::GameObject>>(kPieceCount);
  Renderers pieceRenderers = Renderers(kPieceCount);
  // Markers in place now, kept by the sensors also while the view is closed.
  int placedCount = 0;
  bool solved = false;
  int selectedPiece = 0;

  void Start() override;
  void Update() override;

 protected:
  Renderers& SelectionRenderers() override { return pieceRenderers; }

 private:
  void SteerSelectedPiece();
};

}  // namespace interaction
