#pragma once
// A reflection probe: a point, given by its transform, from which the surroundings would be
// captured for shiny surfaces. Headless it captures nothing; it counts the captures asked of it.

#include "engine/core/SwitchableComponent.h"

namespace engine {

class ReflectionProbe : public SwitchableComponent {
  LANTERN_OBJECT(ReflectionProbe, SwitchableComponent)

  void RenderProbe() { ++render_requests_; }
  int renderRequests() const { return render_requests_; }

 private:
  int render_requests_ = 0;
};

}  // namespace engine
