#pragma once
// Keeps what was saved as done done: at scene start, compares one saved value with an expected one
// and on a match hides objects or sends a named message. The same hiding or message also happens
// when something enters its trigger or collides with it.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace progress {

class SavedStateRestorer;

// How one kind of saved value is compared with the restorer's expected value.
struct RestorerKind {
  bool (*matches)(const SavedStateRestorer& restorer);
};

class SavedStateRestorer : public engine::Behaviour {
  LANTERN_OBJECT(SavedStateRestorer, engine::Behaviour)

  static constexpr int kCheckAtStart = 0;
  static constexpr int kHide = 0;
  static constexpr int kSendMessage = 1;
  // By `kind`: 0 float, 1 integer, 2 text, 3 flag (stored 1). Another kind never matches.
  static const std::array<RestorerKind, 4> kKinds;

  // Editor labels only.
  std::array<std::string, 3> modeLabels{"Check at start", "Trigger only", "Off"};
  int mode = kCheckAtStart;
  bool byPlayerTag = true;
  engine::Ref<engine::GameObject> specificObject;
  std::string stateKey;
  std::array<std::string, 4> kindLabels{"Float", "Integer", "Text", "Flag"};
  int kind = 0;
  float expectedFloat = 0.0f;
  int expectedInt = 0;
  std::string expectedText;
  bool expectedFlag = false;
  std::array<std::string, 2> actionLabels{"Hide", "Send message"};
  int action = kHide;
  engine::Ref<engine::GameObject> messageTarget;
  std::string messageName;
  bool hideSelf = true;
  std::vector<engine::Ref<engine::GameObject>> targets;

  // The check at scene start; scenes may also send it by name (a second run hides or sends again).
  void Start() override;
  void CheckSavedState();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Hide();
  void Send() const;
  void Entered(engine::GameObject* other);
};

}  // namespace progress
