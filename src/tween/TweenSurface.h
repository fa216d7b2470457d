#pragma once
// The visible surface whose colour the colour tweens and the tint step drive on an object: the
// first found of its GUI texture, its GUI text's material, its renderer's materials and its light.
// An object with none of them has no surface: it reads clear and takes no colour. A renderer has
// one colour row per material; the other surfaces have one.

#include "engine/math/Color.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class GUIText;
class GUITexture;
class Light;
class Material;
class Renderer;
}  // namespace engine

namespace tween {

class TweenSurface {
 public:
  explicit TweenSurface(engine::GameObject& object);

  // The main colour: the GUI texture's, the GUI text material's, the first material's or the
  // light's. A renderer without a material is no surface here: it reads clear and takes nothing.
  engine::Color MainColor();
  void SetMainColor(const engine::Color& color);

  // One per material of a renderer (its own instances), else one; a renderer without materials
  // has none.
  int RowCount();
  // Row `row`'s colour: the colour property `property` of a renderer's material, else the main
  // colour. A row the surface no longer has reads clear and takes nothing.
  engine::Color RowColor(int row, std::string_view property);
  void SetRowColor(int row, std::string_view property, const engine::Color& color);

  // A surface kept from frame to frame reads the renderer's materials again when next used: they
  // may be replaced at any time, while the components found stay until the object's change.
  void ForgetMaterials() { materials_read_ = false; }

 private:
  const std::vector<engine::Material*>& Materials();
  engine::Material* MaterialAt(int row);

  engine::GUITexture* gui_texture_ = nullptr;
  engine::GUIText* gui_text_ = nullptr;
  engine::Renderer* renderer_ = nullptr;
  engine::Light* light_ = nullptr;
  // A renderer's own instances, made when first read.
  std::vector<engine::Material*> materials_;
  bool materials_read_ = false;
};

}  // namespace tween
