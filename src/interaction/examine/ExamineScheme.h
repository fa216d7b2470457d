#pragma once
// How an object answers the player's request to inspect it: its description on the shared message
// line, as text alone or inside a brief close-up that hides the first-person player, shows a view
// object and takes play away until it hands back. Item-use objects, passages, doors, turnable
// props and inspect-only objects each hold one of these records among their settings and answer
// `Inspect` through it; its two routines are registered on the owner under the names below,
// since they are started by name.
//
// In scene files the record is one object of these fields by name: {"inspectMode": 1,
// "inspectView": "CloseUp", "inspectTexts": {"english": "An old lamp."}}.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Record.h"
#include "engine/reflection/Value.h"
#include "interaction/LanguageTexts.h"

#include <string>
#include <vector>

namespace interaction {

struct ExamineScheme {
  static constexpr const char* kTextOnlyLabel = "Text only";
  static constexpr const char* kCloseUpLabel = "Close-up";
  static constexpr const char* kInspect = "Inspect";
  static constexpr const char* kRoutineA = "InspectRoutineA";
  static constexpr const char* kRoutineB = "InspectRoutineB";
  static constexpr int kTextOnly = 0;
  static constexpr int kCloseUp = 1;
  // The close-up settles before its text shows, and lingers after the text is gone.
  static constexpr float kSettleTime = 0.1f;
  static constexpr float kLingerTime = 0.3f;

  // Editor labels of the two modes; not read at run time.
  std::vector<std::string> inspectModeLabels{kTextOnlyLabel, kCloseUpLabel};
  // kTextOnly, kCloseUp, or anything else: inspecting does nothing.
  int inspectMode = kTextOnly;
  // Hidden during the close-up: the first-person player object.
  engine::Ref<engine::GameObject> inspectPlayerObject;
  engine::Ref<engine::GameObject> inspectView;
  // Its collider is off during the close-up, so the object cannot be used meanwhile. An owner
  // without one (the turnable prop) never reads it.
  engine::Ref<engine::GameObject> inspectColliderObject;
  // Read when the text shows, so a change of language during the close-up's settling counts.
  LanguageTexts inspectTexts;
  // Seconds the text stays; the owners' other short messages stay as long.
  float messageTime = 1.3f;

  // Starts the mode's routine by name on the owner, which registers both (RegisterInspectEntries).
  void Inspect(engine::Behaviour& owner) const;
  engine::Coroutine RoutineA() const;
  // Each close-up runs on its own: two within one message time overlap, and the first gives the
  // player back while the second still shows.
  engine::Coroutine RoutineB(bool switchCollider = true) const;

  LANTERN_RECORD_FIELDS();
};

// In an owner's registration block: its `Inspect` under its own name and under the message that is
// to reach it (none: the scene's senders call it by name), and its two routines under the names
// they are started by. The owner declares
//   void Inspect();  engine::Coroutine InspectRoutineA();  engine::Coroutine InspectRoutineB();
// each forwarding to its record.
template <typename C>
void RegisterInspectEntries(engine::TypeBuilder<C>& t, const char* message = nullptr) {
  t.template Method<&C::Inspect>(ExamineScheme::kInspect);
  if (message != nullptr) t.template Method<&C::Inspect>(message);
  t.template Method<&C::InspectRoutineA>(ExamineScheme::kRoutineA);
  t.template Method<&C::InspectRoutineB>(ExamineScheme::kRoutineB);
}

}  // namespace interaction
