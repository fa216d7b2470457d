#pragma once
// The close-up view that the keypad, the combination wheel lock and the material puzzle share:
// using the puzzle hides the first-person player, shows the view and takes the cursor and play;
// solving or leaving it gives them back. The puzzle's own collider is what makes it usable: off
// while the view is open, off for good once a recorded completion is found at start.
//
// Each puzzle names its own selection renderers (the keys, wheels or pieces that show the
// keyboard's highlight) and may hide more with the player.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "interaction/puzzles/SavedCompletion.h"

#include <vector>

namespace interaction {

class PuzzleView : public engine::Behaviour {
  LANTERN_OBJECT(PuzzleView, engine::Behaviour)

  engine::Ref<engine::GameObject> viewObject;
  engine::Ref<engine::GameObject> playerObject;
  // The arrow keys work and the selection shows by material; else only the other inputs work.
  bool keyboardControl = false;
  engine::Ref<engine::Material> normalMaterial;
  engine::Ref<engine::Material> highlightMaterial;
  SavedCompletion completion;
  // The puzzle object's own collider, found at start.
  engine::Ref<engine::Collider> usableCollider;

  // The use message reaches it (InteractionVocabulary.h).
  void Enter();
  // Leaves without solving, always making the puzzle usable again.
  void Exit();
  // The completion, then the player back; the collider only with keepUsable.
  void Solve();

 protected:
  using Renderers = std::vector<engine::Ref<engine::Renderer>>;

  // The collider, and off when the completion is already recorded.
  void StartPuzzle();
  // The player object is hidden and the view shown: the puzzle has the controls.
  bool ViewOpen() const;
  // The renderer at `selected` gets the highlight, every other the normal material.
  void Highlight(int selected);
  void ClearHighlight();
  void GiveBackControls();

  virtual Renderers& SelectionRenderers() = 0;
  // The player object and whatever else hides with it.
  virtual void ShowPlayer(bool shown);
};

}  // namespace interaction
