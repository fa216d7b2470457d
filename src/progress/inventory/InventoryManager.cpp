/*
 * Holds the player's items as three parallel lists (key, icon name, description) in class-wide
 * state, where one index names the same entry in each. Start fills them from the prefs; RemoveAt
 * writes them back, while Add leaves saving to a later Save. Update drives the canvas inspect
 * panel and OnGUI draws the grid, the selection and the item in use. A click in the grid sets
 * `selectedSlot`, and UseSelected turns that into `usedItemKey` and `usedIndex`; -1 stands for
 * none in both indexes.
 */
#include "progress/inventory/InventoryManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Statics.h"
#include "engine/classlib/Base64.h"
#include "engine/classlib/SerializationException.h"
#include "engine/classlib/StringListFormat.h"
#include "progress/inventory/InventoryIcons.h"
#include "progress/saved/KeyBindingsController.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace progress {

using engine::Debug;
using engine::PlayerPrefs;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

using engine::GUI;
using engine::Rect;

// The grid's button origins in fractions of the screen, relative to the window: 8 columns, 5 rows.
constexpr float kColumnX[8] = {0.003907f, 0.066407f, 0.128907f, 0.191407f, 0.253907f, 0.316407f, 0.378907f, 0.441407f};
// Five rows of eight columns hold 40 buttons. A capacity above 40 would index past this table in
// DrawGrid.
constexpr float kRowY[5] = {0.0695f, 0.18056f, 0.29166666f, 0.4027778f, 0.5138889f};
constexpr int kColumns = 8;
// In pixels, whatever the screen size.
constexpr Rect kUsedIconRect{1180, 620, 80, 80};

engine::Texture* IconTexture(int index) {
  return InventoryIcons::TextureOf(InventoryManager::EntryAt(InventoryManager::iconNames, index));
}

void Store(const char* key, const InventoryManager::List& list) {
  PlayerPrefs::SetString(key, engine::Base64::Encode(engine::StringListFormat::Write(list)));
}

}  // namespace

// Throws for negative indexes as well, so callers must test for -1 before they ask. A list of
// three accepts 0 to 2.
const std::string& InventoryManager::EntryAt(const List& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) throw engine::ArgumentOutOfRangeException(kIndexRangeText);
  return list[static_cast<size_t>(index)];
}

// Refuses the entry once the list holds `kCapacity` items, telling only the log, not the caller.
// Duplicate keys are accepted, and nothing is stored until Save runs.
void InventoryManager::Add(std::string_view itemKey, std::string_view iconName, std::string_view description) {
  if (itemKeys.size() > kCapacity - 1) {
    Debug::Log(kFullText);
    return;
  }
  itemKeys.emplace_back(itemKey);
  iconNames.emplace_back(iconName);
  descriptions.emplace_back(description);
}

bool InventoryManager::Contains(std::string_view itemKey) {
  return std::find(itemKeys.begin(), itemKeys.end(), itemKey) != itemKeys.end();
}

// Later entries move down one: after removing index 1 of three, the former index 2 is 1. An index
// kept from before may then name another entry.
void InventoryManager::RemoveEntry(size_t index) {
  // The lists are public: a writer that broke their equal lengths must not make this write past one.
  for (List* list : {&itemKeys, &iconNames, &descriptions})
    if (index < list->size()) list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
}

void InventoryManager::RemoveAt(int index) {
  // The shortest list sets the limit, so an accepted index exists in all three.
  size_t count = std::min({itemKeys.size(), iconNames.size(), descriptions.size()});
  if (index < 0 || static_cast<size_t>(index) >= count) {
    Debug::LogErrorf(fmt::runtime(kNoEntryFormat), index, count);
    return;
  }
  RemoveEntry(static_cast<size_t>(index));
  Save();
}

// The lists go out under three separate keys, which is why Load compares their lengths before it
// accepts them.
void InventoryManager::Save() {
  Store(kItemKeysKey, itemKeys);
  Store(kIconNamesKey, iconNames);
  Store(kDescriptionsKey, descriptions);
}

// Empty text is a valid empty inventory. A wrong root type gives nullopt, which Load treats as
// unusable; other failures leave as a runtime_error carrying just the message. Null items become
// empty strings, so the positions still match across the lists.
std::optional<InventoryManager::List> InventoryManager::DeserializeList(std::string_view text) {
  if (text.empty()) return List{};
  std::vector<std::optional<std::string>> items;
  try {
    items = engine::StringListFormat::Read(engine::Base64::Decode(text));
  } catch (const engine::WrongRootTypeException&) {
    return std::nullopt;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
  List list;
  list.reserve(items.size());
  for (auto& item : items) list.push_back(item ? std::move(*item) : std::string());
  return list;
}

// An exception from a later list leaves the earlier ones already replaced; Start catches it and
// clears all three.
void InventoryManager::Load() {
  std::optional<List> keys = DeserializeList(PlayerPrefs::GetString(kItemKeysKey));
  itemKeys = keys.value_or(List{});
  std::optional<List> icons = DeserializeList(PlayerPrefs::GetString(kIconNamesKey));
  iconNames = icons.value_or(List{});
  std::optional<List> texts = DeserializeList(PlayerPrefs::GetString(kDescriptionsKey));
  descriptions = texts.value_or(List{});
  if (!keys || !icons || !texts || itemKeys.size() != iconNames.size() || itemKeys.size() != descriptions.size()) {
    // Every reader indexes the three lists together; half an inventory is worse than none.
    Debug::LogError(kUnusableText);
    itemKeys.clear();
    iconNames.clear();
    descriptions.clear();
  }
}

void InventoryManager::UseSelected() {
  if (selectedSlot == -1) return;
  // EntryAt comes before the state changes, so a bad index throws with everything as it was. The
  // slot is copied before it is cleared below.
  usedItemKey = EntryAt(itemKeys, selectedSlot);
  usedIndex = selectedSlot;
  KeyBindingsController::cursorLocked = true;
  KeyBindingsController::gameplayActive = true;
  open = false;
  inspect = false;
  selectedSlot = -1;
}

// Replaces whatever the class-wide lists held, so entries added but not saved are lost when a
// manager starts. Selection and item in use are dropped too, since their indexes belonged to the
// old lists.
void InventoryManager::Start() {
  try {
    Load();
  } catch (const std::exception& e) {
    // The stored texts stay as they are: only a later Save replaces them.
    Debug::LogErrorf(fmt::runtime(kUnreadableFormat), e.what());
    itemKeys.clear();
    iconNames.clear();
    descriptions.clear();
  }
  open = false;
  inspect = false;
  selectedSlot = -1;
  usedItemKey.clear();
  usedIndex = -1;
}

void InventoryManager::Update() {
  if (engine::Input::GetKey(kClearKey)) {
    for (size_t i = 0; i < itemKeys.size(); ++i) {
      RemoveEntry(i);
      Save();
    }
  }
  UpdateInspectPanel();
}

// Brings the canvas panel in line with `inspect` and `selectedSlot` every frame. Without a
// selection the icon and text are emptied, so the last item does not linger.
void InventoryManager::UpdateInspectPanel() const {
  if (!inspect) {
    SetActive(inspectRoot, false);
    return;
  }
  SetActive(inspectRoot, true);
  bool selected = selectedSlot != -1;
  SetActive(detailObjectA, selected);
  SetActive(detailObjectB, selected);
  if (!selected) {
    if (iconImage) iconImage->SetSprite(nullptr);
    if (descriptionText) descriptionText->SetText("");
    return;
  }
  if (iconImage) iconImage->SetSprite(InventoryIcons::SpriteOf(EntryAt(iconNames, selectedSlot)));
  if (descriptionText) descriptionText->SetText(EntryAt(descriptions, selectedSlot));
}

// Screen sizes are whole pixels: W / 2 and H / 2 are integer halves, the rest is float arithmetic.
void InventoryManager::OnGUI() {
  GUI::SetSkin(skin.get());
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (open) {
    DrawGrid(w, h);
    if (selectedSlot != -1) {
      // Gives the selection panel the same top edge as the grid: a height of 1080 and a fraction
      // of 0.6 give 540 - 324 = 216.
      DrawSelection(w, h, static_cast<float>(h / 2) - (static_cast<float>(h) * gridHeightFraction) * 0.5f);
      DrawDescription(w, h);
    }
  }
  // Tested after the panels, so an item put to use by the button in this pass already shows its
  // icon.
  if (usedIndex != -1) {
    if (engine::Texture* icon = IconTexture(usedIndex)) GUI::DrawTexture(kUsedIconRect, icon);
  }
}

void InventoryManager::DrawGrid(int w, int h) const {
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const float width = fw * gridWidthFraction;
  const float height = fh * gridHeightFraction;
  // Dividing by -1.1 puts the window left of the centre: about 0.038 W with the default width.
  GUI::BeginGroup(Rect(static_cast<float>(w / 2) + width / -1.1f, static_cast<float>(h / 2) - height * 0.5f, width, height));
  GUI::Box(Rect(0, 0, width, height), kGridTitle);
  for (int c = 0; c < kCapacity && c < static_cast<int>(itemKeys.size()); ++c) {
    // At 1280 × 720 each button is 80 × 80. Slot 10 falls in column 2, row 1, at about x 165, y
    // 130 within the window.
    Rect button(fw * kColumnX[c % kColumns], fh * kRowY[c / kColumns], fw * 0.0625f, fh * 0.11111111f);
    if (GUI::Button(button, engine::GUIContent(IconTexture(c)))) selectedSlot = c;
  }
  GUI::EndGroup();
}

// At 1280 × 720 the group is 300 wide and about 403 high: a box 300 high holding a 250 × 250 icon
// with a margin of 25, and the two buttons below it at about y 346.
void InventoryManager::DrawSelection(int w, int h, float top) {
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  GUI::BeginGroup(Rect(fw / 1.5f, top, fw * 0.234375f, fh * 0.56f), "");
  GUI::Box(Rect(0, 0, fw * 0.234375f, fh * 0.41666666f), "");
  if (GUI::Button(Rect(0, fh * 0.48f, fw * 0.1f, fh * 0.0695f), kDeselectLabel)) selectedSlot = -1;
  if (GUI::Button(Rect(fw * 0.13f, fh * 0.48f, fw * 0.1f, fh * 0.0695f), kUseLabel)) UseSelected();
  // Either button may just have dropped the selection.
  if (selectedSlot != -1) {
    if (engine::Texture* icon = IconTexture(selectedSlot))
      GUI::DrawTexture(Rect(fw * 0.01953125f, fh * 0.03472222f, fw * 0.1953125f, fh * 0.3472222f), icon);
  }
  GUI::EndGroup();
}

// Shares the grid's left edge and width. At a height of 720 it runs from about 600 to 710.
void InventoryManager::DrawDescription(int w, int h) const {
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const float width = fw * gridWidthFraction;
  GUI::BeginGroup(Rect(static_cast<float>(w / 2) + width / -1.1f, fh * 0.8333333f, width, fh * 0.15277778f), "");
  Rect whole(0, 0, width, fh * 0.15277778f);
  GUI::Box(whole, "");
  // Tested again because DrawSelection runs first in the same pass and may have cleared the
  // selection; EntryAt would throw on -1.
  if (selectedSlot != -1) GUI::Label(whole, EntryAt(descriptions, selectedSlot));
  GUI::EndGroup();
}

LANTERN_REGISTER(InventoryManager) {
  LANTERN_FIELD(skin);
  LANTERN_FIELD(inspectRoot);
  LANTERN_FIELD(detailObjectA);
  LANTERN_FIELD(detailObjectB);
  LANTERN_FIELD(descriptionText);
  LANTERN_FIELD(iconImage);
  LANTERN_FIELD(gridWidthFraction);
  LANTERN_FIELD(gridHeightFraction);
}

LANTERN_STATIC_RESET(InventoryManager) {
  InventoryManager::itemKeys.clear();
  InventoryManager::iconNames.clear();
  InventoryManager::descriptions.clear();
  InventoryManager::open = false;
  InventoryManager::inspect = false;
  // Zero is a real slot here, not none; Start sets this and `usedIndex` to -1.
  InventoryManager::selectedSlot = 0;
  InventoryManager::usedItemKey.clear();
  InventoryManager::usedIndex = 0;
}

}  // namespace progress
