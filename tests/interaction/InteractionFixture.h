#pragma once
// The smallest level the interaction tests need: a started key-bindings controller (the game's
// default key table) in active play, the shared prompt label, and a receiver that records the
// messages the player's keys and buttons send.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace interaction_test {

// Records each interaction message it receives, as "object.Message".
class MessageRecorder : public engine::Behaviour {
  LANTERN_OBJECT(MessageRecorder, engine::Behaviour)

  static inline std::vector<std::string> received;

  void Use() { Record("Use"); }
  void ActionA() { Record("ActionA"); }
  void ActionC() { Record("ActionC"); }
  void ActionD() { Record("ActionD"); }
  void ActionE() { Record("ActionE"); }
  void ActionF() { Record("ActionF"); }
  void ActionH() { Record("ActionH"); }
  // What a notified object answers to.
  void Opened() { Record("Opened"); }

 private:
  void Record(const char* message) { received.push_back(name() + "." + message); }
};

// Presses the key in one frame and releases it in the next.
void Tap(engine::KeyCode key);

class InteractionFixture : public lantern_test::EngineTest {
 protected:
  void SetUp() override;

  // A close-up view's two sides: the first-person player (active) and the view (hidden).
  void MakeViewObjects();
  // The player is back and has the controls; the view is closed.
  void ExpectPlayerBack() const;

  static void Tap(engine::KeyCode key) { interaction_test::Tap(key); }
  static void Press(engine::KeyCode key) { engine::Input::source().PressKey(key); }
  static void Release(engine::KeyCode key) { engine::Input::source().ReleaseKey(key); }
  static std::vector<std::string> TakeReceived();
  // The inventory's item keys as the preferences store holds them.
  static std::vector<std::string> SavedItemKeys();
  const std::string& Label() const { return promptLabel->text(); }
  // Seconds from now to the end of the first frame after which `done` holds; nullopt when it does
  // not within `limit`.
  static std::optional<float> SecondsUntil(const std::function<bool()>& done, float limit = 10.0f);

  engine::Text* promptLabel = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* view = nullptr;
};

}  // namespace interaction_test
