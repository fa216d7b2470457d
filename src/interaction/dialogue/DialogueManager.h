#pragma once
// The scene's dialogue panel: it hands its texts, buttons and audio sources to the dialogue's
// class-wide state when it starts, shows the panel and frees the cursor while a dialogue runs, and
// follows the player's voice and second volumes from the preferences store every frame. The text
// speed and both volumes are only read here; nothing in the game writes them.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace interaction {

class DialogueManager : public engine::Behaviour {
  LANTERN_OBJECT(DialogueManager, engine::Behaviour)

  static constexpr const char* kTextSpeedKey = "DialogueTextSpeed";
  static constexpr const char* kVoiceVolumeKey = "DialogueVoiceVolume";
  static constexpr const char* kSecondVolumeKey = "DialogueSecondVolume";

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> answerModeObject;
  engine::Ref<engine::GameObject> lineModeObject;
  engine::Ref<engine::Text> lineText;
  // May stay unset: the speaker's name then leads the line.
  engine::Ref<engine::Text> nameText;
  // Four of each, for answers 1 to 4.
  std::vector<engine::Ref<engine::Text>> answerLabels = std::vector<engine::Ref<engine::Text>>(4);
  std::vector<engine::Ref<engine::GameObject>> answerButtons = std::vector<engine::Ref<engine::GameObject>>(4);
  engine::Ref<engine::AudioSource> voiceSource;
  engine::Ref<engine::AudioSource> secondSource;
  bool typewriter = false;
  // Seconds per character when the store holds no text speed.
  float defaultTextSpeed = 0.05f;

  void Start() override;
  void Update() override;
};

}  // namespace interaction
