/*
 * Plays a sprite sheet by moving texture offsets from a coroutine. SetUpTiling derives the frame
 * count, interval and scale and rewinds the counters; FrameRoutine then calls Step once per
 * interval until playback is paused or a run without loop is complete. The material list takes
 * precedence; otherwise Target picks the handed-over or projector material, then the renderer's
 * own. The playing and running flags keep Play and OnEnable from starting a second routine.
 */
#include "effects/surface/TextureSheetAnimator.h"

#include "effects/surface/ProjectorMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Projector.h"

namespace effects {

LANTERN_REGISTER(TextureSheetAnimator) {
  LANTERN_FIELD(materials);
  LANTERN_FIELD(rows);
  LANTERN_FIELD(columns);
  LANTERN_FIELD(framesPerSecond);
  LANTERN_FIELD(startFrame);
  LANTERN_FIELD(tileScale);
  LANTERN_FIELD(loop);
  LANTERN_FIELD(reverse);
  LANTERN_FIELD(randomStartFrame);
  LANTERN_FIELD(animateSecondTexture);
  LANTERN_FIELD(animateThirdTexture);
  LANTERN_FIELD(animateFourthTexture);
  LANTERN_CALLABLE(Play);
  LANTERN_CALLABLE(Pause);
}

template <typename F>
void TextureSheetAnimator::ForEachProperty(F&& f) const {
  f(kMainTexture);
  if (animateSecondTexture) f(kSecondTexture);
  if (animateThirdTexture) f(kThirdTexture);
  if (animateFourthTexture) f(kFourthTexture);
}

engine::Vector2 TextureSheetAnimator::TileOffset(int g) const {
  // With 4 rows and 4 columns, index 5 is row 1 and gives (0.25, 0.75); index -1 stays in row 0
  // and gives (-0.25, 1).
  const int row = g / columns;  // truncates toward zero, also for a reverse run's negative indices
  return {static_cast<float>(g) / static_cast<float>(columns) - static_cast<float>(row),
          1.0f - static_cast<float>(row) / static_cast<float>(rows)};
}

engine::Material* TextureSheetAnimator::Target() {
  if (instance_material_) return instance_material_.get();
  engine::Renderer* r = renderer_.get();
  return r ? r->material() : nullptr;
}

void TextureSheetAnimator::Start() {
  renderer_ = GetComponent<engine::Renderer>();
  if (!renderer_)
    if (auto* p = GetComponent<engine::Projector>()) instance_material_ = UniqueProjectorMaterial(p);
  SetUpTiling();
  started_ = true;
  playing_ = true;
  StartRoutine();
}

void TextureSheetAnimator::OnEnable() {
  // Before Start there is no renderer or tiling to work with, and Start launches the routine
  // itself.
  if (!started_) return;
  SetUpTiling();
  playing_ = true;
  if (!routine_running_) StartRoutine();
}

void TextureSheetAnimator::OnDisable() {
  playing_ = false;
  // A stopped coroutine never reaches its own last line, so the flag is cleared here; otherwise
  // the next enable would not start a routine.
  routine_running_ = false;
  if (routine_) StopCoroutine(routine_);
}

void TextureSheetAnimator::SetInstanceMaterial(engine::Material* material) {
  instance_material_ = material;
  SetUpTiling();
}

void TextureSheetAnimator::Play() {
  playing_ = true;
  // After a pause the old routine may still be waiting. It then simply goes on when it wakes, as
  // playing_ is true again.
  if (!routine_running_) StartRoutine();
}

void TextureSheetAnimator::SetUpTiling() {
  // A sheet without tiles has nothing to show; one tile keeps the arithmetic defined.
  if (rows < 1) rows = 1;
  if (columns < 1) columns = 1;
  frame_count_ = rows * columns;
  // The first forward step moves on from here: a 4 by 4 sheet starts at index 3, shows 4 to 15 and
  // then 0 to 3, which makes 16 steps.
  current_frame_ = columns - 1;
  frames_shown_ = 0;
  frame_interval_ = 1.0f / framesPerSecond;
  startFrame = randomStartFrame ? engine::Random::Range(0, frame_count_) : startFrame % frame_count_;
  engine::Vector2 scale = tileScale;
  // A zero tileScale means one tile: 0.25 by 0.25 for a 4 by 4 sheet.
  if (scale.x == 0 && scale.y == 0)
    scale = {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
  if (!materials.empty()) {
    for (auto& ref : materials)
      if (engine::Material* m = ref.get())
        ForEachProperty([&](const char* p) {
          m->SetTextureScale(p, scale);
          m->SetTextureOffset(p, engine::Vector2(0, 0));
        });
    return;
  }
  if (engine::Material* m = Target()) {
    const engine::Vector2 offset = TileOffset(columns - 1);
    ForEachProperty([&](const char* p) {
      m->SetTextureScale(p, scale);
      m->SetTextureOffset(p, offset);
    });
  }
}

void TextureSheetAnimator::Step() {
  // Returns before counting, so a sheet without a loop uses up no frames while it waits for a
  // material to be handed over.
  if (!renderer_ && !instance_material_ && materials.empty()) return;
  ++frames_shown_;
  current_frame_ += reverse ? -1 : 1;
  if (current_frame_ >= frame_count_) current_frame_ = 0;
  if (!materials.empty()) {
    for (size_t i = 0; i < materials.size(); ++i) {
      engine::Material* m = materials[i].get();
      if (m == nullptr) continue;
      // With startFrame 2 and current frame 4, the first three materials show 6, 8 and 10. The
      // single-material path below adds startFrame only when it was chosen at random.
      const int g = (current_frame_ + startFrame + startFrame * static_cast<int>(i)) % frame_count_;
      const engine::Vector2 offset = TileOffset(g);
      ForEachProperty([&](const char* p) { m->SetTextureOffset(p, offset); });
    }
    return;
  }
  if (engine::Material* m = Target()) {
    const engine::Vector2 offset = TileOffset(current_frame_ + (randomStartFrame ? startFrame : 0));
    ForEachProperty([&](const char* p) { m->SetTextureOffset(p, offset); });
  }
}

void TextureSheetAnimator::StartRoutine() { routine_ = StartCoroutine(FrameRoutine()); }

engine::Coroutine TextureSheetAnimator::FrameRoutine() {
  routine_running_ = true;
  while (playing_ && MoreToShow()) {
    Step();
    // Ends right after the last frame instead of waiting one more interval.
    if (!MoreToShow()) break;
    co_await engine::WaitForSeconds(frame_interval_);
  }
  routine_running_ = false;
}

}  // namespace effects
