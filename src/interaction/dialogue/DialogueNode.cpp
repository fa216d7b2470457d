/*
 * Draws one step of a dialogue each frame from state that all nodes share: Update shows the node
 * first and then consumes requests, and both parts act only while IsCurrent holds. Moving on is a
 * change of currentNodeId, after which the node with that number passes IsCurrent in its own
 * Update. Advance steps to nextNodeId, hands dialogueOwner to another object, or just calls Close,
 * which gives play back. The shared panel parts must be filled before a node becomes current,
 * since drawing uses them directly; only nameText may be left empty.
 */
#include "interaction/dialogue/DialogueNode.h"

#include "engine/classlib/Hashtable.h"
#include "engine/classlib/TextCharacters.h"
#include "engine/core/Statics.h"
#include "interaction/ListElement.h"
#include "interaction/Required.h"
#include "progress/saved/KeyBindingsController.h"
#include "tween/HashtableTween.h"

#include <cstddef>

namespace interaction {

using progress::KeyBindingsController;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) { object->SetActive(active); }

}  // namespace

// The number alone does not identify a node, because two objects can both have a node 0; the owner
// test picks the object, and armed keeps a node silent until its dialogue was begun or handed to
// it.
bool DialogueNode::IsCurrent() const {
  return dialogueActive && currentNodeId == nodeId && armed && dialogueOwner && dialogueOwner.get() == gameObject();
}

void DialogueNode::BeginDialogue() {
  dialogueActive = true;
  armed = true;
}

void DialogueNode::Update() {
  Show();
  HandleRequests();
}

// Runs again every frame while the node is current, so whatever it sets (sprites, swapped objects,
// panel modes) overrides changes made elsewhere in the meantime. Work that must happen once needs
// a latch, as the two clips and the typing have.
void DialogueNode::Show() {
  if (!IsCurrent()) return;
  KeyBindingsController::gameplayActive = false;
  if (setSprites) {
    for (std::size_t i = 0; i < spriteRenderers.size(); ++i)
      spriteRenderers[i]->SetSprite(ElementAt(sprites, static_cast<int>(i)).get());
  }
  // Started anew every frame: a tween equal to the one running withdraws, so the first one plays out.
  if (moveObjects) {
    for (std::size_t i = 0; i < moveTargets.size(); ++i) {
      engine::Hashtable args;
      args.Set(tween::TweenKeys::kPosition, ElementAt(movePositions, static_cast<int>(i)));
      // movePositions are relative to the parent, so the tween has to be told not to read them as
      // world positions.
      args.Set(tween::TweenKeys::kLocalSpace, true);
      args.Set(tween::TweenKeys::kTime, ElementAt(moveTimes, static_cast<int>(i)));
      tween::HashtableTween::TranslateTowards(&*moveTargets[i], args);
    }
  }
  if (fadeSprites) {
    for (std::size_t i = 0; i < fadeRenderers.size(); ++i) {
      engine::SpriteRenderer& renderer = *fadeRenderers[i];
      // Starts from the renderer's present colour and replaces only the alpha, so the fade leaves
      // red, green and blue as they are.
      engine::Color colour = renderer.color();
      colour.a = ElementAt(fadeAlphas, static_cast<int>(i));
      tween::HashtableTween::TintTowards(renderer.gameObject(), colour, ElementAt(fadeTimes, static_cast<int>(i)));
    }
  }
  if (turnObjects) {
    for (std::size_t i = 0; i < turnTargets.size(); ++i)
      tween::HashtableTween::TurnTowards(&*turnTargets[i], ElementAt(turnAngles, static_cast<int>(i)),
                                         ElementAt(turnTimes, static_cast<int>(i)));
  }
  // The latch keeps the clip from restarting on each frame; Advance clears it, so a line that is
  // reached again speaks again.
  if (voiceClip && !voicePlayed) {
    voicePlayed = true;
    voiceSource->SetClip(voiceClip.get());
    voiceSource->Play();
  }
  if (secondClip && !secondPlayed) {
    secondPlayed = true;
    secondSource->SetClip(secondClip.get());
    secondSource->Play();
  }
  if (swapObjects) {
    SetActive(swapOff, false);
    SetActive(swapOn, true);
  }
  if (nodeMode == kLineMode) ShowLine();
  if (nodeMode == kAnswerMode) ShowAnswers();
}

// With a nameText the name and the line go to separate texts. Without one they share lineText:
// speaker "Narrator" and line "..." give "Narrator: ...", and an empty speaker leaves just the
// line, with no separator.
void DialogueNode::ShowLine() {
  SetActive(lineModeObject, true);
  SetActive(answerModeObject, false);
  // Without a text for the current language, currentText keeps what it held before.
  if (const std::string* text = lineTexts.ForCurrentLanguage()) currentText = *text;
  lineText->SetColor(textColour);
  const std::string named = speakerName.empty() ? currentText : speakerName + kNameSeparator + currentText;
  if (typewriter) {
    if (nameText) nameText->SetText(speakerName);
    // TypeTextRoutine sets typingStarted itself, so later frames leave the running routine alone.
    // The early return below matters as well: falling through would write the whole line over the
    // partly typed one.
    if (!typingStarted)
      typing_ = StartCoroutine(kTypeTextRoutine, engine::Value(nameText ? currentText : named));
    return;
  }
  if (nameText) {
    nameText->SetText(speakerName);
    lineText->SetText(currentText);
  } else {
    lineText->SetText(named);
  }
}

// Fills the four answer buttons and hides those without a usable text. Answers "Yes", "No", "-"
// and an empty one show the first two buttons and hide the last two.
void DialogueNode::ShowAnswers() {
  SetActive(lineModeObject, false);
  SetActive(answerModeObject, true);
  lineText->SetText("");
  for (int k = 0; k < kAnswerCount; ++k) {
    const std::string* answer = ElementAt(answerTextsByLanguage, k).ForCurrentLanguage();
    std::string& current = ElementAt(currentAnswers, k);
    // As with the line, a missing translation leaves the previous text in place, and the blank
    // test below then judges that text.
    if (answer != nullptr) current = *answer;
    const std::size_t slot = static_cast<std::size_t>(k);
    const bool blank = current.empty() || current == kBlankAnswer;
    SetActive(answerButtons[slot], !blank);
    // A hidden button's label is not touched and keeps its last text.
    if (!blank) answerLabels[slot]->SetText(current);
  }
}

// Replaces the line with a prefix that grows by one character per step. The count includes both 0
// and the full length, so a three-character text is set four times, with 0, 1, 2 and 3 characters,
// and waits textSpeed after each.
engine::Coroutine DialogueNode::TypeTextRoutine(std::string text) {
  typingStarted = true;
  // By characters, so a Japanese or Russian line never shows half of one.
  const std::size_t length = engine::CharacterCount(text);
  for (std::size_t n = 0; n <= length; ++n) {
    lineText->SetText(std::string(engine::FirstCharacters(text, n)));
    co_await engine::WaitForSeconds(textSpeed);
  }
}

// IsCurrent is tested again before every request because handling one usually changes
// currentNodeId. If answers 1 and 2 are both raised and answer 1 leads to another node, this node
// consumes only the first, and the second stays raised.
void DialogueNode::HandleRequests() {
  if (advanceRequested && IsCurrent()) Advance();
  for (int k = 0; k < kAnswerCount; ++k) {
    const std::size_t slot = static_cast<std::size_t>(k);
    if (answerRequested[slot] && IsCurrent()) {
      answerRequested[slot] = false;
      // Has to come before the number changes hands, or a routine still typing here would keep
      // writing into the lineText that the next node uses.
      StopTyping();
      currentNodeId = ElementAt(answerNextIds, k);
    }
  }
}

void DialogueNode::StopTyping() {
  // The handle is emptied after the stop, so a second call finds nothing to stop.
  if (typing_) StopCoroutine(typing_);
  typing_ = {};
}

// Leaves a line through the continue control. The latches are cleared first, whichever way the
// dialogue goes on, so that this node types and plays its clips anew if it is shown again.
void DialogueNode::Advance() {
  StopTyping();
  typingStarted = false;
  advanceRequested = false;
  voicePlayed = false;
  secondPlayed = false;
  voiceSource->Stop();
  secondSource->Stop();
  if (!endsHere) {
    // Continuing within the object also destroys and notifies; these two settings do not depend on
    // endsHere.
    DestroyAndNotify();
    currentNodeId = nextNodeId;
    return;
  }
  lineText->SetText("");
  if (resetColourAtEnd) lineText->SetColor(resetColour);
  DestroyAndNotify();
  engine::GameObject* own = gameObject();
  if (continueElsewhere) {
    // Close must come before the handover, since it clears dialogueOwner and dialogueActive, which
    // the next lines set for the other object. It also leaves currentNodeId at 0, so the other
    // object starts with its node numbered 0.
    own->GetComponent<DialogueNode>()->Close();
    nextDialogueObject->SetActive(true);
    dialogueOwner = nextDialogueObject;
    Required(nextDialogueObject->GetComponent<DialogueNode>()).armed = true;
    dialogueActive = true;
    if (destroyOwnObject)
      Destroy(own);
    else
      own->SetActive(false);
    return;
  }
  // The plain end: without destroyOwnObject the object stays active, unlike in the handover above.
  Close();
  if (destroyOwnObject) Destroy(own);
}

void DialogueNode::DestroyAndNotify() {
  if (destroyWhenContinued) Destroy(objectToDestroy.get());
  if (notifyWhenContinued) endMessageTarget->SendMessage(endMessage, {}, engine::SendMessageOptions::RequireReceiver);
}

// Ends the dialogue for the whole class, not just this node, and returns control to play by
// locking the cursor and setting gameplayActive, which Show had cleared. Pending requests are not
// cleared here.
void DialogueNode::Close() {
  if (hideOnClose && hideOnClose->activeSelf()) hideOnClose->SetActive(false);
  dialogueActive = false;
  armed = false;
  currentNodeId = 0;
  dialogueOwner = nullptr;
  KeyBindingsController::cursorLocked = true;
  KeyBindingsController::gameplayActive = true;
}

LANTERN_REGISTER(DialogueNode) {
  LANTERN_STATIC_FIELD(dialogueActive);
  LANTERN_STATIC_FIELD(currentNodeId);
  LANTERN_STATIC_FIELD(dialogueOwner);
  LANTERN_STATIC_FIELD(advanceRequested);
  LANTERN_FIELD(nodeId);
  LANTERN_FIELD(speakerName);
  LANTERN_FIELD(hideOnClose);
  LANTERN_FIELD(textColour);
  LANTERN_FIELD(resetColourAtEnd);
  LANTERN_FIELD(resetColour);
  LANTERN_FIELD(swapObjects);
  LANTERN_FIELD(swapOff);
  LANTERN_FIELD(swapOn);
  LANTERN_FIELD(lineTexts);
  LANTERN_FIELD(setSprites);
  LANTERN_FIELD(spriteRenderers);
  LANTERN_FIELD(sprites);
  LANTERN_FIELD(moveObjects);
  LANTERN_FIELD(moveTargets);
  LANTERN_FIELD(movePositions);
  LANTERN_FIELD(moveTimes);
  LANTERN_FIELD(fadeSprites);
  LANTERN_FIELD(fadeRenderers);
  LANTERN_FIELD(fadeAlphas);
  LANTERN_FIELD(fadeTimes);
  LANTERN_FIELD(turnObjects);
  LANTERN_FIELD(turnTargets);
  LANTERN_FIELD(turnAngles);
  LANTERN_FIELD(turnTimes);
  LANTERN_FIELD(nextNodeId);
  LANTERN_FIELD(voiceClip);
  LANTERN_FIELD(secondClip);
  LANTERN_FIELD(nodeModeLabels);
  LANTERN_FIELD(nodeMode);
  LANTERN_FIELD(answerTextsByLanguage);
  LANTERN_FIELD(answerNextIds);
  LANTERN_FIELD(endsHere);
  LANTERN_FIELD(destroyOwnObject);
  LANTERN_FIELD(continueElsewhere);
  LANTERN_FIELD(nextDialogueObject);
  LANTERN_FIELD(destroyWhenContinued);
  LANTERN_FIELD(objectToDestroy);
  LANTERN_FIELD(notifyWhenContinued);
  LANTERN_FIELD(endMessageTarget);
  LANTERN_FIELD(endMessage);
  LANTERN_FIELD(armed);
  LANTERN_FIELD(currentText);
  LANTERN_FIELD(currentAnswers);
  LANTERN_FIELD(typingStarted);
  LANTERN_FIELD(voicePlayed);
  LANTERN_FIELD(secondPlayed);
  LANTERN_CALLABLE(BeginDialogue);
  LANTERN_CALLABLE(Close);
  // Must stay registered under this name, because ShowLine starts the routine by name.
  LANTERN_CALLABLE(TypeTextRoutine);
}

// Puts the shared state back to the values the header gives it. The defaults of textSpeed and
// typewriter are written in both places and have to change together; a new static needs a line
// here too.
LANTERN_STATIC_RESET(DialogueNode) {
  DialogueNode::dialogueActive = false;
  DialogueNode::currentNodeId = 0;
  DialogueNode::dialogueOwner = nullptr;
  DialogueNode::answerModeObject = nullptr;
  DialogueNode::lineText = nullptr;
  DialogueNode::nameText = nullptr;
  DialogueNode::answerLabels = {};
  DialogueNode::answerButtons = {};
  DialogueNode::lineModeObject = nullptr;
  DialogueNode::voiceSource = nullptr;
  DialogueNode::secondSource = nullptr;
  DialogueNode::textSpeed = 0.05f;
  DialogueNode::typewriter = false;
  DialogueNode::advanceRequested = false;
  DialogueNode::answerRequested = {};
}

}  // namespace interaction
