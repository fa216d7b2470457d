#pragma once
// The touch UI's drop-down list: a control that shows the selected option as text on its button
// and, tapped, opens a list of options split from one text. An option touched is selected, shown
// in the caption, reported to the change callbacks, and the list closes. The list is made of plain
// scene objects at awake: per option a background copying the button's mesh and shader, a text
// and a box collider carrying a touch control of its own.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMesh.h"
#include "touch_hud/UiControl.h"

#include <map>
#include <string>

namespace touch_hud {

class UiDropDownList : public UiControl {
  LANTERN_OBJECT(UiDropDownList, UiControl)

  static constexpr const char* kSeparator = "|";
  static constexpr const char* kDefaultOptions = "Option 1|Option 2";
  static constexpr const char* kListObjectName = "List";
  static constexpr const char* kBackgroundObjectName = "Background";
  static constexpr const char* kLabelObjectName = "Label";
  static constexpr const char* kRepeatedOptionWarning = "{}: the option '{}' is listed twice; the repeat is left out";
  static constexpr const char* kIncompleteWarning = "{}: the list needs a button template, a caption text and an item font";
  static constexpr int kItemFontSize = 32;
  static constexpr float kItemTextScale = 0.75f;
  static constexpr float kBackgroundDepth = 20;
  static constexpr float kLabelDepth = 21;

  std::string optionsText = kDefaultOptions;
  engine::Ref<engine::Transform> buttonTemplate;
  engine::Ref<engine::TextMesh> captionText;
  engine::Ref<engine::Texture> itemTexture;
  float itemHeight = 20;
  engine::Vector2 textPadding{5, 5};
  engine::Ref<engine::Font> itemFont;

  void Awake() override;
  bool Open() const { return open; }
  void SetOpen(bool value);
  // The release listener of the control: opens or closes the list.
  void OnControlRelease() { ToggleOpen(); }
  virtual void ToggleOpen();
  virtual engine::Transform* CreateItem(const std::string& option, int index);
  virtual void Select(const std::string& option);

  const std::string& Selection() const { return selection; }
  engine::GameObject* ListObject() const { return listObject.get(); }
  engine::GameObject* BackgroundOf(const std::string& option) const;

 protected:
  std::string selection;
  std::map<std::string, engine::Ref<engine::GameObject>> itemBackgrounds;
  engine::Ref<engine::GameObject> listObject;
  bool open = true;
};

// The touch control on one item of a drop-down list: its release selects the item's option.
class UiDropDownItem : public engine::Behaviour {
  LANTERN_OBJECT(UiDropDownItem, engine::Behaviour)

  engine::Ref<UiDropDownList> list;
  std::string option;

  void OnControlRelease();
};

}  // namespace touch_hud
