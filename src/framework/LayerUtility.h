#pragma once
// The player's physics layers: setting an object's layer (optionally for its whole hierarchy), the
// four masks of the player's ray, line and sphere tests, and the three layer pairs that never
// collide. Layer 28 marks moving platforms, 29 is never pushed by the player, 30 holds the
// player's own trigger and collider objects, 31 the overlay camera.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace framework {

class LayerUtility {
 public:
  static constexpr int kMovingPlatformLayer = 28;
  static constexpr int kUnpushableLayer = 29;
  static constexpr int kLocalPlayerLayer = 30;
  static constexpr int kOverlayCameraLayer = 31;
  static constexpr const char* kLayerRangeError = "LayerUtility: a layer must lie between 0 and 31";

  // Bit n stands for layer n. Also, in the same order: PlayerBulletMask, WorldMask, SpawnBlockMask,
  // BulletMask.
  static constexpr int32_t LocalHitMask = static_cast<int32_t>(0x92ffffebu);       // all but 2 4 24 26 27 29 30
  static constexpr int32_t PlayerBlockerMask = static_cast<int32_t>(0x973fffebu);  // all but 2 4 22 23 27 29 30
  static constexpr int32_t SpawnBlockerMask = static_cast<int32_t>(0x50200000u);   // only 21 28 30
  static constexpr int32_t HitMask = static_cast<int32_t>(0xd2ffffebu);            // the local hit mask and 30

  // The layer pairs that never collide, in the order they are set.
  struct LayerPair {
    int a, b;
  };
  static constexpr LayerPair kIgnoredPairs[3] = {{30, 29}, {29, 29}, {22, 23}};

  // A layer outside 0..31 writes an error line and changes nothing. The first call also sets the
  // ignored pairs in the physics layer matrix.
  static void SetLayer(engine::GameObject* gameObject, int layer, bool recursive);
  static bool IsLayerExcluded(int layer, int32_t mask);

 private:
  static void EnsureIgnoredPairs();
};

}  // namespace framework
