/*
 * Moves a value between zero and the subclass's full value through delay, fade-in, lifetime and
 * fade-out, passing each result to WriteTarget. Setup takes the target once, and Init rewinds the
 * timeline then and on later enables. Update advances it by one of two schemes: Restart runs Init
 * again when a finished timeline finds the effect switch on, while the other can follow the switch
 * both ways.
 */
#include "effects/faders/TimedFader.h"

#include "engine/core/Time.h"

namespace effects {

LANTERN_REGISTER(TimedFader) {
  LANTERN_FIELD(startDelay);
  LANTERN_FIELD(fadeInTime);
  LANTERN_FIELD(lifetime);
  LANTERN_FIELD(fadeOutTime);
  LANTERN_FIELD(fadeOutAfterCollision);
  LANTERN_FIELD(followEffectActive);
  LANTERN_CALLABLE(Begin);
  LANTERN_CALLABLE(StartFadeOut);
}

void TimedFader::Start() {
  config_ = FindEffectConfig(transform());
  if (config_ && !subscribed_) {
    subscribed_ = true;
    config_->Collided += EffectCollisionHandler::Bind<&TimedFader::OnCollided>(this, "OnCollided");
  }
  Setup();
}

void TimedFader::OnEnable() {
  // Before set-up has succeeded there is no full value to start from; Setup calls Init itself.
  if (ready_) Init();
}

void TimedFader::Setup() {
  // A failed TakeTarget leaves ready_ false, so a later call can still complete the set-up.
  if (ready_ || !TakeTarget()) return;
  // Times within the epsilon count as no phase at all, which also keeps the fade steps from
  // dividing by a zero time.
  has_delay_ = startDelay > kTimeEpsilon;
  has_fade_in_ = fadeInTime > kTimeEpsilon;
  has_fade_out_ = fadeOutTime > kTimeEpsilon;
  Init();
  ready_ = true;
}

void TimedFader::Init() {
  // A reused effect re-initialises here; a Begin or StartFadeOut still pending from its previous
  // run would land early on the new timeline.
  CancelInvoke(kBegin);
  CancelInvoke(kStartFadeOut);
  can_update_ = fade_out_started_ = fade_in_done_ = fade_out_done_ = collided_ = finished_ = false;
  current_value_ = 0;
  // Without a fade-in the target stands at its full value even during the start delay.
  WriteTarget(has_fade_in_ ? 0 : full_value_);
  if (has_delay_)
    Invoke(kBegin, startDelay);
  else
    can_update_ = true;
  if (has_fade_in_) return;
  // Here the lifetime counts from Init and overlaps the delay: delay 1 and lifetime 3 call
  // StartFadeOut at 3 s, not 4. With a fade-in it counts from the moment full value is reached.
  if (!fadeOutAfterCollision) Invoke(kStartFadeOut, lifetime);
  current_value_ = full_value_;
}

void TimedFader::OnCollided(engine::Object*, const EffectCollisionInfo&) {
  collided_ = true;
  if (!has_fade_in_ && fadeOutAfterCollision) Invoke(kStartFadeOut, lifetime);
}

void TimedFader::FadeInStep() {
  // FadeSpan is the change made over one whole fadeInTime. With a span of 1, a full value of 0.5
  // and fadeInTime 2, the fade-in ends after 1 s.
  float next = current_value_ + engine::Time::deltaTime() / fadeInTime * FadeSpan();
  if (next >= full_value_) {
    fade_in_done_ = true;
    if (scheme() == Scheme::Restart && !has_fade_out_) finished_ = true;
    next = full_value_;
    Invoke(kStartFadeOut, lifetime);
  }
  WriteTarget(next);
  current_value_ = next;
}

void TimedFader::FadeOutStep() {
  float next = current_value_ - engine::Time::deltaTime() / fadeOutTime * FadeSpan();
  if (next <= 0) {
    next = 0;
    fade_out_done_ = true;
    if (scheme() == Scheme::Restart) finished_ = true;
  }
  WriteTarget(next);
  current_value_ = next;
}

void TimedFader::Update() {
  if (!can_update_ || !ready_ || !HasTarget()) return;
  if (scheme() == Scheme::Restart)
    UpdateRestart();
  else
    UpdateSwitchDriven();
}

void TimedFader::UpdateRestart() {
  const bool follow = config_ && followEffectActive;
  if (follow && finished_ && config_->effectActive) {
    finished_ = fade_in_done_ = fade_out_done_ = false;
    Init();
  }
  if (has_fade_in_ && !fade_in_done_ && (!follow || config_->effectActive)) FadeInStep();
  // The fade-out waits for fade_out_started_ even when the effect switch is already off.
  if (!has_fade_out_ || fade_out_done_ || !fade_out_started_) return;
  bool step;
  if (!config_)
    step = true;
  else if (followEffectActive)
    step = !config_->effectActive || FadesOutWhileActive();
  else
    step = !fadeOutAfterCollision || collided_;
  if (step) FadeOutStep();
}

void TimedFader::UpdateSwitchDriven() {
  if (followEffectActive) {
    if (config_) {
      // Each switch state re-arms the opposite fade. Both continue from current_value_, so
      // switching off at 0.6 fades down from 0.6 without a jump.
      if (config_->effectActive)
        fade_out_done_ = false;
      else
        fade_in_done_ = false;
    }
    if (has_fade_in_ && SwitchOn() && !fade_in_done_) FadeInStep();
    // The switch alone starts this fade-out; the lifetime and fade_out_started_ play no part.
    if (has_fade_out_ && config_ && !config_->effectActive && !fade_out_done_) FadeOutStep();
    return;
  }
  if (has_fade_in_ && !fade_in_done_) FadeInStep();
  if (has_fade_out_ && !fade_out_done_) {
    const bool step = fadeOutAfterCollision ? collided_ && fade_out_started_ : fade_out_started_;
    if (step) FadeOutStep();
  }
}

}  // namespace effects
