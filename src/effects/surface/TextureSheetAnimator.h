#pragma once
// Steps a material's texture offset through the tiles of a sprite sheet at a frame rate: on its
// own renderer's material, its projector's, the instance a hit material hands over, or a list of
// materials (each shifted by its own multiple of the start frame). Without `loop` it shows
// `rows` × `columns` steps and stops, and starts over at every re-enable.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace effects {

class TextureSheetAnimator : public engine::Behaviour {
  LANTERN_OBJECT(TextureSheetAnimator, engine::Behaviour)

 public:
  // The main texture and the three further textures a sheet may also drive.
  static constexpr const char* kMainTexture = "_MainTex";
  static constexpr const char* kSecondTexture = "_BumpMap";
  static constexpr const char* kThirdTexture = "_HeightMap";
  // The same text as the float fader's default property.
  static constexpr const char* kFourthTexture = "_Cutout";

  std::vector<engine::Ref<engine::Material>> materials;
  int rows = 4;
  int columns = 4;
  float framesPerSecond = 20;
  int startFrame = 0;
  engine::Vector2 tileScale;
  bool loop = true;
  bool reverse = false;
  bool randomStartFrame = false;
  bool animateSecondTexture = false;
  bool animateThirdTexture = false;
  bool animateFourthTexture = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetInstanceMaterial(engine::Material* material);
  void Play();
  // The routine ends at its next wake-up.
  void Pause() { playing_ = false; }

  int currentFrame() const { return current_frame_; }
  int framesShown() const { return frames_shown_; }
  bool playing() const { return playing_; }
  // The offset that shows frame index g: rows from the top, tiles from the left.
  engine::Vector2 TileOffset(int g) const;

 private:
  void SetUpTiling();
  void Step();
  bool MoreToShow() const { return loop || frames_shown_ != frame_count_; }
  engine::Coroutine FrameRoutine();
  engine::Material* Target();
  template <typename F>
  void ForEachProperty(F&& f) const;
  void StartRoutine();

  engine::Ref<engine::Renderer> renderer_;
  engine::Ref<engine::Material> instance_material_;
  engine::CoroutineHandle routine_;
  int current_frame_ = 0;
  int frame_count_ = 0;
  int frames_shown_ = 0;
  float frame_interval_ = 0;
  bool started_ = false;
  bool playing_ = false;
  bool routine_running_ = false;
};

}  // namespace effects
