#pragma once
// The common timeline of the effect faders that fade one value in and out: a start delay, a
// fade-in, a lifetime and a fade-out, driven also by the effect's collision and by its
// `effectActive` switch. Two schemes read the timeline: the light and audio faders run it whole
// again when the switch comes back on after it finished (restart); the material faders fade in
// while the switch is on and out while it is off (switch-driven). Subclasses name the value.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"

namespace effects {

class TimedFader : public engine::Behaviour {
  LANTERN_OBJECT(TimedFader, engine::Behaviour)

 public:
  static constexpr const char* kBegin = "Begin";
  static constexpr const char* kStartFadeOut = "StartFadeOut";
  // A time counts as set above this.
  static constexpr float kTimeEpsilon = 0.001f;

  float startDelay = 0;
  float fadeInTime = 0;
  float lifetime = 0;
  float fadeOutTime = 0;
  bool fadeOutAfterCollision = false;
  bool followEffectActive = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Begin() { can_update_ = true; }
  void StartFadeOut() { fade_out_started_ = true; }

  float currentValue() const { return current_value_; }
  ProjectileEffectConfig* config() const { return config_.get(); }

 protected:
  enum class Scheme { Restart, SwitchDriven };

  // Takes the faded value's owner and sets full_value_; false when there is none.
  virtual bool TakeTarget() { return false; }
  virtual void WriteTarget(float /*value*/) {}
  virtual Scheme scheme() const { return Scheme::Restart; }
  // How far a whole fade moves the value (the colour fader moves alpha by 1 a fade, whatever its full alpha).
  virtual float FadeSpan() const { return full_value_; }
  // Whether, with the switch on, a restart fader may fade out after its collision.
  virtual bool FadesOutWhileActive() const { return collided_; }
  // Is there still something to fade (the audio fader loses its source with its object's parts).
  virtual bool HasTarget() const { return true; }

  // The one-time set-up: the target, the flags, the first Init. Nothing without a target.
  void Setup();
  void Init();
  bool ready() const { return ready_; }

  float full_value_ = 0;
  bool collided_ = false;

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);
  void FadeInStep();
  void FadeOutStep();
  void UpdateRestart();
  void UpdateSwitchDriven();
  bool SwitchOn() const { return config_ && config_->effectActive; }

  engine::Ref<ProjectileEffectConfig> config_;
  float current_value_ = 0;
  bool has_delay_ = false;
  bool has_fade_in_ = false;
  bool has_fade_out_ = false;
  bool can_update_ = false;
  bool fade_out_started_ = false;
  bool fade_in_done_ = false;
  bool fade_out_done_ = false;
  bool finished_ = false;
  bool ready_ = false;  // the target is known and the timeline set up
  bool subscribed_ = false;
};

}  // namespace effects
