#pragma once
// What solving a puzzle does, as a block of scene settings that each puzzle holds: notify another
// object by a named message, or record a value in the preferences store. A recorded puzzle finds
// its value at start and stays unusable; a notifying one is never found done.
//
// In scene files the block is one object of these fields by name: {"action": "Record",
// "valueKind": "Flag", "saveKey": "...", "flagValue": true}.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Record.h"
#include "engine/reflection/Value.h"

#include <string>
#include <vector>

namespace interaction {

enum class CompletionAction { Notify = 0, Record = 1 };
enum class SavedValueKind { Float = 0, Int = 1, Text = 2, Flag = 3 };

struct SavedCompletion {
  static constexpr const char* kNotifyLabel = "Notify an object";
  static constexpr const char* kRecordLabel = "Record a value";
  static constexpr const char* kFloatLabel = "Float";
  static constexpr const char* kIntLabel = "Int";
  static constexpr const char* kTextLabel = "Text";
  static constexpr const char* kFlagLabel = "Flag";
  // Followed directly by the puzzle object's name.
  static constexpr const char* kNoTargetWarning = "No object to notify is set for the solved puzzle ";

  // Editor labels; not read at run time.
  std::vector<std::string> actionLabels{kNotifyLabel, kRecordLabel};
  CompletionAction action = CompletionAction::Notify;
  // After a solve the puzzle's collider comes back on, so it can be used again.
  bool keepUsable = false;
  engine::Ref<engine::GameObject> notifyTarget;
  // The method name sent to the target; a target without it is an engine error line.
  std::string notifyMessage;
  std::vector<std::string> kindLabels{kFloatLabel, kIntLabel, kTextLabel, kFlagLabel};
  SavedValueKind valueKind = SavedValueKind::Float;
  std::string saveKey;
  float floatValue = 0;
  int intValue = 0;
  std::string textValue;
  bool flagValue = false;

  // A Record whose key is in the store with the value of its kind (floats bit for bit, texts
  // exactly, flags as the stored 1 or not). A key that is not stored never counts, also when the
  // compare value is the store's default.
  bool IsRecorded() const;
  // Records the value (without flushing the store), or sends the message to the target, or warns
  // naming `owner` when there is no target.
  void Complete(const engine::Object& owner) const;

  LANTERN_RECORD_FIELDS();
};

}  // namespace interaction

LANTERN_ENUM_NAMES(interaction::CompletionAction, {{"Notify", 0}, {"Record", 1}});
LANTERN_ENUM_NAMES(interaction::SavedValueKind, {{"Float", 0}, {"Int", 1}, {"Text", 2}, {"Flag", 3}});
