/*
 * Switches between play and the close-up by setting the player, the view, the collider and two
 * KeyBindingsController flags together. Enter takes the controls; Exit and Solve return them, and
 * only Solve runs the completion. StartPuzzle has to come first, since the others use the collider
 * it finds.
 */
#include "interaction/puzzles/PuzzleView.h"

#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using progress::KeyBindingsController;

void PuzzleView::StartPuzzle() {
  usableCollider = GetComponent<engine::Collider>();
  if (completion.IsRecorded()) usableCollider->SetEnabled(false);
}

void PuzzleView::Enter() {
  KeyBindingsController::cursorLocked = false;
  usableCollider->SetEnabled(false);
  ShowPlayer(false);
  viewObject->SetActive(true);
  KeyBindingsController::gameplayActive = false;
}

void PuzzleView::Exit() {
  // Without keyboard control the materials are left alone, as no highlight was set by the arrow
  // keys.
  if (keyboardControl) ClearHighlight();
  KeyBindingsController::cursorLocked = true;
  usableCollider->SetEnabled(true);
  ShowPlayer(true);
  viewObject->SetActive(false);
  KeyBindingsController::gameplayActive = true;
}

void PuzzleView::Solve() {
  completion.Complete(*this);
  // Enter switched the collider off; without keepUsable it stays off, and the solved puzzle cannot
  // be used again.
  if (completion.keepUsable) usableCollider->SetEnabled(true);
  if (keyboardControl) ClearHighlight();
  playerObject->SetActive(true);
  GiveBackControls();
}

void PuzzleView::GiveBackControls() {
  viewObject->SetActive(false);
  KeyBindingsController::cursorLocked = true;
  KeyBindingsController::gameplayActive = true;
}

bool PuzzleView::ViewOpen() const { return !playerObject->activeSelf() && viewObject->activeSelf(); }

void PuzzleView::Highlight(int selected) {
  Renderers& renderers = SelectionRenderers();
  for (size_t i = 0; i < renderers.size(); ++i)
    renderers[i]->SetMaterial(static_cast<int>(i) == selected ? highlightMaterial.get() : normalMaterial.get());
}

// No index equals -1, so all renderers get the normal material.
void PuzzleView::ClearHighlight() { Highlight(-1); }

void PuzzleView::ShowPlayer(bool shown) { playerObject->SetActive(shown); }

LANTERN_REGISTER(PuzzleView) {
  LANTERN_FIELD(viewObject);
  LANTERN_FIELD(playerObject);
  LANTERN_FIELD(keyboardControl);
  LANTERN_FIELD(normalMaterial);
  LANTERN_FIELD(highlightMaterial);
  LANTERN_FIELD(completion);
  LANTERN_FIELD(usableCollider);
  LANTERN_CALLABLE(Enter);
  // Lets the Use message arrive at Enter.
  LANTERN_CALLABLE_ALIAS(Enter, InteractionVocabulary::kUse);
  LANTERN_CALLABLE(Exit);
}

}  // namespace interaction
