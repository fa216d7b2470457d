/*
 * Shifts a material's render queue by an offset from a remembered base. Start does so at once for
 * a renderer, or after a short delay for a projector; the bases are shared by all setters and
 * keyed by material.
 */
#include "effects/surface/RenderQueueSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"

#include <map>

namespace effects {

LANTERN_REGISTER(RenderQueueSetter) {
  LANTERN_FIELD(queueOffset);
  LANTERN_CALLABLE(ShiftProjector);
}

namespace {
// By material instance id.
std::map<int, int>& BaseQueues() {
  static std::map<int, int> queues;
  return queues;
}
}  // namespace

LANTERN_STATIC_RESET(RenderQueueSetter) { BaseQueues().clear(); }

int RenderQueueSetter::BaseQueue(const engine::Material& material) {
  // try_emplace stores the queue on the first call alone. A material at 3000 with offset 1
  // therefore goes to 3001 however many setters shift it.
  return BaseQueues().try_emplace(material.GetInstanceID(), material.renderQueue()).first->second;
}

void RenderQueueSetter::Shift(engine::Material& material) const {
  material.SetRenderQueue(BaseQueue(material) + queueOffset);
}

void RenderQueueSetter::Start() {
  renderer_ = GetComponent<engine::Renderer>();
  if (engine::Renderer* r = renderer_.get()) {
    if (engine::Material* m = r->sharedMaterial()) Shift(*m);
    return;
  }
  Invoke(kShiftProjector, kProjectorDelay);
}

void RenderQueueSetter::ShiftProjector() {
  if (auto* p = GetComponent<engine::Projector>())
    if (engine::Material* m = p->material()) Shift(*m);
}

void RenderQueueSetter::OnDestroy() {
  // Resets the shared material itself, so other renderers using it are affected too.
  if (engine::Renderer* r = renderer_.get())
    if (engine::Material* m = r->sharedMaterial()) m->SetRenderQueue(kShaderQueue);
}

}  // namespace effects
