/*
 * Lets the player pick up an item from the scene, with an optional hand-over of another item.
 * Start hides the object if a saved flag is set or the item is already carried. Take runs the
 * hand-over when one is configured, hides the object and starts PickupRoutine, which shows the
 * message and then adds and saves the item. Items are looked up by name in eight languages,
 * because an entry keeps the name it was stored under.
 */
#include "interaction/puzzles/ItemUsePuzzle.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "interaction/PromptLabel.h"
#include "interaction/Required.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/SaveFlags.h"

#include <algorithm>

namespace interaction {

using progress::InventoryManager;

namespace {

// Bounds the language loop below; indexes run from 0 to 7.
constexpr int kLanguageCount = 8;

int EntryOf(const std::string& key) {
  const InventoryManager::List& keys = InventoryManager::itemKeys;
  // Equal keys resolve to the first entry.
  const auto found = std::find(keys.begin(), keys.end(), key);
  return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

// The first entry holding the item under the current language's name, else under another
// language's (empty names of other languages are no names); -1 when the item is not carried.
int CarriedEntry(const LanguageTexts& names) {
  // The current language wins even when another language's name stands earlier in the inventory.
  if (const std::string* current = names.ForCurrentLanguage()) {
    if (const int entry = EntryOf(*current); entry >= 0) return entry;
  }
  // Covers an item stored before a language change: with entries "Lampe" and "Seil", a current
  // name "Lamp" misses, and the other language's "Lampe" gives 0.
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::string& name = *names.ForLanguage(language);
    if (name.empty()) continue;
    if (const int entry = EntryOf(name); entry >= 0) return entry;
  }
  return -1;
}

// The current language's text; an index outside the eight gives the empty text.
const std::string& Current(const LanguageTexts& texts) {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  const std::string* text = texts.ForCurrentLanguage();
  return text ? *text : kNone;
}

void ShowObject(engine::GameObject& object, bool shown) {
  Required(object.GetComponent<engine::Renderer>()).SetEnabled(shown);
  Required(object.GetComponent<engine::Collider>()).SetEnabled(shown);
}

}  // namespace

void ItemUsePuzzle::Start() {
  hasGivenItem = CarriedEntry(givenItemKeys) >= 0;
  if (useSavedFlag) savedFlagSet = progress::SaveFlags::GetBool(savedFlagKey);
  // Here the whole object is switched off, unlike in Take, since no routine has to run.
  if (savedFlagSet || hasGivenItem) TakenObject().SetActive(false);
}

void ItemUsePuzzle::Take() {
  if (requiresItem) HandOver();
  // Only the renderer and collider go off. The object stays active, as it may be the very one that
  // runs PickupRoutine.
  ShowObject(TakenObject(), false);
  StartCoroutine(kPickupRoutine);
}

void ItemUsePuzzle::HandOver() {
  const int entry = CarriedEntry(requiredItemKeys);
  hasRequiredItem = entry >= 0;
  if (!hasRequiredItem) return;
  if (showPlacedObject) {
    // Activating the object does not enable a renderer or collider that was switched off by
    // itself, so both are set as well.
    placedObject->SetActive(true);
    ShowObject(*placedObject, true);
  }
  // The index is valid only until the inventory changes, so nothing may add or remove entries
  // between the lookup and this call.
  InventoryManager::RemoveAt(entry);
  if (deleteSavedKey && engine::PlayerPrefs::HasKey(savedKeyToDelete)) engine::PlayerPrefs::DeleteKey(savedKeyToDelete);
}

engine::Coroutine ItemUsePuzzle::PickupRoutine() {
  PromptLabel::Show(pickupMessages);
  co_await engine::WaitForSeconds(inspect.messageTime);
  PromptLabel::Clear();
  // The item is added only after the message has gone, so until then the inventory does not hold
  // it. Name and description use the language current at this moment; the icon is recorded by its
  // object's name.
  InventoryManager::Add(Current(givenItemKeys), iconObject->name(), Current(itemDescriptions));
  // Must follow Add, or the saved inventory would lack the new item.
  InventoryManager::Save();
}

// With no separate object set, the puzzle's own object is the one taken.
engine::GameObject& ItemUsePuzzle::TakenObject() { return takenObject ? *takenObject : *gameObject(); }

LANTERN_REGISTER(ItemUsePuzzle) {
  LANTERN_FIELD(inspect);
  LANTERN_FIELD(requiresItem);
  LANTERN_FIELD(showPlacedObject);
  LANTERN_FIELD(placedObject);
  LANTERN_FIELD(requiredItemKeys);
  LANTERN_FIELD(deleteSavedKey);
  LANTERN_FIELD(savedKeyToDelete);
  LANTERN_FIELD(takenObject);
  LANTERN_FIELD(givenItemKeys);
  LANTERN_FIELD(iconObject);
  LANTERN_FIELD(useSavedFlag);
  LANTERN_FIELD(savedFlagKey);
  LANTERN_FIELD(pickupMessages);
  LANTERN_FIELD(itemDescriptions);
  LANTERN_FIELD(hasGivenItem);
  LANTERN_FIELD(hasRequiredItem);
  LANTERN_FIELD(savedFlagSet);
  LANTERN_CALLABLE(Take);
  // The use message runs the pick-up, while action A is left to the inspect entries.
  LANTERN_CALLABLE_ALIAS(Take, InteractionVocabulary::kUse);
  LANTERN_CALLABLE(PickupRoutine);
  RegisterInspectEntries(t, InteractionVocabulary::kActionA);
}

}  // namespace interaction
