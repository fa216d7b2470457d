#pragma once
// Legacy animation: clips played by name, each through its AnimationState (speed, time, wrap
// mode, layer, weight). Headless, nothing is sampled onto transforms; states run on their clocks,
// which the frame moves on at its start by the scaled frame time. A Once state stops and rewinds
// when its time reaches the clip's length; Loop and PingPong states never end; ClampForever holds
// at the end and keeps playing. Cross-fades move weights linearly over the fade time, and a state
// faded out to 0 stops. Queued plays wait until nothing plays and then start with their own state
// (the platform plays a copy of the state instead; nothing here tells the two apart).

#include "engine/animation/AnimationClip.h"
#include "engine/core/SwitchableComponent.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  float length() const { return clip_ ? clip_->length() : 0.0f; }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  float time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
  void SetNormalizedTime(float t) { time_ = t * length(); }
  WrapMode wrapMode() const { return wrap_mode_; }
  void SetWrapMode(WrapMode m) { wrap_mode_ = m; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  float weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w; }
  // Playing.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }

 private:
  friend class Animation;
  std::string name_;
  Ref<AnimationClip> clip_;
  float speed_ = 1;
  float time_ = 0;
  WrapMode wrap_mode_ = WrapMode::Once;
  int layer_ = 0;
  float weight_ = 0;
  bool enabled_ = false;
  float fade_target_ = 1;
  float fade_rate_ = 0;  // weight per second; 0 when not fading
};

class Animation : public SwitchableComponent {
  LANTERN_OBJECT(Animation, SwitchableComponent)

  static constexpr float kDefaultFade = 0.3f;

  // The default clip: played by Play() and, with playAutomatically, when the animation is enabled.
  AnimationClip* clip() const { return clip_.get(); }
  void SetClip(AnimationClip* clip);
  bool playAutomatically() const { return play_automatically_; }
  void SetPlayAutomatically(bool v) { play_automatically_ = v; }
  // Stored only: the headless clock samples no physics, so the flag changes nothing here.
  bool animatePhysics() const { return animate_physics_; }
  void SetAnimatePhysics(bool v) { animate_physics_ = v; }
  // The wrap mode of states whose clip has none.
  WrapMode wrapMode() const { return wrap_mode_; }
  void SetWrapMode(WrapMode m);

  // Null when there is no state of that name.
  AnimationState* operator[](std::string_view name);
  AnimationState* GetState(std::string_view name) { return (*this)[name]; }
  AnimationClip* GetClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // A state of that name playing the clip (replacing the clip of an existing one).
  void AddClip(AnimationClip* clip, std::string newName);

  // False (with a warning line) when there is no such state. A state already playing goes on
  // from where it is; the others on its layer (or all, with StopAll) stop.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(std::string_view name, float fadeLength = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = kDefaultFade,
                                  QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
  // Stops and rewinds every state and forgets the queue.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Would apply the current states to the object; headless there is nothing to apply.
  void Sample() {}

  // Moves every enabled animation on by `deltaTime` seconds of scaled time (the frame does this).
  static void AdvanceAll(float deltaTime);

 protected:
  void LifecycleAwake() override;
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  struct Queued {
    std::string name;
    float fade;  // 0: play at once
    PlayMode mode;
  };

  AnimationState* Find(std::string_view name) const;
  AnimationState* Require(std::string_view name, const char* what);
  void EnsureStates();
  WrapMode ResolvedWrap(const AnimationClip* clip) const;
  void StopOthers(const AnimationState* keep, PlayMode mode, float fade);
  void StopState(AnimationState& s);
  void Advance(float deltaTime);
  void StartQueued();

  Ref<AnimationClip> clip_;
  std::vector<Ref<AnimationClip>> clips_;
  bool play_automatically_ = true;
  bool animate_physics_ = false;
  WrapMode wrap_mode_ = WrapMode::Default;
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Queued> queue_;
  bool states_built_ = false;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::PlayMode, {{"StopSameLayer", 0}, {"StopAll", 4}});
LANTERN_ENUM_NAMES(engine::QueueMode, {{"CompleteOthers", 0}, {"PlayNow", 2}});
