/*
 * Runs audio sources as clocks, with no sound output. Enabling a source puts it in a shared list
 * and may start it; AdvanceAll then moves the listed sources on by the frame's time, and disabling
 * or destroying one takes it off the list. Each source has one main clip with its own time and
 * flags, plus a list of one-shot sounds that each carry their own time.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace engine {

LANTERN_REGISTER(AudioSource) {
  t.Field("clip", &AudioSource::clip_);
  t.Field("volume", &AudioSource::volume_);
  t.Field("pitch", &AudioSource::pitch_);
  t.Field("loop", &AudioSource::loop_);
  t.Field("playOnAwake", &AudioSource::play_on_awake_);
  t.Field("mute", &AudioSource::mute_);
  t.Field("spatialBlend", &AudioSource::spatial_blend_);
  t.Field("dopplerLevel", &AudioSource::doppler_level_);
  t.Field("minDistance", &AudioSource::min_distance_);
  t.Field("maxDistance", &AudioSource::max_distance_);
  t.Field("rolloffMode", &AudioSource::rolloff_mode_);
}

namespace {
// Enabled sources on active objects.
std::vector<AudioSource*>& Live() {
  // Raw pointers, not owners: a source must take itself off the list before its memory goes.
  static std::vector<AudioSource*> sources;
  return sources;
}
}  // namespace

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the same clip again must not interrupt it, so this test comes before Stop.
  if (clip == clip_.get()) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetTime(float t) {
  float length = clip_ ? clip_->length() : 0.0f;
  // Without a clip the range is 0 to 0, so the time becomes 0.
  time_ = Mathf::Clamp(t, 0.0f, length);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(fmt::format("{}: cannot {} a disabled audio source", ToString(), what));
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play") || !clip_) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  one_shots_.clear();
}

void AudioSource::Pause() {
  // Ignored on a stopped source, so a pause cannot be stored up for later.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    Debug::LogWarning(fmt::format("{}: PlayOneShot was given no clip", ToString()));
    return;
  }
  if (!CanPlay("play a one-shot sound on")) return;
  one_shots_.push_back(OneShot{clip, volumeScale, 0.0f});
  // Entries stay here after the sound ends, and Stop does not clear them.
  one_shot_history_.emplace_back(clip);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
  if (clip == nullptr) {
    Debug::LogWarning("AudioSource.PlayClipAtPoint was given no clip");
    return;
  }
  auto* go = GameObject::Create(kOneShotObjectName);
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetSpatialBlend(1.0f);
  source->SetVolume(volume);
  source->Play();
  // Sources run on scaled time here, so the clip's own length in scaled time is when it ends.
  Object::Destroy(go, clip->length());
}

void AudioSource::Advance(float dt) {
  // A negative pitch still runs forward: 0.1 s at pitch -2 is a step of 0.2 s.
  float step = dt * std::fabs(pitch_);
  // Done before the paused test, so one-shots go on while the source's main clip is paused.
  for (auto& shot : one_shots_) shot.time += step;
  std::erase_if(one_shots_, [](const OneShot& s) { return !s.clip || s.time >= s.clip->length(); });
  if (!playing_ || paused_) return;
  float length = clip_ ? clip_->length() : 0.0f;
  time_ += step;
  if (time_ < length) return;
  // The remainder keeps the overshoot: 1.1 s into a 1 s clip carries on at 0.1 s. The length test
  // avoids fmod by zero, which gives NaN.
  if (loop_ && length > 0)
    time_ = std::fmod(time_, length);
  else
    Stop();
}

void AudioSource::AdvanceAll(float deltaTime) {
  if (AudioListener::pause()) return;
  // A copy: nothing here adds or removes sources, but a destroyed one may still be listed.
  for (AudioSource* s : std::vector<AudioSource*>(Live()))
    if (s->IsAlive()) s->Advance(deltaTime);
}

void AudioSource::LifecycleEnable() {
  Live().push_back(this);
  if (play_on_awake_ && clip_) Play();
}

void AudioSource::LifecycleDisable() {
  Stop();
  std::erase(Live(), this);
}

// Erasing a pointer that is no longer listed does nothing, so this may follow LifecycleDisable.
void AudioSource::LifecycleDestroy() { std::erase(Live(), this); }

LANTERN_STATIC_RESET(AudioSource) { Live().clear(); }

}  // namespace engine
