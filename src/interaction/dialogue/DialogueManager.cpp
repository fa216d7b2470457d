/*
 * Start copies the scene's references into DialogueNode's static members, so nodes can reach the
 * panel without holding a manager. Being static, they hold the values of whichever manager started
 * last. Update then follows `dialogueActive` and the stored volumes.
 */
#include "interaction/dialogue/DialogueManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "interaction/ListElement.h"
#include "interaction/dialogue/DialogueNode.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using engine::PlayerPrefs;

void DialogueManager::Start() {
  // Read once, unlike the volumes, so a new stored speed counts only from the next Start.
  DialogueNode::textSpeed =
      PlayerPrefs::HasKey(kTextSpeedKey) ? PlayerPrefs::GetFloat(kTextSpeedKey) : defaultTextSpeed;
  DialogueNode::answerModeObject = answerModeObject;
  DialogueNode::lineModeObject = lineModeObject;
  DialogueNode::lineText = lineText;
  DialogueNode::nameText = nameText;
  for (int k = 0; k < DialogueNode::kAnswerCount; ++k) {
    DialogueNode::answerLabels[static_cast<std::size_t>(k)] = ElementAt(answerLabels, k);
    DialogueNode::answerButtons[static_cast<std::size_t>(k)] = ElementAt(answerButtons, k);
  }
  DialogueNode::voiceSource = voiceSource;
  DialogueNode::secondSource = secondSource;
  DialogueNode::typewriter = typewriter;
}

void DialogueManager::Update() {
  if (DialogueNode::dialogueActive) {
    panel->SetActive(true);
    // Set again on every frame of a dialogue, overriding a lock made meanwhile. The other branch
    // leaves the flag as it is.
    progress::KeyBindingsController::cursorLocked = false;
  } else {
    panel->SetActive(false);
  }
  // Without a stored value the source keeps the volume it has.
  if (PlayerPrefs::HasKey(kVoiceVolumeKey)) voiceSource->SetVolume(PlayerPrefs::GetFloat(kVoiceVolumeKey));
  if (PlayerPrefs::HasKey(kSecondVolumeKey)) secondSource->SetVolume(PlayerPrefs::GetFloat(kSecondVolumeKey));
}

LANTERN_REGISTER(DialogueManager) {
  LANTERN_FIELD(panel);
  LANTERN_FIELD(answerModeObject);
  LANTERN_FIELD(lineModeObject);
  LANTERN_FIELD(lineText);
  LANTERN_FIELD(nameText);
  LANTERN_FIELD(answerLabels);
  LANTERN_FIELD(answerButtons);
  LANTERN_FIELD(voiceSource);
  LANTERN_FIELD(secondSource);
  LANTERN_FIELD(typewriter);
  LANTERN_FIELD(defaultTextSpeed);
}

}  // namespace interaction
