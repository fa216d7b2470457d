// The demo scene's one behaviour (assets/scenes/demo.json): a lantern that wakes, flickers for a
// few frames, then burns down in a coroutine and ends the run.

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"

#include <fmt/format.h>

namespace lantern_app {
namespace {

class DemoLantern : public engine::MonoBehaviour {
  LANTERN_OBJECT(DemoLantern, engine::MonoBehaviour)

  void Awake() override { engine::Debug::Log(fmt::format("{} wakes", name())); }
  void Start() override {
    engine::Debug::Log(fmt::format("{} starts at frame {}", name(), engine::Time::frameCount()));
    StartCoroutine(BurnDown());
  }
  void Update() override {
    if (++updates <= flickers)
      engine::Debug::Log(fmt::format("{} flickers (frame {})", name(), engine::Time::frameCount()));
  }
  engine::Coroutine BurnDown() {
    co_await engine::WaitForSeconds(burnTime);
    engine::Debug::Log(fmt::format("{} burnt down after {:.2f} s and {} updates", name(), engine::Time::time(), updates));
    engine::Application::Quit();
  }

  int flickers = 3;
  float burnTime = 1.0f;  // seconds of scaled time
  int updates = 0;
};
LANTERN_REGISTER(DemoLantern) {
  t.Field("flickers", &DemoLantern::flickers);
  t.Field("burnTime", &DemoLantern::burnTime);
}

}  // namespace
}  // namespace lantern_app
