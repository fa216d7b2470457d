#pragma once
// The items the player carries: up to 40 entries of item key, icon name and description, held in
// three class-wide parallel lists and saved in the preferences store. Each level scene's manager
// reloads the lists when it starts, so the inventory survives scene loads and runs. Other
// components add, test and remove entries through the class-wide operations; the use action
// publishes the selected entry as the used item, which the item-use puzzles consume.
//
// Saved form: each list under its own key as Base64 text of the class library's binary stream of a
// list of texts (engine/classlib/StringListFormat.h), readable by the original game and back.

#include "engine/gui/GUISkin.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

class InventoryManager : public engine::Behaviour {
  LANTERN_OBJECT(InventoryManager, engine::Behaviour)

  using List = std::vector<std::string>;

  static constexpr int kCapacity = 40;
  static constexpr const char* kItemKeysKey = "InventoryItemKeys";
  static constexpr const char* kIconNamesKey = "InventoryIconNames";
  static constexpr const char* kDescriptionsKey = "InventoryDescriptions";
  static constexpr const char* kFullText = "The inventory is full.";
  static constexpr const char* kNoEntryFormat = "The inventory has no entry {} (it holds {}); nothing removed.";
  static constexpr const char* kUnreadableFormat = "The saved inventory cannot be read: {} The inventory starts empty.";
  static constexpr const char* kUnusableText =
      "The saved inventory is not three lists of texts of one length; the inventory starts empty.";
  // Icons are resources at this prefix + the icon name.
  static constexpr const char* kIconPathPrefix = "InventoryIcons/";
  static constexpr const char* kMissingIconFormat = "The inventory icon '{}' is not a 2D texture of the resources.";
  static constexpr const char* kGridTitle = "Inventory";
  static constexpr const char* kDeselectLabel = "Back";
  static constexpr const char* kUseLabel = "Use";
  static constexpr const char* kIndexRangeText =
      "Index was out of range. Must be non-negative and less than the size of the collection.\n"
      "Parameter name: index";
  // Held down, empties the inventory over a few frames (each frame takes every other entry).
  static constexpr engine::KeyCode kClearKey = engine::KeyCode::G;

  // Entry i is itemKeys[i], iconNames[i], descriptions[i]. Callers store an item under its name in
  // the language current when it was added, and look it up by the current language's name.
  static inline List itemKeys;
  static inline List iconNames;
  static inline List descriptions;
  static inline bool open = false;     // the grid is shown
  static inline bool inspect = false;  // the inspect panel is shown
  // Before the first manager starts these read 0 (not -1); every start sets them to none.
  static inline int selectedSlot = 0;
  // The interaction layer's selectedKey: what the player chose to use on an object.
  static inline std::string usedItemKey;
  static inline int usedIndex = 0;

  // Logs and changes nothing once 40 entries are held. Does not save.
  static void Add(std::string_view itemKey, std::string_view iconName, std::string_view description);
  // Exact, case-sensitive comparison.
  static bool Contains(std::string_view itemKey);
  // Removes the entry from the three lists and saves. An index that names no entry changes nothing
  // and writes one error line.
  static void RemoveAt(int index);
  // Stores the three lists; does not flush the store to disk.
  static void Save();
  // Replaces the three lists from the store, in the order keys, icons, descriptions. Throws the
  // error of DeserializeList; a list of the wrong type, or lists of unequal lengths, give one error
  // line and three empty lists.
  static void Load();
  // Empty text: an empty list. A stream whose root is another object: no list (nullopt). Bad
  // Base64 or a damaged stream: throws std::runtime_error carrying the decoder's message. Null
  // texts of the stream read as empty texts.
  static std::optional<List> DeserializeList(std::string_view text);
  // Publishes the selected entry as the used item, gives play back and closes both panels. Nothing
  // without a selection.
  static void UseSelected();

  // Applied at the start of every GUI pass.
  engine::Ref<engine::GUISkin> skin;
  // The inspect panel: its root is shown while `inspect` is set; the detail objects, the image and
  // the text show the selected entry.
  engine::Ref<engine::GameObject> inspectRoot;
  engine::Ref<engine::GameObject> detailObjectA;
  engine::Ref<engine::GameObject> detailObjectB;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Image> iconImage;
  // The grid window's size as fractions of the screen.
  float gridWidthFraction = 0.5078125f;
  float gridHeightFraction = 0.632f;

  // One list's entry, by the list's checked indexing: a bad index throws
  // ArgumentOutOfRangeException, which the engine turns into an error line of the message.
  static const std::string& EntryAt(const List& list, int index);

  void Start() override;
  void Update() override;
  // The grid while `open` is set, and the icon of the item in use in the screen's corner.
  void OnGUI() override;

 private:
  static void RemoveEntry(size_t index);
  void UpdateInspectPanel() const;
  void DrawGrid(int width, int height) const;
  static void DrawSelection(int width, int height, float top);
  void DrawDescription(int width, int height) const;
};

}  // namespace progress
