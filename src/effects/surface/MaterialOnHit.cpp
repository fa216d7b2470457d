/*
 * Adds an effect material to the renderer that was hit and removes it again. AttachImpactEffect
 * instantiates the prefab under the target's renderer, then applies the MaterialOnHit found in it;
 * ApplyTo appends a material instance to that renderer and passes it to the faders and the sheet
 * animator on the same object. Parenting has to come before applying, because ApplyTo finds the
 * renderer through its own parent. The renderer and instance remembered there are what OnDestroy
 * uses to undo the change.
 */
#include "effects/surface/MaterialOnHit.h"

#include "effects/faders/MaterialFaders.h"
#include "effects/surface/TextureSheetAnimator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace effects {

LANTERN_REGISTER(MaterialOnHit) {
  LANTERN_FIELD(lifetime);
  LANTERN_FIELD(persistent);
  LANTERN_FIELD(config);
  LANTERN_FIELD(effectMaterial);
  LANTERN_FIELD(projectAtHit);
  LANTERN_FIELD(projectionScale);
  LANTERN_CALLABLE(SetRenderQueue);
}

void MaterialOnHit::ApplyAtHit(const engine::RaycastHit& hit) { ApplyTo(hit.transform(), &hit); }

void MaterialOnHit::Apply(engine::Transform* target) { ApplyTo(target, nullptr); }

void MaterialOnHit::ApplyTo(engine::Transform* target, const engine::RaycastHit* hit) {
  if (target == nullptr) return;
  // Scheduled ahead of the checks below, so an impact that finds no renderer or has no effect
  // material still goes away after its lifetime.
  if (!persistent) Destroy(gameObject(), lifetime);
  const auto color_faders = GetComponents<MaterialColorFader>();
  const auto float_faders = GetComponents<MaterialFloatFader>();
  TextureSheetAnimator* sheet = GetComponent<TextureSheetAnimator>();

  engine::Transform* parent = transform()->parent();
  engine::Renderer* renderer = parent ? parent->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  if (renderer == nullptr || !effectMaterial) return;
  // The renderer makes the per-renderer instance of whatever stands first; the list is then put
  // back with the instance added last.
  std::vector<engine::Material*> list = renderer->sharedMaterials();
  renderer->SetSharedMaterial(effectMaterial.get());
  engine::Material* instance = renderer->material();
  list.push_back(instance);
  renderer->SetSharedMaterials(list);
  hit_renderer_ = renderer;
  instance_material_ = instance;

  // The matrix is in the target's local space, so the projection stays at the same spot when the
  // target moves. Apply passes no hit and therefore sets no matrix.
  if (projectAtHit && hit != nullptr) {
    const engine::Vector3 local = target->InverseTransformPoint(hit->point());
    instance->SetMatrix(kProjectionMatrix, engine::Matrix4x4::TRS(local, engine::Quaternion::Euler(180, 180, 0), projectionScale));
  }
  if (render_queue_ != kKeepQueue) instance->SetRenderQueue(render_queue_);
  // Handed over last, so the faders and the animator work on the instance the renderer draws, not
  // on the shared effect material.
  for (MaterialColorFader* f : color_faders) f->SetMaterial(instance);
  for (MaterialFloatFader* f : float_faders) f->SetMaterial(instance);
  if (sheet != nullptr) sheet->SetInstanceMaterial(instance);
}

void MaterialOnHit::Update() {
  ProjectileEffectConfig* c = config.get();
  if (c == nullptr) return;
  // An active effect keeps resetting the countdown, so with a lifetime of 5 the object goes just
  // over five seconds after the effect turns off. An impact that is not persistent is still bound
  // by the timed destroy from ApplyTo, whichever comes first.
  if (c->effectActive) {
    elapsed_ = 0;
    return;
  }
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ > lifetime) Destroy(gameObject());
}

void MaterialOnHit::OnDestroy() {
  // The hit object may have gone first; then there is no list left to take the material from.
  engine::Renderer* renderer = hit_renderer_.get();
  if (renderer == nullptr) return;
  std::vector<engine::Material*> list = renderer->sharedMaterials();
  // Searched by identity in the current list, since other impacts may have added or removed
  // entries meanwhile; theirs are left in place.
  auto it = std::find(list.begin(), list.end(), instance_material_.get());
  if (it == list.end()) return;
  list.erase(it);
  renderer->SetSharedMaterials(list);
}

namespace {

engine::GameObject* PlaceUnderRenderer(engine::Transform* target, const engine::GameObject* prefab) {
  if (target == nullptr || prefab == nullptr) return nullptr;
  auto* renderer = target->gameObject()->GetComponentInChildren<engine::Renderer>();
  if (renderer == nullptr) return nullptr;
  auto* instance = engine::Object::Instantiate(prefab);
  // Keeping the world pose preserves the prefab's orientation; the next line then moves it to the
  // renderer's origin.
  instance->transform()->SetParent(renderer->transform(), true);
  instance->transform()->SetLocalPosition(engine::Vector3::zero());
  return instance;
}

}  // namespace

engine::GameObject* AttachImpactEffect(const engine::RaycastHit& hit, const engine::GameObject* prefab, int renderQueue) {
  engine::GameObject* instance = PlaceUnderRenderer(hit.transform(), prefab);
  if (instance == nullptr) return nullptr;
  if (auto* m = instance->GetComponentInChildren<MaterialOnHit>()) {
    // Set before applying, because ApplyTo copies the queue to the new instance; a later change
    // would not reach the material.
    m->SetRenderQueue(renderQueue);
    m->ApplyAtHit(hit);
  }
  return instance;
}

engine::GameObject* AttachImpactEffect(engine::Transform* target, const engine::GameObject* prefab) {
  engine::GameObject* instance = PlaceUnderRenderer(target, prefab);
  if (instance == nullptr) return nullptr;
  if (auto* m = instance->GetComponentInChildren<MaterialOnHit>()) m->Apply(target);
  return instance;
}

}  // namespace effects
