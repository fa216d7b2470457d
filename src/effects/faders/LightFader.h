#pragma once
// Fades the intensity of the light on its own object with the effect's timeline, from zero to the
// intensity the light had when the fader started.

#include "effects/faders/TimedFader.h"
#include "engine/render/Light.h"

namespace effects {

class LightFader : public TimedFader {
  LANTERN_OBJECT(LightFader, TimedFader)

 protected:
  bool TakeTarget() override;
  void WriteTarget(float value) override;
  // With the switch on, only a fader told to fade out after the collision does so.
  bool FadesOutWhileActive() const override { return fadeOutAfterCollision && collided_; }

 private:
  engine::Ref<engine::Light> light_;
};

}  // namespace effects
