#include "framework/LayerUtility.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"  // Physics.h needs it complete (RaycastHit)
#include "engine/physics/Physics.h"

namespace framework {
namespace {
bool pairsSet = false;
}  // namespace

// The physics layer matrix is reset with the other statics; the next first use sets it again.
LANTERN_STATIC_RESET(LayerUtility) { pairsSet = false; }

void LayerUtility::EnsureIgnoredPairs() {
  if (pairsSet) return;
  pairsSet = true;
  for (const LayerPair& pair : kIgnoredPairs) engine::Physics::IgnoreLayerCollision(pair.a, pair.b, true);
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
