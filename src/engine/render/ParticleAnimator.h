#pragma once
// The legacy particle animator beside a ParticleEmitter: with `autodestruct` it removes its object
// once the emitter has emitted and none of its particles lives any more.

#include "engine/core/Behaviour.h"

namespace engine {

class ParticleAnimator : public Behaviour {
  LANTERN_OBJECT(ParticleAnimator, Behaviour)

 public:
  bool autodestruct() const { return autodestruct_; }
  void SetAutodestruct(bool v) { autodestruct_ = v; }

  void Update() override;

 private:
  bool autodestruct_ = false;
};

}  // namespace engine
