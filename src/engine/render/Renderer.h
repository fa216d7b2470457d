#pragma once
// The base of everything that draws an object: whether it draws, its materials and the box it
// covers in the world. Reading material() (or materials()) gives the renderer its own copy of a
// shared material, made once and kept in the slot from then on, so the shared material and the
// other objects that use it stay unchanged; sharedMaterial() then answers that copy, as on the
// platform. Like other assets, the copy outlives the renderer (a copy of the object may share it).

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector4.h"

#include <vector>

namespace engine {

// Whether a renderer's object throws shadows; kept, nothing is drawn.
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
  LANTERN_OBJECT(Renderer, Component)

  static constexpr const char* kInstanceSuffix = " (Instance)";

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  ShadowCastingMode shadowCastingMode() const { return shadow_casting_mode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadow_casting_mode_ = mode; }
  bool receiveShadows() const { return receive_shadows_; }
  void SetReceiveShadows(bool receive) { receive_shadows_ = receive; }

  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* material);
  std::vector<Material*> sharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& materials);

  // Null when the slot holds no material.
  Material* material();
  void SetMaterial(Material* material) { SetSharedMaterial(material); }
  std::vector<Material*> materials();
  void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }

  // Which baked lightmap the renderer samples (-1: none) and where its uv2 lands in it: (scale x,
  // scale y, offset x, offset y).
  int lightmapIndex() const { return lightmap_index_; }
  void SetLightmapIndex(int index) { lightmap_index_ = index; }
  Vector4 lightmapScaleOffset() const { return lightmap_scale_offset_; }
  void SetLightmapScaleOffset(const Vector4& v) { lightmap_scale_offset_ = v; }

  // The world-space box around what is drawn; at the object's position with no size when there is
  // nothing to draw.
  virtual Bounds bounds() const;
  // Enabled, on an active object, on a layer the main camera draws, and inside its view.
  bool isVisible() const;

 protected:
  // The world box around a box in this object's space.
  Bounds WorldBounds(const Bounds& local) const;

 private:
  Material* InstanceAt(size_t slot);

  bool enabled_ = true;
  int lightmap_index_ = -1;
  Vector4 lightmap_scale_offset_ = Vector4(1, 1, 0, 0);
  ShadowCastingMode shadow_casting_mode_ = ShadowCastingMode::On;
  bool receive_shadows_ = true;
  std::vector<Ref<Material>> shared_materials_;
  std::vector<Ref<Material>> instances_;  // copies this renderer made
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::ShadowCastingMode, {{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
