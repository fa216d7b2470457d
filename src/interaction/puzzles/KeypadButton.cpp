/*
 * Turns a press into a change of the shared display in two steps. Press tests and clears canPress,
 * gives the animation and sound, and starts PressRoutine, which acts after the delay and sets
 * canPress again. The flag belongs to one key, so other keys stay ready and may act on the same
 * display during that wait. A check key ends in the navigator's Solve or in an empty display.
 * Start has to run before a press, because it finds the navigator and the animation.
 */
#include "interaction/puzzles/KeypadButton.h"

#include "engine/classlib/TextCharacters.h"
#include "interaction/ListElement.h"
#include "interaction/puzzles/KeypadNavigator.h"
#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

void KeypadButton::Start() {
  canPress = true;
  navigator = keypadObject->GetComponent<KeypadNavigator>();
  keypadAnimation = keypadObject->GetComponent<engine::Animation>();
  if (auto* own = GetComponent<engine::AudioSource>()) audioSource = own;
}

void KeypadButton::Press() {
  // Handled ahead of the canPress test: an exit neither looks at the flag nor clears it, and
  // starts no routine.
  if (mode == KeypadKeyMode::Exit) {
    exitSpriteRenderer->SetSprite(pressedSprite.get());
    navigator->Exit();
    return;
  }
  if (!canPress) return;
  canPress = false;
  keypadAnimation->CrossFade(pressAnimation);
  if (pressSound) audioSource->PlayOneShot(pressSound.get());
  StartCoroutine(kPressRoutine, engine::Value(kPressDelay));
}

void KeypadButton::Release() {
  if (mode == KeypadKeyMode::Exit) exitSpriteRenderer->SetSprite(normalSprite.get());
}

engine::Coroutine KeypadButton::PressRoutine(float delay) {
  co_await engine::WaitForSeconds(delay);
  // Read after the delay, so characters that other keys added meanwhile are included.
  std::string text = display->text();
  switch (mode) {
    // With maxLength 4, "123" takes one more digit, while "1234" leaves the switch at once,
    // without the settle time.
    case KeypadKeyMode::Digit:
      // Characters, not bytes: a digit text may be a full-width or other non-ASCII character.
      if (static_cast<int>(engine::CharacterCount(text)) >= maxLength) break;
      display->SetText(text + ElementAt(digitTexts, digitIndex));
      co_await engine::WaitForSeconds(kSettleTime);
      break;
    case KeypadKeyMode::Delete:
      if (!text.empty()) {
        engine::RemoveLastCharacter(text);
        display->SetText(text);
      }
      co_await engine::WaitForSeconds(kSettleTime);
      break;
    case KeypadKeyMode::Check:
      // Check sets canPress itself, hence the co_return past the last line.
      co_await Check();
      co_return;
    case KeypadKeyMode::Exit:
      break;
  }
  canPress = true;
}

// The key is ready again before the keypad closes or the display clears.
engine::Coroutine KeypadButton::Check() {
  // Decided before the sound plays; a change of the display during the sound no longer alters the
  // result.
  const bool right = display->text() == navigator->code;
  if (engine::AudioClip* sound = right ? successSound.get() : failureSound.get()) {
    audioSource->PlayOneShot(sound);
    co_await engine::WaitForSeconds(sound->length());
  }
  canPress = true;
  if (right)
    navigator->Solve();
  else
    display->SetText("");
}

LANTERN_REGISTER(KeypadButton) {
  LANTERN_FIELD(modeLabels);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(keypadObject);
  LANTERN_FIELD(pressAnimation);
  LANTERN_FIELD(display);
  LANTERN_FIELD(digitTexts);
  LANTERN_FIELD(digitIndex);
  LANTERN_FIELD(maxLength);
  LANTERN_FIELD(pressSound);
  LANTERN_FIELD(successSound);
  LANTERN_FIELD(failureSound);
  LANTERN_FIELD(exitSpriteRenderer);
  LANTERN_FIELD(normalSprite);
  LANTERN_FIELD(pressedSprite);
  LANTERN_FIELD(audioSource);
  LANTERN_FIELD(canPress);
  LANTERN_FIELD(navigator);
  LANTERN_FIELD(keypadAnimation);
  LANTERN_CALLABLE(Press);
  LANTERN_CALLABLE(Release);
  RegisterPressAndRelease<&KeypadButton::Press, &KeypadButton::Release>(t);
  // Registered because Press starts the routine by its name.
  LANTERN_CALLABLE(PressRoutine);
}

}  // namespace interaction
