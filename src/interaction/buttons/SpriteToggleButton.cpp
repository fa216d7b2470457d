/*
 * PuzzleLeaveButton does all the work and asks its subclass for the puzzle through Puzzle(). The
 * subclasses differ only in the type of reference they hold, so each can be bound to its own kind
 * of puzzle.
 */
#include "interaction/buttons/SpriteToggleButton.h"

#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

// Replaces any source set in the scene.
void PuzzleLeaveButton::Start() { audioSource = GetComponent<engine::AudioSource>(); }

void PuzzleLeaveButton::Press() {
  if (spriteRenderer) spriteRenderer->SetSprite(downSprite.get());
  if (pressSound && audioSource) audioSource->PlayOneShot(pressSound.get());
  // A null puzzle still leaves the button its sprite and sound.
  if (PuzzleView* puzzle = Puzzle()) puzzle->Exit();
}

void PuzzleLeaveButton::Release() {
  if (spriteRenderer) spriteRenderer->SetSprite(upSprite.get());
}

LANTERN_REGISTER(PuzzleLeaveButton) {
  LANTERN_FIELD(spriteRenderer);
  LANTERN_FIELD(upSprite);
  LANTERN_FIELD(downSprite);
  LANTERN_FIELD(pressSound);
  LANTERN_FIELD(audioSource);
  LANTERN_CALLABLE(Press);
  LANTERN_CALLABLE(Release);
  RegisterPressAndRelease<&PuzzleLeaveButton::Press, &PuzzleLeaveButton::Release>(t);
}

LANTERN_REGISTER(SpriteToggleButton) { LANTERN_FIELD(puzzle); }

LANTERN_REGISTER(SpriteToggleButtonB) { LANTERN_FIELD(puzzle); }

}  // namespace interaction
