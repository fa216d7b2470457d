/*
 * Builds a drop-down list out of scene objects once, in Awake, and afterwards only shows, hides
 * and recolours it. The options text is split, and each distinct option becomes an item under one
 * list object, with its background remembered by option text. A release on an item goes through
 * UiDropDownItem to Select, which updates caption and selection, runs the change callbacks and
 * closes the list. Opening goes through ToggleOpen, which repaints the backgrounds from the
 * current selection.
 */
#include "touch_hud/UiDropDownList.h"

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

namespace touch_hud {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

LANTERN_REGISTER(UiDropDownList) {
  LANTERN_FIELD(optionsText);
  LANTERN_FIELD(buttonTemplate);
  LANTERN_FIELD(captionText);
  LANTERN_FIELD(itemTexture);
  LANTERN_FIELD(itemHeight);
  LANTERN_FIELD(textPadding);
  LANTERN_FIELD(itemFont);
  LANTERN_CALLABLE(OnControlRelease);
  LANTERN_CALLABLE(ToggleOpen);
}

LANTERN_REGISTER(UiDropDownItem) {
  LANTERN_FIELD(list);
  LANTERN_FIELD(option);
  LANTERN_CALLABLE(OnControlRelease);
}

void UiDropDownItem::OnControlRelease() {
  if (list) list->Select(option);
}

namespace {

// Returns at least one piece, because the rest after the last separator is added even when it is
// empty: "A|B" gives "A" and "B", "A|" gives "A" and an empty piece. The separator must not be
// empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    pieces.push_back(text.substr(from, at - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

// Resets the local position and scale after parenting, so the child starts at its parent's origin
// with unit scale and offsets set later count from there.
GameObject* Child(const std::string& name, int layer, engine::Transform* parent) {
  auto* object = new GameObject(name);
  object->SetLayer(layer);
  object->transform()->SetParent(parent, false);
  object->transform()->SetLocalPosition(Vector3(0, 0, 0));
  object->transform()->SetLocalScale(Vector3(1, 1, 1));
  return object;
}

}  // namespace

void UiDropDownList::Awake() {
  UiControl::Awake();
  // Without these references no items are built and listObject stays empty, which is why SetOpen
  // checks it before use.
  if (!buttonTemplate || !captionText || !itemFont) {
    engine::Debug::LogWarning(fmt::format(fmt::runtime(kIncompleteWarning), ToString()), this);
    return;
  }
  const std::vector<std::string> options = Split(optionsText, kSeparator);
  // Split never returns an empty vector, so the first option can be taken unchecked.
  selection = options.front();
  captionText->SetText(selection);
  listObject = Child(kListObjectName, gameObject()->layer(), transform());
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Backgrounds are keyed by option text, so a second item with the same text would replace the
    // first one's entry and ToggleOpen could no longer repaint it.
    if (itemBackgrounds.count(options[i]) != 0) {
      engine::Debug::LogWarning(fmt::format(fmt::runtime(kRepeatedOptionWarning), ToString(), options[i]), this);
      continue;
    }
    CreateItem(options[i], static_cast<int>(i))->SetParent(listObject->transform(), true);
  }
  const Vector3 bp = buttonTemplate->localPosition();
  const Vector3 bs = buttonTemplate->localScale();
  // Half the button's height plus half an item's puts the first row directly under the button:
  // with a button 40 high and items 20 high, the list sits 30 below the button's centre. The items
  // are already attached, so they all move along.
  listObject->transform()->SetLocalPosition(Vector3(bp.x, bp.y - (bs.y * 0.5f + itemHeight * 0.5f), 0));
  SetOpen(false);
}

engine::Transform* UiDropDownList::CreateItem(const std::string& option, int index) {
  engine::Transform* t = buttonTemplate.get();
  const int layer = t->gameObject()->layer();
  GameObject* item = Child(option, layer, transform());

  GameObject* background = Child(kBackgroundObjectName, layer, item->transform());
  auto* renderer = background->AddComponent<engine::MeshRenderer>();
  auto* filter = background->AddComponent<engine::MeshFilter>();
  if (auto* templateFilter = t->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(templateFilter->sharedMesh());
  auto* templateRenderer = t->GetComponent<engine::Renderer>();
  engine::Material* templateMaterial = templateRenderer ? templateRenderer->sharedMaterial() : nullptr;
  // Each item gets a material of its own, so that ToggleOpen can tint one background without
  // changing the button or the other items.
  auto* material = new engine::Material(templateMaterial ? templateMaterial->shader() : nullptr);
  material->SetMainTexture(itemTexture.get());
  material->SetColor(Color::white());
  renderer->SetSharedMaterial(material);
  renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
  renderer->SetReceiveShadows(false);
  engine::Transform* bt = background->transform();
  bt->SetLocalScale(Vector3(t->localScale().x, itemHeight, 1));
  // Rows are stacked downward by index: with an item height of 20, index 2 lies at y -40.
  bt->SetLocalPosition(Vector3(t->localPosition().x, -(static_cast<float>(index) * bt->localScale().y), t->localPosition().z - kBackgroundDepth));

  GameObject* label = Child(kLabelObjectName, layer, item->transform());
  auto* text = label->AddComponent<engine::TextMesh>();
  if (auto* labelRenderer = label->GetComponent<engine::Renderer>()) labelRenderer->SetSharedMaterial(itemFont->material());
  text->SetText(option);
  text->SetFont(itemFont.get());
  text->SetFontSize(kItemFontSize);
  text->SetColor(Color::black());
  text->SetAnchor(engine::TextAnchor::MiddleLeft);
  engine::Transform* lt = label->transform();
  lt->SetLocalScale(captionText->transform()->localScale() * kItemTextScale);
  // The text is anchored at its left, so x is the background's left edge plus the padding: a
  // background at x 0 and 100 wide with padding 5 puts the text at -45.
  lt->SetLocalPosition(Vector3(textPadding.x + bt->localPosition().x - bt->localScale().x * 0.5f,
                               bt->localPosition().y + lt->localScale().y * 0.5f - textPadding.y,
                               t->localPosition().z - kLabelDepth));

  // The collider sits on the item, not on the background. The item has unit scale, so the
  // background's local scale and position serve directly as size and centre.
  auto* box = item->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(bt->localScale().x, bt->localScale().y, 1));
  box->SetCenter(bt->localPosition());
  // The item's own listener selects the option; the control finds it on its object when it wakes.
  auto* selector = item->AddComponent<UiDropDownItem>();
  selector->list = this;
  selector->option = option;
  item->AddComponent<UiControl>();
  itemBackgrounds[option] = background;
  return item->transform();
}

void UiDropDownList::SetOpen(bool value) {
  open = value;
  if (listObject) listObject->SetActive(value);
}

// Colours are refreshed only on opening, since the selection may have changed since the last time;
// the selected option gets the darker grey, 0.8 against 0.9.
void UiDropDownList::ToggleOpen() {
  SetOpen(!open);
  if (!open) return;
  for (const auto& [option, background] : itemBackgrounds) {
    if (!background) continue;
    auto* renderer = background->GetComponent<engine::Renderer>();
    if (engine::Material* material = renderer ? renderer->material() : nullptr)
      material->SetColor(option == selection ? Color(0.8f, 0.8f, 0.8f, 1) : Color(0.9f, 0.9f, 0.9f, 1));
  }
}

// Gives null for a text that is not among the built items.
engine::GameObject* UiDropDownList::BackgroundOf(const std::string& option) const {
  auto at = itemBackgrounds.find(option);
  return at == itemBackgrounds.end() ? nullptr : at->second.get();
}

// Caption and selection change before the callbacks run, so a listener already reads the new
// Selection(). Closing comes last, so the list ends up closed even if a listener opens it.
// Choosing the option already selected is reported too.
void UiDropDownList::Select(const std::string& option) {
  if (captionText) captionText->SetText(option);
  selection = option;
  if (!changeCallbacks.IsEmpty()) changeCallbacks(this);
  SetOpen(false);
}

}  // namespace touch_hud
