/*
 * Each frame asks the inventory which of two items it holds, by their keys in the current
 * language, and puts that item's icon on the sprite renderer. Update records the answers and
 * ShowEntryOf turns a held key into a list index, then a sprite. That index is looked up afresh
 * each time, since removals shift the entries; Press only tests it for -1.
 */
#include "progress/inventory/InventoryItemSprite.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "progress/inventory/InventoryIcons.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/LanguageSelector.h"

#include <algorithm>

namespace progress {

namespace {

constexpr int kLanguageCount = 8;

bool IsLanguage(int lang) { return lang >= 0 && lang < kLanguageCount; }

// Expects `lang` to have passed IsLanguage; only the upper end is checked here.
const std::string& KeyFor(const std::vector<std::string>& keys, int lang) {
  if (static_cast<size_t>(lang) >= keys.size()) throw engine::IndexOutOfRangeException();
  return keys[static_cast<size_t>(lang)];
}

// With duplicate keys the lowest index wins; -1 means not held.
int IndexOf(const std::string& itemKey) {
  const auto& list = InventoryManager::itemKeys;
  auto it = std::find(list.begin(), list.end(), itemKey);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

void InventoryItemSprite::Start() { shownIndex = -1; }

void InventoryItemSprite::ShowEntryOf(const std::vector<std::string>& keys, int lang) {
  int index = IsLanguage(lang) ? IndexOf(KeyFor(keys, lang)) : -1;
  auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (index == -1) {
    if (renderer) renderer->SetSprite(nullptr);
    return;
  }
  // EntryAt throws if the icon list is shorter than the key list, and `shownIndex` then keeps its
  // earlier value.
  if (renderer) renderer->SetSprite(InventoryIcons::SpriteOf(InventoryManager::EntryAt(InventoryManager::iconNames, index)));
  shownIndex = index;
}

void InventoryItemSprite::Update() {
  int lang = LanguageSelector::languageIndex;
  // For an unknown language both flags keep their last values, and ShowEntryOf then blanks the
  // sprite.
  if (IsLanguage(lang)) {
    hasFirst = InventoryManager::Contains(KeyFor(firstItemKeys, lang));
    hasSecond = InventoryManager::Contains(KeyFor(secondItemKeys, lang));
  }
  if (hasFirst && !hasSecond) {
    ShowEntryOf(firstItemKeys, lang);
  } else if (hasSecond && !hasFirst) {
    ShowEntryOf(secondItemKeys, lang);
  } else if (!hasFirst && !hasSecond) {
    shownIndex = -1;
    if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(nullptr);
  }
}

void InventoryItemSprite::Press() {
  if (shownIndex == -1) InventoryManager::selectedSlot = -1;
}

LANTERN_REGISTER(InventoryItemSprite) {
  LANTERN_FIELD(firstItemKeys);
  LANTERN_FIELD(secondItemKeys);
  LANTERN_FIELD(hasFirst);
  LANTERN_FIELD(hasSecond);
  LANTERN_FIELD(shownIndex);
  LANTERN_CALLABLE(Press);
  t.Method<&InventoryItemSprite::OnSpritePressed>(kPressEntry);
  t.Method<&InventoryItemSprite::OnSpriteClicked>(kClickEntry);
}

}  // namespace progress
