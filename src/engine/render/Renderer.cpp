/*
 * Manages a renderer's material slots and decides whether the main camera can see it. Reading
 * material() or materials() replaces shared entries with copies owned by this renderer, while the
 * shared accessors leave the slots as they are. Visibility combines switches, the camera's layer
 * mask and a frustum test on the virtual bounds(), so derived renderers supply their own box.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

LANTERN_REGISTER(Renderer) {
  t.Field("enabled", &Renderer::enabled_);
  t.Field("shadowCastingMode", &Renderer::shadow_casting_mode_);
  t.Field("receiveShadows", &Renderer::receive_shadows_);
  t.Field("sharedMaterials", &Renderer::shared_materials_);
  t.Field("lightmapIndex", &Renderer::lightmap_index_);
  t.Field("lightmapScaleOffset", &Renderer::lightmap_scale_offset_);
}

Material* Renderer::sharedMaterial() const {
  return shared_materials_.empty() ? nullptr : shared_materials_[0].get();
}

void Renderer::SetSharedMaterial(Material* material) {
  if (shared_materials_.empty())
    shared_materials_.emplace_back(material);
  else
    shared_materials_[0] = material;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (const auto& m : shared_materials_) out.push_back(m.get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  shared_materials_.assign(materials.begin(), materials.end());
}

// The slot must exist; callers check that first. Two slots holding the same shared material get
// separate copies, because the second still points to the original.
Material* Renderer::InstanceAt(size_t slot) {
  Material* shared = shared_materials_[slot].get();
  if (shared == nullptr) return nullptr;
  // A material already copied here is returned as it is, so repeated reads do not pile up copies.
  bool own = std::any_of(instances_.begin(), instances_.end(), [shared](const Ref<Material>& m) { return m.get() == shared; });
  if (own) return shared;
  auto* copy = new Material(*shared);
  copy->SetName(shared->name() + kInstanceSuffix);
  instances_.emplace_back(copy);
  shared_materials_[slot] = copy;
  return copy;
}

Material* Renderer::material() { return shared_materials_.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < shared_materials_.size(); ++i) out.push_back(InstanceAt(i));
  return out;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

Bounds Renderer::WorldBounds(const Bounds& local) const {
  const Transform* t = transform();
  Vector3 lo = local.min(), hi = local.max();
  // Starts from a transformed corner, as starting from an empty box at the origin would stretch
  // the result to there.
  Bounds out(t->TransformPoint(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    // The bits of i pick low or high per axis: 5 is binary 101, giving hi.x, lo.y, hi.z. All eight
    // corners are needed because rotation can make any of them the extreme.
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.Encapsulate(t->TransformPoint(corner));
  }
  return out;
}

namespace {

// The six planes of the camera's view volume from its view-projection matrix; each plane's
// normal points inwards.
bool InsideFrustum(const Camera& camera, const Bounds& b) {
  Matrix4x4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Vector4 rows[4] = {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
  // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
  // minus an axis row. Only the sign is used, so the planes need no normalising.
  Vector4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                       rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (const Vector4& p : planes) {
    // The box corner furthest along the plane's normal decides.
    Vector3 far(p.x >= 0 ? b.max().x : b.min().x, p.y >= 0 ? b.max().y : b.min().y,
                p.z >= 0 ? b.max().z : b.min().z);
    // If even that corner is behind one plane, the whole box is outside. A box near a frustum edge
    // can pass all six and still be outside.
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
  }
  return true;
}

}  // namespace

bool Renderer::isVisible() const {
  if (!enabled_ || !gameObject()->activeInHierarchy()) return false;
  Camera* cam = Camera::main();
  if (cam == nullptr) return false;
  // Layer 8 tests bit 256 of the mask; the shift needs a layer from 0 to 31.
  if ((static_cast<unsigned>(cam->cullingMask()) & (1u << gameObject()->layer())) == 0) return false;
  return InsideFrustum(*cam, bounds());
}

}  // namespace engine
