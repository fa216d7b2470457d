#pragma once
// Plays clips on an object. Headless, playing is a clock: a source plays from Play until its
// clip's length divided by the absolute pitch has passed in scaled time, unless it loops. Sounds
// started with PlayOneShot run beside it on their own clocks and never change isPlaying. Sources
// advance once per frame, at its start; while the listener is paused they stand still.
// Deactivating the object or disabling the source stops everything it plays.

#include "engine/audio/AudioClip.h"
#include "engine/core/SwitchableComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// How a placed sound fades with the listener's distance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public SwitchableComponent {
  LANTERN_OBJECT(AudioSource, SwitchableComponent)

  static constexpr const char* kOneShotObjectName = "One shot audio";

  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;  // seconds into the clip
  };

  AudioClip* clip() const { return clip_.get(); }
  // A different clip stops what plays.
  void SetClip(AudioClip* clip);
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
  // Kept within -3..3.
  float pitch() const { return pitch_; }
  void SetPitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }
  bool loop() const { return loop_; }
  void SetLoop(bool v) { loop_ = v; }
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool v) { play_on_awake_ = v; }
  bool mute() const { return mute_; }
  void SetMute(bool v) { mute_ = v; }
  // 0 flat, 1 fully placed in the world.
  float spatialBlend() const { return spatial_blend_; }
  void SetSpatialBlend(float v) { spatial_blend_ = Mathf::Clamp01(v); }
  // Distances of the fade with the listener's distance: full volume within minDistance, and with
  // linear rolloff silent beyond maxDistance. Kept as settings; nothing is heard headless.
  float minDistance() const { return min_distance_; }
  void SetMinDistance(float d) { min_distance_ = Mathf::Max(d, 0.0f); }
  float maxDistance() const { return max_distance_; }
  void SetMaxDistance(float d) { max_distance_ = Mathf::Max(d, 0.0f); }
  AudioRolloffMode rolloffMode() const { return rolloff_mode_; }
  void SetRolloffMode(AudioRolloffMode m) { rolloff_mode_ = m; }
  // How much the pitch would shift with the listener's relative speed; 0 for none.
  float dopplerLevel() const { return doppler_level_; }
  void SetDopplerLevel(float v) { doppler_level_ = v; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float t);

  bool isPlaying() const { return playing_ && !paused_; }
  // From the start. A disabled source (or one on an inactive object) does not play: a warning line.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  // The one-shot sounds still playing, and every clip given to PlayOneShot so far.
  const std::vector<OneShot>& oneShots() const { return one_shots_; }
  const std::vector<Ref<AudioClip>>& oneShotHistory() const { return one_shot_history_; }

  // On a new object at the position, which destroys itself when the clip has played.
  static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);

  // Moves every playing source on by `deltaTime` seconds of scaled time (the frame does this).
  static void AdvanceAll(float deltaTime);

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  bool CanPlay(const char* what) const;
  void Advance(float deltaTime);

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool play_on_awake_ = true;
  bool mute_ = false;
  float spatial_blend_ = 0.0f;
  float doppler_level_ = 1.0f;
  float min_distance_ = 1.0f;
  float max_distance_ = 500.0f;
  AudioRolloffMode rolloff_mode_ = AudioRolloffMode::Logarithmic;
  float time_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<OneShot> one_shots_;
  std::vector<Ref<AudioClip>> one_shot_history_;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::AudioRolloffMode, {{"Logarithmic", 0}, {"Linear", 1}, {"Custom", 2}});
