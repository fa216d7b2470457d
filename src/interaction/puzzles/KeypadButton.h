#pragma once
// One key of a keypad, on its own object with a collider, pressed by pointer or touch or by the
// keypad's Return. A digit key appends its digit to the shared display, a delete key takes the
// last character away, a check key compares the display with the code, an exit key leaves the
// keypad. The key acts half a second after the press, and ignores further presses until it has
// (the exit key never waits).

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

#include <string>
#include <vector>

namespace interaction {

class KeypadNavigator;

enum class KeypadKeyMode { Digit = 0, Delete = 1, Check = 2, Exit = 3 };

class KeypadButton : public engine::Behaviour {
  LANTERN_OBJECT(KeypadButton, engine::Behaviour)

  static constexpr const char* kDigitTexts[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr const char* kDefaultPressAnimation = "KeyPress";
  static constexpr const char* kPressRoutine = "PressRoutine";
  static constexpr float kPressDelay = 0.5f;
  // Between a digit or a deletion and the key being ready again.
  static constexpr float kSettleTime = 0.1f;

  // Editor labels of the modes; not read at run time.
  std::vector<std::string> modeLabels{"Digit", "Delete", "Check", "Exit"};
  KeypadKeyMode mode = KeypadKeyMode::Digit;
  // The keypad's root, with the KeypadNavigator and an Animation.
  engine::Ref<engine::GameObject> keypadObject;
  std::string pressAnimation = kDefaultPressAnimation;
  // Shared by every key of the keypad.
  engine::Ref<engine::TextMesh> display;
  std::vector<std::string> digitTexts{std::begin(kDigitTexts), std::end(kDigitTexts)};
  int digitIndex = 0;
  // A digit key adds nothing once the display holds this many characters.
  int maxLength = 4;
  engine::Ref<engine::AudioClip> pressSound;
  engine::Ref<engine::AudioClip> successSound;
  engine::Ref<engine::AudioClip> failureSound;
  engine::Ref<engine::SpriteRenderer> exitSpriteRenderer;
  engine::Ref<engine::Sprite> normalSprite;
  engine::Ref<engine::Sprite> pressedSprite;
  // The key's own source when it has one, else as the scene set it.
  engine::Ref<engine::AudioSource> audioSource;
  // False while the press routine runs.
  bool canPress = true;
  engine::Ref<KeypadNavigator> navigator;
  engine::Ref<engine::Animation> keypadAnimation;

  void Start() override;
  // The pointer and touch press entries and the keypad's Return.
  void Press();
  // The pointer and touch release entries.
  void Release();
  // Waits `delay` seconds, then does what the key's mode does.
  engine::Coroutine PressRoutine(float delay);

 private:
  engine::Coroutine Check();
};

}  // namespace interaction

LANTERN_ENUM_NAMES(interaction::KeypadKeyMode, {{"Digit", 0}, {"Delete", 1}, {"Check", 2}, {"Exit", 3}});
