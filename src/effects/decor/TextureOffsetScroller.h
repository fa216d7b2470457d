#pragma once
// Scrolls one of its renderer's materials' texture vertically at a steady speed, wrapping at the
// ends, and hands the same offset to the shader as a float.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace effects {

class TextureOffsetScroller : public engine::Behaviour {
  LANTERN_OBJECT(TextureOffsetScroller, engine::Behaviour)

 public:
  static constexpr const char* kScrolledTexture = "_MainTex";
  static constexpr const char* kOffsetFloat = "_ScrollOffset";
  static constexpr const char* kNoMaterial = "Texture scroller finds no renderer material at its index; it does nothing";

  bool reverse = false;
  float scrollSpeed = 1.0f;
  int materialIndex = 0;

  void Start() override;
  void Update() override;

  float offset() const { return offset_; }
  engine::Material* scrollMaterial() const { return scrollMaterial_.get(); }

 private:
  engine::Ref<engine::Material> scrollMaterial_;
  float offset_ = 0;
};

}  // namespace effects
