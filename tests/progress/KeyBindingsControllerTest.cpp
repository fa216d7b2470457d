/*
 * Drives a KeyBindingsController with simulated key presses and checks the static state it shares
 * with the inventory: the key table, the two play flags, the paused mark and the engine cursor.
 * StartScene builds a hidden pause menu and a controller in active play, Tap sends one complete
 * key press, and Flags reads both flags together. Because this state is static it outlives the
 * controller that wrote it, and the later tests rely on that when they destroy the controller or
 * start a second one.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/KeyBindingsController.h"
#include "support/EngineTest.h"

#include <utility>

namespace key_bindings_test {

using engine::Application;
using engine::Cursor;
using engine::CursorLockMode;
using engine::GameObject;
using engine::KeyCode;
using progress::InventoryManager;
using progress::KeyBindingsController;

class KeyBindingsControllerTest : public lantern_test::EngineTest {
 protected:
  // A level scene's controller with its pause menu, started, in active play.
  void StartScene() {
    menu = GameObject::Create("pause menu");
    menu->SetActive(false);
    controller = GameObject::Create("bindings")->AddComponent<KeyBindingsController>();
    controller->pauseMenu = menu;
    // Both flags are static, so they are set here instead of being taken from whatever ran before.
    // From then on the tests read (true, true) as play and (false, false) as a screen being open.
    KeyBindingsController::gameplayActive = true;
    KeyBindingsController::cursorLocked = true;
    Application::Step();
  }
  // The press and the release each get a step of their own. The key is up again when this returns,
  // so two taps of the same key count as two presses and not as one long hold.
  static void Tap(KeyCode key) {
    engine::Input::source().PressKey(key);
    Application::Step();
    engine::Input::source().ReleaseKey(key);
    Application::Step();
  }
  // The cursor flag comes first and the play flag second, so expected pairs must keep that order.
  static std::pair<bool, bool> Flags() {
    return {KeyBindingsController::cursorLocked, KeyBindingsController::gameplayActive};
  }

  // Both pointers stay null until StartScene has run, so a test that builds its own controller
  // must not use them.
  GameObject* menu = nullptr;
  KeyBindingsController* controller = nullptr;
};

TEST_F(KeyBindingsControllerTest, StartCopiesTheDefaultKeysIntoTheTable) {
  // The table is static, so this check also needs it to be free of keys from a controller in an
  // earlier test.
  for (KeyCode k : KeyBindingsController::keys) EXPECT_EQ(k, KeyCode::None) << "nothing before a controller starts";
  StartScene();
  // The defaults are not unique: L fills slots 0 and 8, and J fills slots 4, 9 and 11. Slots 2, 3
  // and 13 hold Y, U and P, the keys that the later tests tap.
  const KeyCode expected[14] = {KeyCode::L, KeyCode::K, KeyCode::Y, KeyCode::U, KeyCode::J, KeyCode::I, KeyCode::M,
                                KeyCode::N, KeyCode::L, KeyCode::J, KeyCode::F, KeyCode::J, KeyCode::T, KeyCode::P};
  for (int slot = 0; slot < 14; ++slot) EXPECT_EQ(KeyBindingsController::keys[slot], expected[slot]) << "slot " << slot;
}

TEST_F(KeyBindingsControllerTest, EachFieldLandsInItsSlotAndLaterChangesWaitForTheNextStart) {
  auto* go = GameObject::Create("bindings");
  // The object stays inactive while the fields are filled, so the controller starts with the
  // test's keys and not with its defaults.
  go->SetActive(false);
  auto* c = go->AddComponent<KeyBindingsController>();
  // Distinct keys, so a field copied to the wrong slot shows.
  KeyCode KeyBindingsController::*fields[14] = {
      &KeyBindingsController::useKey,         &KeyBindingsController::actionKey1,
      &KeyBindingsController::inventoryKey,   &KeyBindingsController::inspectKey,
      &KeyBindingsController::actionKey4,     &KeyBindingsController::actionKey5,
      &KeyBindingsController::sequenceEnterKey, &KeyBindingsController::sequenceLeaveKey,
      &KeyBindingsController::actionKey8,     &KeyBindingsController::actionKey9,
      &KeyBindingsController::flashlightKey,  &KeyBindingsController::actionKey11,
      &KeyBindingsController::spareBatteryKey, &KeyBindingsController::pauseKey};
  for (int slot = 0; slot < 14; ++slot) c->*fields[slot] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + slot);
  go->SetActive(true);
  Application::Step();
  for (int slot = 0; slot < 14; ++slot)
    EXPECT_EQ(KeyBindingsController::keys[slot], static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + slot)) << slot;
  // The table holds a copy made at start, so slot 0 keeps F1 even after another step with the
  // field set to Q.
  c->useKey = KeyCode::Q;
  Application::Step();
  EXPECT_EQ(KeyBindingsController::keys[0], KeyCode::F1);
}

TEST_F(KeyBindingsControllerTest, InventoryKeyTogglesTheGridAndBothFlagsAndDropsTheUsedItem) {
  StartScene();
  // These values differ from the cleared ones, so the checks after the tap can tell a real reset
  // from fields that were never touched.
  InventoryManager::usedItemKey = "key";
  InventoryManager::usedIndex = 2;
  InventoryManager::selectedSlot = 1;
  Tap(KeyCode::Y);
  EXPECT_TRUE(InventoryManager::open);
  EXPECT_EQ(Flags(), std::make_pair(false, false));
  EXPECT_EQ(InventoryManager::usedItemKey, "");
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());
  // The second tap takes the same path backwards: the grid closes, both flags flip back to true,
  // and the cursor is locked and hidden again.
  Tap(KeyCode::Y);
  EXPECT_FALSE(InventoryManager::open);
  EXPECT_EQ(Flags(), std::make_pair(true, true));
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
}

TEST_F(KeyBindingsControllerTest, InventoryThenInspectOpensBothAndRestoresTheFlags) {
  StartScene();
  Tap(KeyCode::Y);
  // The flags go from true to false with Y and back to true with U, so they read as active play
  // although both screens are open.
  Tap(KeyCode::U);
  EXPECT_TRUE(InventoryManager::open);
  EXPECT_TRUE(InventoryManager::inspect);
  EXPECT_EQ(Flags(), std::make_pair(true, true)) << "each key flips the flags, it does not set them";
}

TEST_F(KeyBindingsControllerTest, PauseKeyCyclesBetweenPlayAndThePauseMenu) {
  StartScene();
  Tap(KeyCode::P);
  EXPECT_TRUE(KeyBindingsController::paused);
  EXPECT_EQ(Flags(), std::make_pair(false, false));
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(Cursor::visible());
  Tap(KeyCode::P);
  EXPECT_FALSE(KeyBindingsController::paused);
  EXPECT_EQ(Flags(), std::make_pair(true, true));
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

  // Pauses a second time so that Resume can be called directly. It must end in the same state as
  // the pause key, and it does so at once, with no step in between.
  Tap(KeyCode::P);
  controller->Resume();
  EXPECT_FALSE(KeyBindingsController::paused);
  EXPECT_EQ(Flags(), std::make_pair(true, true));
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(KeyBindingsControllerTest, PauseKeyDoesNothingWhilePlayIsOffForAnotherReason) {
  StartScene();
  Tap(KeyCode::Y);  // the grid holds the screen
  // Pausing needs active play and resuming needs the paused mark. With the grid open neither
  // holds, so the tap changes nothing.
  Tap(KeyCode::P);
  EXPECT_FALSE(KeyBindingsController::paused);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(Flags(), std::make_pair(false, false));
}

TEST_F(KeyBindingsControllerTest, InventoryKeyWhilePausedMakesPlayActiveUnderTheMenu) {
  StartScene();
  Tap(KeyCode::P);
  // The inventory key flips the flags without regard to the pause, so (false, false) becomes
  // (true, true) while the menu stays up and the paused mark stays set.
  Tap(KeyCode::Y);
  EXPECT_EQ(Flags(), std::make_pair(true, true));
  EXPECT_TRUE(KeyBindingsController::paused);
  EXPECT_TRUE(menu->activeSelf());
  Tap(KeyCode::P);  // active and paused: neither branch
  EXPECT_TRUE(KeyBindingsController::paused);
  EXPECT_EQ(Flags(), std::make_pair(true, true));
}

TEST_F(KeyBindingsControllerTest, PausedSurvivesASceneAndTheNextSceneResumesOnlyWhilePlayIsOff) {
  StartScene();
  Tap(KeyCode::P);
  engine::Object::DestroyImmediate(controller->gameObject());
  // This controller gets no pause menu, and its start leaves the static paused mark as the
  // destroyed one set it.
  auto* next = GameObject::Create("next bindings")->AddComponent<KeyBindingsController>();
  Application::Step();
  EXPECT_TRUE(KeyBindingsController::paused);
  Tap(KeyCode::P);
  EXPECT_FALSE(KeyBindingsController::paused);
  EXPECT_EQ(Flags(), std::make_pair(true, true)) << "resumed without a pause menu to hide";

  Tap(KeyCode::P);
  KeyBindingsController::gameplayActive = true;  // another component gives play back
  Tap(KeyCode::P);
  EXPECT_TRUE(KeyBindingsController::paused) << "active and paused: the key does nothing";
  (void)next;
}

TEST_F(KeyBindingsControllerTest, WithoutAControllerTheCursorAndTableAreLeftAlone) {
  StartScene();
  // Z is not the default of slot 0, which is L, so a fresh copy of the defaults into the table
  // would show.
  KeyBindingsController::keys[0] = KeyCode::Z;
  engine::Object::DestroyImmediate(controller->gameObject());
  // Confined is neither of the two lock states that the other tests see from a running controller.
  // If it lasts three steps with cursorLocked true, nothing is applying the flag to the cursor any
  // more.
  Cursor::SetLockState(CursorLockMode::Confined);
  KeyBindingsController::cursorLocked = true;
  Application::StepFrames(3);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
  EXPECT_EQ(KeyBindingsController::keys[0], KeyCode::Z);
  EXPECT_EQ(KeyBindingsController::keys[13], KeyCode::P);
}

}  // namespace key_bindings_test
