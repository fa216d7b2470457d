#pragma once
// A lock of four number wheels in a close-up view. The arrow keys select a wheel and turn it by a
// tween; a WheelDigitSensor beside each wheel reads the face in its reading position into
// `digits`. When the four digits, written one after the other, equal `code`, the lock performs its
// completion at once and gives the player back half a second later. It opens once per scene.
//
// Two companion objects hide and show with the player; after a recorded completion they stay
// hidden.

#include "interaction/puzzles/PuzzleView.h"

#include <string>
#include <vector>

namespace interaction {

class CombinationWheelLock : public PuzzleView {
  LANTERN_OBJECT(CombinationWheelLock, PuzzleView)

  static constexpr int kWheelCount = 4;
  static constexpr int kFacesPerWheel = 5;
  // The faces of wheel w (1 to 4) are child objects with colliders named kFaceNames[w - 1][p - 1]
  // for digit p (1 to 5).
  static constexpr const char* kFaceNames[kWheelCount][kFacesPerWheel] = {
      {"Wheel1Face1", "Wheel1Face2", "Wheel1Face3", "Wheel1Face4", "Wheel1Face5"},
      {"Wheel2Face1", "Wheel2Face2", "Wheel2Face3", "Wheel2Face4", "Wheel2Face5"},
      {"Wheel3Face1", "Wheel3Face2", "Wheel3Face3", "Wheel3Face4", "Wheel3Face5"},
      {"Wheel4Face1", "Wheel4Face2", "Wheel4Face3", "Wheel4Face4", "Wheel4Face5"},
  };
  // Degrees about the wheel's z axis per key press. One face is 72, so a wheel drifts off its faces
  // as it turns. The turn's amount also carries the wheel's Euler x and y as they stand, so only a
  // wheel standing at x = y = 0 turns about z alone.
  static constexpr float kTurnStep = 73;
  static constexpr float kTurnTime = 1;
  static constexpr float kReturnDelay = 0.5f;
  static constexpr const char* kOpenRoutine = "OpenRoutine";

  engine::Ref<engine::GameObject> hiddenWithPlayerA;
  engine::Ref<engine::GameObject> hiddenWithPlayerB;
  // Compared as text with the four digits joined.
  std::string code;
  std::vector<engine::Ref<engine::GameObject>> wheels = std::vector<engine::Ref<engine::GameObject>>(kWheelCount);
  Renderers wheelRenderers = Renderers(kWheelCount);
  // Read by the sensors; kept across entries.
  std::vector<int> digits{1, 1, 1, 1};
  // The lock has opened in this scene.
  bool solved = false;
  int selectedWheel = 0;

  void Start() override;
  void Update() override;
  engine::Coroutine OpenRoutine();

  // The digits joined without separators.
  std::string ReadCode() const;

 protected:
  Renderers& SelectionRenderers() override { return wheelRenderers; }
  void ShowPlayer(bool shown) override;

 private:
  void TurnSelectedWheel(float degrees);
};

}  // namespace interaction
