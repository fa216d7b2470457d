#pragma once
// Emits particles (smoke, sparks, dust). Headless, no particle exists: a system is its play state
// and its switches. It plays when its object becomes active if it plays on awake, and stops when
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
  bool isPlaying() const { return playing_; }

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

  EmissionModule emission_;
  bool play_on_awake_ = true;
  bool playing_ = false;
};

}  // namespace engine
