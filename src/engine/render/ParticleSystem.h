#pragma once
// Emits particles (smoke, sparks, dust). Headless, no particle exists: a system is its play state,
// its switches and its clock (scaled time): a system that does not loop emits for `duration`
// seconds, and the last particle it emitted lives `startLifetime` seconds more. It plays when its object becomes active if it plays on awake, and stops when
// the object is switched off. Play and Stop reach the systems on the objects under it too, unless
// told otherwise.

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
  LANTERN_OBJECT(ParticleSystem, Component)

  // Whether the system emits while it plays. In files: "emission": {"enabled": false}.
  class EmissionModule {
   public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    friend bool operator==(const EmissionModule&, const EmissionModule&) = default;

   private:
    bool enabled_ = true;
  };

  // A system on an inactive object does not start.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool isPlaying() const;
  // Playing, or a particle of the last emission still lives; with children, any system under it.
  bool IsAlive(bool withChildren = true);

  bool loop() const { return loop_; }
  // Switched off while playing, the system ends with its current cycle.
  void SetLoop(bool loop);
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  float startLifetime() const { return start_lifetime_; }
  void SetStartLifetime(float seconds) { start_lifetime_ = seconds; }

  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;

 private:
  // This system and, when asked, every system under its object (inactive ones included).
  template <typename F>
  void ForEach(bool withChildren, F&& f);

  void Begin();
  // When emission ends (or ended): infinite while a looping system plays.
  float EmissionEnd() const;
  bool SelfAlive() const;

  EmissionModule emission_;
  bool play_on_awake_ = true;
  bool loop_ = true;
  float duration_ = 5.0f;
  float start_lifetime_ = 5.0f;
  bool playing_ = false;
  bool ever_played_ = false;
  float play_start_ = 0;
  float stopped_at_ = 0;
};

}  // namespace engine
