/*
 * Runs the selection, the turning and the solve test while the view is open. The turning here
 * never touches placedCount: the sensors change it, and Update only compares it with
 * requiredCount.
 */
#include "interaction/puzzles/MaterialSwitchPuzzle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "interaction/ListElement.h"

namespace interaction {

using engine::Input;
using engine::KeyCode;

void MaterialSwitchPuzzle::Start() {
  selectedPiece = 0;
  StartPuzzle();
}

void MaterialSwitchPuzzle::Update() {
  if (!ViewOpen()) return;
  if (keyboardControl) SteerSelectedPiece();
  // Needs the exact number, so a count above requiredCount does not solve. The solved flag keeps
  // Solve from running again in later frames or when the view is reopened.
  if (placedCount == requiredCount && !solved) {
    solved = true;
    Solve();
  }
}

void MaterialSwitchPuzzle::SteerSelectedPiece() {
  if (Input::GetKeyUp(KeyCode::UpArrow) && ++selectedPiece > kPieceCount - 1) selectedPiece = 0;
  if (Input::GetKeyUp(KeyCode::DownArrow) && --selectedPiece < 0) selectedPiece = kPieceCount - 1;
  Highlight(selectedPiece);
  const float dt = engine::Time::deltaTime();
  // Scaled by frame time: a frame of 0.02 seconds turns the piece 0.8 degrees here and 1 degree
  // the other way.
  if (Input::GetKey(KeyCode::LeftArrow))
    ElementAt(pieces, selectedPiece)->transform()->Rotate(engine::Vector3::right(), dt * kForwardTurnSpeed);
  if (Input::GetKey(KeyCode::RightArrow))
    ElementAt(pieces, selectedPiece)->transform()->Rotate(-engine::Vector3::right(), dt * kBackwardTurnSpeed);
}

LANTERN_REGISTER(MaterialSwitchPuzzle) {
  LANTERN_FIELD(requiredCount);
  LANTERN_FIELD(pieces);
  LANTERN_FIELD(pieceRenderers);
  LANTERN_FIELD(placedCount);
  LANTERN_FIELD(solved);
  LANTERN_FIELD(selectedPiece);
}

}  // namespace interaction
