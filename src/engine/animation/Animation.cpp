/*
 * Keeps one playback state per clip name and moves the states' time and weight forward. States are
 * built on waking or at the first lookup that needs them; Play and CrossFade enable one and stop
 * or fade the others, and a queue holds what should follow. AdvanceAll drives the enabled
 * components through a shared list that LifecycleEnable and LifecycleDisable maintain. Advance
 * ends finished states first and then starts queued ones, so a follower can begin in the same
 * update.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {

LANTERN_REGISTER(Animation) {
  t.Field("clip", &Animation::clip_);
  t.Field("clips", &Animation::clips_);
  t.Field("playAutomatically", &Animation::play_automatically_);
  t.Field("animatePhysics", &Animation::animate_physics_);
  t.Field("wrapMode", &Animation::wrap_mode_);
}

namespace {
std::vector<Animation*>& Live() {
  static std::vector<Animation*> animations;
  return animations;
}
}  // namespace

// The clip's own mode wins, then the component's, and Once stands in when both are Default.
WrapMode Animation::ResolvedWrap(const AnimationClip* clip) const {
  if (clip != nullptr && clip->wrapMode() != WrapMode::Default) return clip->wrapMode();
  return wrap_mode_ != WrapMode::Default ? wrap_mode_ : WrapMode::Once;
}

// States come from the fields a scene or Instantiate set, once the animation wakes.
void Animation::EnsureStates() {
  if (states_built_) return;
  states_built_ = true;
  // These clips are already in clips_, so AddClip appends nothing to it and the loop's iterators
  // stay valid.
  for (const auto& c : clips_)
    if (c) AddClip(c.get(), c->name());
  if (clip_ && Find(clip_->name()) == nullptr) AddClip(clip_.get(), clip_->name());
}

void Animation::SetClip(AnimationClip* clip) {
  clip_ = clip;
  EnsureStates();
  if (clip != nullptr && Find(clip->name()) == nullptr) AddClip(clip, clip->name());
}

void Animation::SetWrapMode(WrapMode m) {
  wrap_mode_ = m;
  EnsureStates();
  for (auto& s : states_) s->wrap_mode_ = ResolvedWrap(s->clip());
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
  EnsureStates();
  return Find(name);
}

AnimationClip* Animation::GetClip(std::string_view name) {
  AnimationState* s = (*this)[name];
  return s ? s->clip() : nullptr;
}

void Animation::AddClip(AnimationClip* clip, std::string newName) {
  if (clip == nullptr) {
    Debug::LogError(fmt::format("{}: AddClip was given no clip", ToString()));
    return;
  }
  states_built_ = true;
  // Kept in the clip list as well, so that a copy made by Instantiate has the state too.
  if (std::none_of(clips_.begin(), clips_.end(), [clip](const Ref<AnimationClip>& c) { return c.get() == clip; }))
    clips_.emplace_back(clip);
  // A name already in use gets the new clip in its existing state, so pointers to that state stay
  // valid and its time and weight carry on.
  if (AnimationState* s = Find(newName)) {
    s->clip_ = clip;
    s->wrap_mode_ = ResolvedWrap(clip);
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name_ = std::move(newName);
  s->clip_ = clip;
  s->wrap_mode_ = ResolvedWrap(clip);
  states_.push_back(std::move(s));
}

AnimationState* Animation::Require(std::string_view name, const char* what) {
  AnimationState* s = (*this)[name];
  if (s == nullptr)
    Debug::LogWarning(fmt::format("{}: the animation state {} could not be {} because it was not found", ToString(),
                                  name, what));
  return s;
}

// Time goes back to zero as well, so the next Play begins at the start.
void Animation::StopState(AnimationState& s) {
  s.enabled_ = false;
  s.time_ = 0;
  s.weight_ = 0;
  s.fade_rate_ = 0;
}

// With StopSameLayer, keep must not be null, as its layer is read. A fade of 0.5 seconds gives a
// rate of 2 weight units per second; without a fade the states stop at once.
void Animation::StopOthers(const AnimationState* keep, PlayMode mode, float fade) {
  for (auto& s : states_) {
    if (s.get() == keep || !s->enabled_) continue;
    if (mode == PlayMode::StopSameLayer && s->layer_ != keep->layer_) continue;
    if (fade > 0) {
      s->fade_target_ = 0;
      s->fade_rate_ = 1.0f / fade;
    } else {
      StopState(*s);
    }
  }
}

bool Animation::Play(PlayMode mode) {
  if (!clip_) return false;
  return Play(clip_->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* s = Require(name, "played");
  if (s == nullptr) return false;
  // Time is left alone: a state that is already running continues from where it is. Clearing the
  // fade rate below also cancels a fade-out in progress.
  StopOthers(s, mode, 0);
  s->enabled_ = true;
  s->weight_ = 1;
  s->fade_rate_ = 0;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  if (fadeLength <= 0) {
    Play(name, mode);
    return;
  }
  AnimationState* s = Require(name, "cross-faded");
  if (s == nullptr) return;
  StopOthers(s, mode, fadeLength);
  s->enabled_ = true;
  // The weight starts from its present value, so a state caught at 0.5 during a fade-out is back
  // at 1 in half the fade length.
  s->fade_target_ = 1;
  s->fade_rate_ = 1.0f / fadeLength;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
  return CrossFadeQueued(name, 0, queue, mode);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
  AnimationState* s = Require(name, "queued");
  if (s == nullptr) return nullptr;
  // With nothing playing there is nothing to wait for, so the request starts immediately. In
  // either case the caller gets the named state itself, not a copy of it.
  if (queue == QueueMode::PlayNow || !isPlaying()) {
    CrossFade(name, fadeLength, mode);
    return s;
  }
  queue_.push_back(Queued{std::string(name), fadeLength, mode});
  return s;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  // Unlike the full Stop, this keeps the queue, so a queued entry can start at the next Advance if
  // nothing else is playing.
  if (AnimationState* s = (*this)[name]) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
  AnimationState* s = Find(name);
  return s != nullptr && s->enabled_;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::StartQueued() {
  // Ends once an entry has started playing; an entry whose state is not found logs a warning and
  // the next one is tried. A looping state holds the queue back until it is stopped.
  while (!queue_.empty() && !isPlaying()) {
    Queued next = queue_.front();
    queue_.erase(queue_.begin());
    CrossFade(next.name, next.fade, next.mode);
  }
}

void Animation::Advance(float dt) {
  for (auto& ptr : states_) {
    AnimationState& s = *ptr;
    if (!s.enabled_) continue;
    s.time_ += dt * s.speed_;
    if (s.fade_rate_ > 0) {
      // At a rate of 2 and a step of 0.1 seconds the weight moves by 0.2. MoveTowards does not
      // overshoot, so the exact comparisons below do become true.
      s.weight_ = Mathf::MoveTowards(s.weight_, s.fade_target_, s.fade_rate_ * dt);
      if (s.weight_ == s.fade_target_) s.fade_rate_ = 0;
      if (s.fade_target_ == 0 && s.weight_ == 0) {
        StopState(s);
        continue;
      }
    }
    bool once = s.wrap_mode_ == WrapMode::Once || s.wrap_mode_ == WrapMode::Default;
    float length = s.length();
    // At length 1, time 0.95 plus a step of 0.1 passes the end and stops the state; a negative
    // speed ends at zero instead. Other wrap modes stay enabled and their time keeps growing.
    if (once && ((s.speed_ >= 0 && s.time_ >= length) || (s.speed_ < 0 && s.time_ <= 0))) StopState(s);
  }
  StartQueued();
}

void Animation::AdvanceAll(float deltaTime) {
  // Iterates over a copy, so changes to the live list during the loop cannot invalidate the
  // iteration.
  for (Animation* a : std::vector<Animation*>(Live()))
    if (a->IsAlive()) a->Advance(deltaTime);
}

void Animation::LifecycleAwake() { EnsureStates(); }

void Animation::LifecycleEnable() {
  Live().push_back(this);
  if (play_automatically_ && clip_) Play();
}

void Animation::LifecycleDisable() {
  // Stopping rewinds the states and empties the queue, so enabling again does not resume the old
  // playback.
  Stop();
  std::erase(Live(), this);
}

// Finds nothing to erase when disabling has already removed the entry.
void Animation::LifecycleDestroy() { std::erase(Live(), this); }

LANTERN_STATIC_RESET(Animation) { Live().clear(); }

}  // namespace engine
