/*
 * Draws a clip, sets the source's pitch from the range and the time scale, and plays the clip
 * once.
 */
#include "framework/AudioUtility.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace framework {

void AudioUtility::PlayRandomSound(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                   const engine::Vector2& pitchRange) {
  if (!engine::Object::IsAlive(source) || clips.empty()) return;
  // The upper bound is the list's size, so this relies on Range leaving it out: three clips give
  // 0, 1 or 2.
  engine::AudioClip* clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].get();
  if (clip == nullptr) return;
  // The engine's vector equality: (1, 1) within 1e-5.
  float pitch = pitchRange == engine::Vector2(1, 1)
                    ? engine::Time::timeScale()
                    : engine::Random::Range(pitchRange.x, pitchRange.y) * engine::Time::timeScale();
  // A drawn pitch of 1.2 at time scale 0.5 gives 0.6. Nothing here restores the source's earlier
  // pitch.
  source->SetPitch(pitch);
  source->PlayOneShot(clip);
}

void AudioUtility::PlayRandomSound(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips) {
  PlayRandomSound(source, clips, engine::Vector2(1, 1));
}

}  // namespace framework
