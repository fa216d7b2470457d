#pragma once
// Plays the player's footsteps by the surface under the feet: at each step of the first-person
// camera's bob it finds the surface type of the ground (by its SurfaceIdentifier, else by the
// ground texture) and plays a random clip of it. Also finds the dominant texture layer of a
// terrain under a world position, which the first-person motor uses for its ground texture.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/reflection/Value.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Terrain.h"
#include "framework/FirstPersonEventHub.h"
#include "player/FirstPersonCamera.h"
#include "player/PlayerMotor.h"
#include "player/SurfaceIdentifier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player {

class SurfaceDetector : public engine::Behaviour {
  LANTERN_OBJECT(SurfaceDetector, engine::Behaviour)

  static constexpr const char* kBadIndexLead = "SurfaceDetector: ";
  static constexpr const char* kBadIndexMiddle = " has no surface type ";
  static constexpr const char* kBadIndexTail = "; the ground's footsteps are skipped";

  // How one kind of ground sounds.
  struct SurfaceType {
    engine::Vector2 PitchRange{1.0f, 1.5f};  // (minimum, maximum), before the time scale
    // Kept for scene data; nothing reads them.
    bool Flag1 = true;
    bool Flag2 = true;
    bool Flag3 = true;
    std::string Name;
    std::vector<engine::Ref<engine::AudioClip>> Clips;
    // Ground textures that sound like this type.
    std::vector<engine::Ref<engine::Texture>> Textures;
  };

  std::vector<SurfaceType> SurfaceTypes;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called through the camera's StepCallback.
  virtual void OnStep();
  virtual void PlaySound(const SurfaceType& type);

  // The cached parts, looked up again among the root's children (inactive ones excluded) while
  // missing or destroyed.
  framework::FirstPersonEventHub* PlayerHub();
  FirstPersonCamera* Camera();
  PlayerMotor* Motor();
  engine::AudioSource* Audio() const { return audio_.get(); }
  engine::AudioClip* CurrentClip() const { return current_clip_.get(); }
  engine::AudioClip* LastClip() const { return last_clip_.get(); }

  // The splat layer of largest weight at world (x, z); the first of equal weights wins and all
  // zero weights give 0. y is not used. A position off the terrain takes its nearest edge cell; a
  // terrain without data or alphamap gives 0.
  static int GetTerrainTextureIndex(engine::Terrain* terrain, float x, float y, float z);

  // The scene's surface identifiers, found again when a refresh is due (also at start-up).
  static const std::vector<engine::Ref<SurfaceIdentifier>>& CachedObjects();
  static bool NeedsRefresh();
  static void SetNeedsRefresh(bool value);

 private:
  engine::Delegate<void()> StepHandler();
  // Warns once per index; true when the index names a surface type.
  bool CheckIndex(int32_t index);

  engine::Ref<framework::FirstPersonEventHub> hub_;
  engine::Ref<FirstPersonCamera> camera_;
  engine::Ref<PlayerMotor> motor_;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::AudioClip> current_clip_;
  engine::Ref<engine::AudioClip> last_clip_;
  std::vector<int32_t> warned_indices_;
};

}  // namespace player
