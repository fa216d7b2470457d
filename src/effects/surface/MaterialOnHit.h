#pragma once
// An impact effect placed under the renderer of the object it hit: applied, it draws that object
// once more with an instance of its effect material (appended to the renderer's materials),
// optionally projected at the hit point, hands the instance to the effect's material faders and
// sprite-sheet animator, and takes its material away again when it is destroyed.
// AttachImpactEffect is how movers, beams and area attachers place such an effect.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

class MaterialOnHit : public engine::Behaviour {
  LANTERN_OBJECT(MaterialOnHit, engine::Behaviour)

 public:
  // The instance's matrix that projects the material at the hit point.
  static constexpr const char* kProjectionMatrix = "_DecalMatrix";
  static constexpr int kKeepQueue = -1;

  float lifetime = 5;
  bool persistent = false;
  // While its `effectActive` is off, the lifetime runs out and the impact is destroyed.
  engine::Ref<ProjectileEffectConfig> config;
  engine::Ref<engine::Material> effectMaterial;
  bool projectAtHit = false;
  engine::Vector3 projectionScale{1, 1, 1};

  void ApplyAtHit(const engine::RaycastHit& hit);
  void Apply(engine::Transform* target);
  void SetRenderQueue(int queue) { render_queue_ = queue; }

  void Update() override;
  void OnDestroy() override;

  engine::Material* instanceMaterial() const { return instance_material_.get(); }
  engine::Renderer* hitRenderer() const { return hit_renderer_.get(); }
  int renderQueue() const { return render_queue_; }

 private:
  void ApplyTo(engine::Transform* target, const engine::RaycastHit* hit);

  engine::Ref<engine::Renderer> hit_renderer_;
  engine::Ref<engine::Material> instance_material_;
  int render_queue_ = kKeepQueue;
  float elapsed_ = 0;
};

// Places an instance of `prefab` under the first renderer in the hierarchy of the hit's transform
// (or of `target`): at the renderer's origin, keeping the prefab's world orientation, then applies
// its MaterialOnHit, given `renderQueue` first unless it is kKeepQueue. Answers the instance, or
// null when there is no renderer (or no hit).
engine::GameObject* AttachImpactEffect(const engine::RaycastHit& hit, const engine::GameObject* prefab,
                                       int renderQueue = MaterialOnHit::kKeepQueue);
engine::GameObject* AttachImpactEffect(engine::Transform* target, const engine::GameObject* prefab);

}  // namespace effects
