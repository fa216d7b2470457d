#pragma once
// A door swinging or a shutter rising as one clip of a legacy Animation, after which the scene's
// choice happens: a list of objects is switched on or off (optionally followed by a message to a
// target), the list is toggled, or the message is sent. Switching and notifying are remembered
// as a saved flag, and a later run of the level restores their outcome when it starts, with the
// own collider off so the sequence is not used again. Within a run nothing stops a second use.

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"

#include <string>
#include <vector>

namespace interaction {

enum class DoorSequenceMode { SetObjects = 0, ToggleObjects = 1, SendNotify = 2 };
enum class ObjectAction { ActivateObjects = 0, DeactivateObjects = 1 };

class AnimatedDoorSequence : public engine::Behaviour {
  LANTERN_OBJECT(AnimatedDoorSequence, engine::Behaviour)

  static constexpr const char* kSetObjectsLabel = "Switch the objects";
  static constexpr const char* kToggleObjectsLabel = "Toggle the objects";
  static constexpr const char* kSendNotifyLabel = "Notify a target";
  static constexpr const char* kActivateLabel = "Activate";
  static constexpr const char* kDeactivateLabel = "Deactivate";
  static constexpr const char* kPlayAndSetObjects = "PlayAndSetObjects";
  static constexpr const char* kPlayAndToggleObjects = "PlayAndToggleObjects";
  static constexpr const char* kPlayAndNotify = "PlayAndNotify";

  // Editor labels; not read at run time.
  std::vector<std::string> modeLabels{kSetObjectsLabel, kToggleObjectsLabel, kSendNotifyLabel};
  // Any other value: PlaySequence does nothing.
  DoorSequenceMode mode = DoorSequenceMode::SetObjects;
  engine::Ref<engine::Animation> doorAnimation;
  // The animation state to play.
  std::string clipName;
  // Every entry must be set; a toggle needs at least one.
  std::vector<engine::Ref<engine::GameObject>> objects;
  // Run time: the clip's length in seconds, read every frame; each wait uses the value last read.
  float clipLength = 0;
  std::vector<std::string> objectActionLabels{kActivateLabel, kDeactivateLabel};
  // Of SetObjects; any other value switches nothing.
  ObjectAction objectAction = ObjectAction::ActivateObjects;
  bool notifyAfterObjects = false;
  // Seconds between the end of the clip (or of the switch) and the message.
  float notifyDelay = 0;
  // Sent to notifyTarget with a required receiver: a target without it is an engine error line,
  // and the flag is saved all the same.
  std::string notifyMessage;
  engine::Ref<engine::GameObject> notifyTarget;
  // The ran flag (SaveFlags).
  std::string saveKey;

  void Start() override;
  void Update() override;

  // The use message reaches it. Starts the mode's routine and returns at once.
  void PlaySequence();
  engine::Coroutine PlayAndSetObjects();
  engine::Coroutine PlayAndToggleObjects();
  engine::Coroutine PlayAndNotify();

 private:
  void SetObjects() const;
  void SwitchOwnColliderOff() const;
  void Notify() const;
};

}  // namespace interaction

LANTERN_ENUM_NAMES(interaction::DoorSequenceMode, {{"SetObjects", 0}, {"ToggleObjects", 1}, {"SendNotify", 2}});
LANTERN_ENUM_NAMES(interaction::ObjectAction, {{"ActivateObjects", 0}, {"DeactivateObjects", 1}});
