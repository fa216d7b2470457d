#pragma once
// One line or one answer choice of a dialogue. The nodes of a dialogue sit on one object, chained
// by their numbers; the dialogue starts when `BeginDialogue` reaches that object (a relay sends it
// and records itself as the owner), and each frame the node whose number is current shows: it
// suspends play, types or shows its line in the player's language, plays its clips once, moves,
// tints and turns scene objects, or offers up to four answers. The continue control and the answer
// buttons raise the class-wide requests that the current node consumes; a line marked as the end
// closes the dialogue or hands it to another object's nodes.
//
// The class-wide state below is the whole dialogue's (other code's "dialogue manager request
// flags" are `advanceRequested` and `answerRequested`); DialogueManager fills its panel parts.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "interaction/LanguageTexts.h"

#include <array>
#include <string>
#include <vector>

namespace interaction {

class DialogueNode : public engine::Behaviour {
  LANTERN_OBJECT(DialogueNode, engine::Behaviour)

  static constexpr const char* kBeginDialogue = "BeginDialogue";
  static constexpr const char* kTypeTextRoutine = "TypeTextRoutine";
  // Between the speaker's name and the line when the name shares the line's text.
  static constexpr const char* kNameSeparator = ": ";
  // An answer with this text hides its button, as an empty one does.
  static constexpr const char* kBlankAnswer = "-";
  static constexpr const char* kDefaultSpeaker = "Narrator";
  static constexpr const char* kDefaultLine = "...";
  static constexpr int kLineMode = 0;
  static constexpr int kAnswerMode = 1;
  static constexpr int kAnswerCount = 4;

  // A dialogue runs.
  static inline bool dialogueActive = false;
  // The number of the node to show; 0 when no dialogue runs.
  static inline int currentNodeId = 0;
  // The object whose nodes may show.
  static inline engine::Ref<engine::GameObject> dialogueOwner;
  // The panel's parts, copied from the scene's DialogueManager when it starts.
  static inline engine::Ref<engine::GameObject> answerModeObject;
  static inline engine::Ref<engine::Text> lineText;
  static inline engine::Ref<engine::Text> nameText;
  static inline std::array<engine::Ref<engine::Text>, kAnswerCount> answerLabels;
  static inline std::array<engine::Ref<engine::GameObject>, kAnswerCount> answerButtons;
  static inline engine::Ref<engine::GameObject> lineModeObject;
  static inline engine::Ref<engine::AudioSource> voiceSource;
  static inline engine::Ref<engine::AudioSource> secondSource;
  // Seconds per typed character.
  static inline float textSpeed = 0.05f;
  static inline bool typewriter = false;
  // The continue control was used; the current node consumes it when it advances, so a request
  // made while no node is current waits for the next one.
  static inline bool advanceRequested = false;
  // Answer 1 to 4 was picked.
  static inline std::array<bool, kAnswerCount> answerRequested{};

  int nodeId = 0;
  // Empty: no name.
  std::string speakerName = kDefaultSpeaker;
  // Deactivated when the dialogue closes through this node.
  engine::Ref<engine::GameObject> hideOnClose;
  engine::Color textColour{0, 0, 0, 1};
  bool resetColourAtEnd = false;
  engine::Color resetColour{0, 0, 0, 1};
  // While shown, swapOff is inactive and swapOn active.
  bool swapObjects = false;
  engine::Ref<engine::GameObject> swapOff;
  engine::Ref<engine::GameObject> swapOn;
  LanguageTexts lineTexts{kDefaultLine, kDefaultLine, kDefaultLine, kDefaultLine,
                          kDefaultLine, kDefaultLine, kDefaultLine, kDefaultLine};
  // Each list group runs over its first list; the others must be as long.
  bool setSprites = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  bool moveObjects = false;
  std::vector<engine::Ref<engine::GameObject>> moveTargets;
  // Local positions.
  std::vector<engine::Vector3> movePositions;
  std::vector<float> moveTimes;
  bool fadeSprites = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> fadeRenderers;
  std::vector<float> fadeAlphas;
  std::vector<float> fadeTimes;
  bool turnObjects = false;
  std::vector<engine::Ref<engine::GameObject>> turnTargets;
  // Euler angles in degrees.
  std::vector<engine::Vector3> turnAngles;
  std::vector<float> turnTimes;
  // Shown after this line; a node of the same object.
  int nextNodeId = 0;
  engine::Ref<engine::AudioClip> voiceClip;
  engine::Ref<engine::AudioClip> secondClip;
  // Editor labels of the modes; not read at run time.
  std::vector<std::string> nodeModeLabels{"Line", "Answers"};
  int nodeMode = kLineMode;
  // Answers 1 to 4, each in the eight languages.
  std::vector<LanguageTexts> answerTextsByLanguage = std::vector<LanguageTexts>(kAnswerCount);
  // Nodes shown after answers 1 to 4.
  std::vector<int> answerNextIds = std::vector<int>(kAnswerCount);
  // Continuing this line ends the object's dialogue.
  bool endsHere = false;
  // At the end this object is destroyed (else, when handing over, deactivated).
  bool destroyOwnObject = false;
  // At the end the dialogue goes on with the first node of nextDialogueObject.
  bool continueElsewhere = false;
  engine::Ref<engine::GameObject> nextDialogueObject;
  bool destroyWhenContinued = false;
  engine::Ref<engine::Object> objectToDestroy;
  // When continued, endMessage goes to endMessageTarget, which must receive it.
  bool notifyWhenContinued = false;
  engine::Ref<engine::GameObject> endMessageTarget;
  std::string endMessage;

  // Run time.
  bool armed = false;
  std::string currentText;
  std::vector<std::string> currentAnswers = std::vector<std::string>(kAnswerCount);
  // Latches cleared only by advancing: a node left through an answer keeps them.
  bool typingStarted = false;
  bool voicePlayed = false;
  bool secondPlayed = false;

  // Arms every node of the object it reaches.
  void BeginDialogue();
  void Update() override;
  void Close();
  engine::Coroutine TypeTextRoutine(std::string text);

  bool IsCurrent() const;

 private:
  void Show();
  void ShowLine();
  void ShowAnswers();
  void HandleRequests();
  void Advance();
  // Leaving a node stops its typing, so that only the current node writes the line.
  void StopTyping();
  void DestroyAndNotify();

  engine::CoroutineHandle typing_;
};

}  // namespace interaction
