#pragma once
// The leave buttons of the puzzle views: sprites with colliders that the player presses by pointer
// or finger. A press shows the pressed sprite, plays the press sound when there is one and leaves
// the puzzle's view; a release shows the released sprite. SpriteToggleButton leaves a
// MaterialSwitchPuzzle, SpriteToggleButtonB a CombinationWheelLock; a missing part is skipped.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "interaction/puzzles/CombinationWheelLock.h"
#include "interaction/puzzles/MaterialSwitchPuzzle.h"

namespace interaction {

class PuzzleLeaveButton : public engine::Behaviour {
  LANTERN_OBJECT(PuzzleLeaveButton, engine::Behaviour)

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Sprite> upSprite;
  engine::Ref<engine::Sprite> downSprite;
  engine::Ref<engine::AudioClip> pressSound;
  // The button's own source, found at start.
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  // The pointer and touch press entries.
  void Press();
  // The pointer and touch release entries.
  void Release();

 protected:
  virtual PuzzleView* Puzzle() const = 0;
};

class SpriteToggleButton : public PuzzleLeaveButton {
  LANTERN_OBJECT(SpriteToggleButton, PuzzleLeaveButton)

  engine::Ref<MaterialSwitchPuzzle> puzzle;

 protected:
  PuzzleView* Puzzle() const override { return puzzle.get(); }
};

class SpriteToggleButtonB : public PuzzleLeaveButton {
  LANTERN_OBJECT(SpriteToggleButtonB, PuzzleLeaveButton)

  engine::Ref<CombinationWheelLock> puzzle;

 protected:
  PuzzleView* Puzzle() const override { return puzzle.get(); }
};

}  // namespace interaction
