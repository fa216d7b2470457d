#pragma once
// A world sprite (a sprite renderer on the same object) showing the icon of whichever of two items
// the player holds, each item known by its key in each of the eight languages. While it shows
// nothing, pressing it drops the inventory's selection.

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace progress {

class InventoryItemSprite : public engine::Behaviour {
  LANTERN_OBJECT(InventoryItemSprite, engine::Behaviour)

  // The scene's input events call these by name; both press.
  static constexpr const char* kPressEntry = "OnSpritePressed";
  static constexpr const char* kClickEntry = "OnSpriteClicked";

  // One key per language index 0 to 7. A list too short for the current language makes the
  // update raise the platform's index error.
  std::vector<std::string> firstItemKeys;
  std::vector<std::string> secondItemKeys;
  // What the inventory held at the last check, and the entry whose icon is shown (-1: none).
  bool hasFirst = false;
  bool hasSecond = false;
  int shownIndex = -1;

  void Start() override;
  // With both items held the sprite shown before stays.
  void Update() override;
  void Press();
  void OnSpritePressed() { Press(); }
  void OnSpriteClicked() { Press(); }

 private:
  // Shows the entry of `keys`' current-language key; without one, blanks the sprite and keeps
  // `shownIndex`.
  void ShowEntryOf(const std::vector<std::string>& keys, int lang);
};

}  // namespace progress
