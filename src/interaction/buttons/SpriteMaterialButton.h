#pragma once
// The buttons of a material chooser view (opened by a collider activator): a next button that
// steps through its materials, wrapping, a previous button that steps back the next button's index
// down to the first material, and a leave button that gives the player back. The shown material
// goes to the renderer of `materialTarget`; an index outside the list changes nothing, and a
// missing part is skipped.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace interaction {

class SpriteMaterialButton : public engine::Behaviour {
  LANTERN_OBJECT(SpriteMaterialButton, engine::Behaviour)

  static constexpr int kNext = 0;
  static constexpr int kPrevious = 1;
  static constexpr int kLeave = 2;

  // Editor labels of the modes; not read at run time.
  std::vector<std::string> modeLabels{"Next material", "Previous material", "Leave the view"};
  int mode = kNext;
  engine::Ref<engine::GameObject> materialTarget;
  std::vector<engine::Ref<engine::Material>> materials;
  // The shown material's index; the next button's is the one both buttons step.
  int materialIndex = 0;
  // For a previous button: the next button whose index it steps back. Its list must be the same.
  engine::Ref<SpriteMaterialButton> nextButton;
  // For a leave button.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Sprite> upSprite;
  engine::Ref<engine::Sprite> downSprite;
  // For a leave button: the objects of the activator that opened the view.
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::GameObject> viewObject;
  engine::Ref<engine::GameObject> colliderObject;

  void Start() override;
  // The pointer and touch press entries.
  void Press();
  // The pointer and touch release entries.
  void Release();

 private:
  void ShowMaterial(int index) const;
  void Leave() const;
};

}  // namespace interaction
