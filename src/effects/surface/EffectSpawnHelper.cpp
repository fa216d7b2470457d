/*
 * Turns one collision into visuals. SpawnAt either attaches a single scaled effect to this object,
 * or places a decal, moves the render queue on and spawns the attached effect at the hit point.
 * The decal goes to the hit object through AttachImpactEffect or to this one through
 * PlaceDecalOnOwnRenderer; both use the current queue value, which persists between hits.
 */
#include "effects/surface/EffectSpawnHelper.h"

#include "effects/surface/MaterialOnHit.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"

namespace effects {

LANTERN_REGISTER(EffectSpawnHelper) {
  LANTERN_FIELD(decalPrefab);
  LANTERN_FIELD(attachedPrefab);
  LANTERN_FIELD(attachOnly);
  LANTERN_FIELD(scaleFactor);
  LANTERN_FIELD(decalOnOwnRenderer);
  LANTERN_FIELD(decalRotation);
  LANTERN_FIELD(renderQueue);
}

void EffectSpawnHelper::SpawnAt(const EffectCollisionInfo& info) {
  const engine::RaycastHit& hit = info.hit;
  if (hit.transform() == nullptr) return;
  engine::Transform* own = transform();
  // This mode returns before the queue step, so renderQueue stays as it was.
  if (attachOnly) {
    if (const engine::GameObject* prefab = attachedPrefab.get()) {
      engine::Transform* t = Instantiate(prefab)->transform();
      t->SetParent(own);
      // Uniform, taken from x alone: a scale of 2 with the factor 0.89 gives 1.78.
      const float s = own->localScale().x * scaleFactor;
      t->SetLocalScale(engine::Vector3(s, s, s));
      t->SetLocalPosition(engine::Vector3(0, 0.001f, 0));
      t->LookAt(hit.point());
    }
    return;
  }
  if (decalPrefab) {
    if (decalOnOwnRenderer)
      PlaceDecalOnOwnRenderer(hit.point());
    else
      AttachImpactEffect(hit, decalPrefab.get(), renderQueue);
  }
  // 4000 steps to 4001, and 4001 goes back to 3001. The step follows the decal's use of the value
  // and also happens without a decal prefab.
  renderQueue = renderQueue <= kLastQueueBeforeWrap ? renderQueue + 1 : kFirstQueue;
  if (const engine::GameObject* prefab = attachedPrefab.get()) {
    const engine::Vector3 at = hit.point();
    const engine::Quaternion unrotated = engine::Quaternion::identity();
    Instantiate(prefab, at, unrotated)->transform()->SetParent(own);
  }
}

void EffectSpawnHelper::PlaceDecalOnOwnRenderer(const engine::Vector3& hitPoint) {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  engine::GameObject* decal = Instantiate(decalPrefab.get());
  engine::Transform* t = decal->transform();
  // Parented first, as the position and scale below are local to the renderer. The extra rotation
  // follows LookAt, which would otherwise overwrite it.
  t->SetParent(renderer->transform());
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetLocalScale(transform()->localScale() * scaleFactor);
  t->LookAt(hitPoint);
  t->Rotate(decalRotation);
  if (auto* r = decal->GetComponent<engine::Renderer>())
    if (engine::Material* m = r->material()) m->SetRenderQueue(renderQueue - kOwnDecalQueueShift);
}

}  // namespace effects
