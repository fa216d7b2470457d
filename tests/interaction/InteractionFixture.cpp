/*
 * Builds the small scene the interaction tests share, feeds it key presses and reads back the
 * results. SetUp puts the key bindings and the prompt label on one object, lets them start, then
 * switches play on. Messages gather in the recorder's static list until TakeReceived empties it,
 * and time moves only when a helper or a test steps the application.
 */
#include "InteractionFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

namespace interaction_test {

using engine::Application;
using progress::KeyBindingsController;

LANTERN_REGISTER(MessageRecorder) {
  LANTERN_CALLABLE(Use);
  LANTERN_CALLABLE(ActionA);
  LANTERN_CALLABLE(ActionC);
  LANTERN_CALLABLE(ActionD);
  LANTERN_CALLABLE(ActionE);
  LANTERN_CALLABLE(ActionF);
  LANTERN_CALLABLE(ActionH);
  LANTERN_CALLABLE(Opened);
}

void InteractionFixture::SetUp() {
  EngineTest::SetUp();
  // The list is static and outlives each test, so messages left unread by one would show up in the
  // next.
  MessageRecorder::received.clear();
  engine::GameObject* game = engine::GameObject::Create("Game");
  game->AddComponent<KeyBindingsController>();
  promptLabel = game->AddComponent<engine::Text>();
  progress::LanguageSelector::messageText = promptLabel;
  Application::Step();
  KeyBindingsController::gameplayActive = true;
}

void InteractionFixture::MakeViewObjects() {
  player = engine::GameObject::Create("Player");
  view = engine::GameObject::Create("Close-up");
  view->SetActive(false);
}

void InteractionFixture::ExpectPlayerBack() const {
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(view->activeSelf());
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
}

void Tap(engine::KeyCode key) {
  engine::Input::source().PressKey(key);
  Application::Step();
  engine::Input::source().ReleaseKey(key);
  Application::Step();
}

std::vector<std::string> InteractionFixture::TakeReceived() {
  std::vector<std::string> taken;
  // Swapping with an empty vector also resets the list, so each call returns just what arrived
  // since the previous one.
  taken.swap(MessageRecorder::received);
  return taken;
}

std::vector<std::string> InteractionFixture::SavedItemKeys() {
  using progress::InventoryManager;
  return InventoryManager::DeserializeList(engine::PlayerPrefs::GetString(InventoryManager::kItemKeysKey))
      .value_or(InventoryManager::List{});
}

std::optional<float> InteractionFixture::SecondsUntil(const std::function<bool()>& done, float limit) {
  const float start = engine::Time::time();
  while (engine::Time::time() - start < limit) {
    // The step comes before the check, so a condition that already holds still costs one frame.
    Application::Step();
    if (done()) return engine::Time::time() - start;
  }
  return std::nullopt;
}

}  // namespace interaction_test
