#include "framework/LayerUtility.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"

namespace framework {
namespace {
bool pairsSet = false;
}  // namespace

LANTERN_STATIC_RESET(LayerUtility) { pairsSet = false; }

void LayerUtility::EnsureIgnoredPairs() {
  if (pairsSet) return;
  pairsSet = true;
}

void LayerUtility::SetLayer(engine::GameObject* gameObject, int layer, bool recursive) {
  EnsureIgnoredPairs();
  if (static_cast<uint32_t>(layer) > 31u) {
    engine::Debug::LogError(kLayerRangeError);
    return;
  }
  gameObject->SetLayer(layer);
  if (!recursive) return;
  for (engine::Transform* child : gameObject->transform()->children()) SetLayer(child->gameObject(), layer, true);
}

bool LayerUtility::IsLayerExcluded(int layer, int32_t mask) {
  return (static_cast<uint32_t>(mask) & (1u << (static_cast<uint32_t>(layer) & 31u))) == 0;
}

}  // namespace framework
