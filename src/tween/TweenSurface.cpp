/*
 * Picks one component of an object at construction and sends every colour read and write to it. At
 * most one of the four pointers is set, and the methods branch on which. Row calls address a
 * renderer's materials one by one and fall back to the main colour for other surfaces. The
 * material list is fetched on first use and kept until ForgetMaterials.
 */
#include "tween/TweenSurface.h"

#include "engine/core/GameObject.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace tween {

using engine::Color;
using engine::Material;

TweenSurface::TweenSurface(engine::GameObject& object) {
  // Each return leaves the later pointers null, so the order is the precedence: with both a GUI
  // texture and a renderer, only the texture is coloured.
  if ((gui_texture_ = object.GetComponent<engine::GUITexture>()) != nullptr) return;
  if ((gui_text_ = object.GetComponent<engine::GUIText>()) != nullptr) return;
  if ((renderer_ = object.GetComponent<engine::Renderer>()) != nullptr) return;
  light_ = object.GetComponent<engine::Light>();
}

Color TweenSurface::MainColor() {
  if (gui_texture_ != nullptr) return gui_texture_->color();
  if (gui_text_ != nullptr) return gui_text_->material()->color();
  if (renderer_ != nullptr) {
    Material* first = renderer_->material();
    return first != nullptr ? first->color() : Color::clear();
  }
  if (light_ != nullptr) return light_->color();
  return Color::clear();
}

void TweenSurface::SetMainColor(const Color& color) {
  if (gui_texture_ != nullptr) {
    gui_texture_->SetColor(color);
  } else if (gui_text_ != nullptr) {
    gui_text_->material()->SetColor(color);
  } else if (renderer_ != nullptr) {
    if (Material* first = renderer_->material()) first->SetColor(color);
  } else if (light_ != nullptr) {
    light_->SetColor(color);
  }
}

// Needs a renderer, which it uses unchecked; the row methods test for one before they come here.
const std::vector<Material*>& TweenSurface::Materials() {
  if (!materials_read_) {
    materials_ = renderer_->materials();
    materials_read_ = true;
  }
  return materials_;
}

Material* TweenSurface::MaterialAt(int row) {
  const auto& materials = Materials();
  // A row counted earlier may be gone once the materials are read again, hence the range check on
  // each use.
  return row >= 0 && row < static_cast<int>(materials.size()) ? materials[row] : nullptr;
}

// An object with no surface also counts one row, which reads clear and ignores writes.
int TweenSurface::RowCount() { return renderer_ != nullptr ? static_cast<int>(Materials().size()) : 1; }

Color TweenSurface::RowColor(int row, std::string_view property) {
  if (renderer_ == nullptr) return row == 0 ? MainColor() : Color::clear();
  const Material* m = MaterialAt(row);
  return m != nullptr ? m->GetColor(property) : Color::clear();
}

void TweenSurface::SetRowColor(int row, std::string_view property, const Color& color) {
  if (renderer_ == nullptr) {
    if (row == 0) SetMainColor(color);
  } else if (Material* m = MaterialAt(row)) {
    m->SetColor(property, color);
  }
}

}  // namespace tween
