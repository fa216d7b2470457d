/*
 * Builds the one scene known here, "demo", in code: LoadScene creates a game object with a
 * DemoLantern, and the engine's callbacks drive it from there. Start launches BurnDown, which
 * waits one second while the Update calls go on, reports how many there were and quits the
 * application.
 */
#include "DemoScene.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"

#include <fmt/format.h>

namespace lantern_app {
namespace {

// A lantern that wakes, flickers for a few frames, then burns down in a coroutine and ends the run.
class DemoLantern : public engine::MonoBehaviour {
  LANTERN_OBJECT(DemoLantern, engine::MonoBehaviour)

  void Awake() override { engine::Debug::Log(fmt::format("{} wakes", name())); }
  void Start() override {
    engine::Debug::Log(fmt::format("{} starts at frame {}", name(), engine::Time::frameCount()));
    StartCoroutine(BurnDown());
  }
  void Update() override {
    // The count goes up before the test, so updates 1 to 3 flicker; it keeps rising after that for
    // BurnDown's line.
    if (++updates <= 3) engine::Debug::Log(fmt::format("{} flickers (frame {})", name(), engine::Time::frameCount()));
  }
  engine::Coroutine BurnDown() {
    co_await engine::WaitForSeconds(1.0f);
    engine::Debug::Log(fmt::format("{} burnt down after {:.2f} s and {} updates", name(), engine::Time::time(), updates));
    engine::Application::Quit();
  }

  int updates = 0;
};
LANTERN_REGISTER(DemoLantern) {}

}  // namespace

bool LoadScene(const std::string& name) {
  if (name != "demo") return false;
  auto* lantern = engine::GameObject::Create("Lantern");
  lantern->AddComponent<DemoLantern>();
  return true;
}

}  // namespace lantern_app
