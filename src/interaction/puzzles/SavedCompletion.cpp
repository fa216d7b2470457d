/*
 * Writes a puzzle's result and recognises it again at a later start. Complete stores the
 * configured value under saveKey, and IsRecorded compares the stored value with that same setting,
 * so both switches must treat a kind alike.
 */
#include "interaction/puzzles/SavedCompletion.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/saved/SaveFlags.h"

namespace interaction {

using engine::PlayerPrefs;

bool SavedCompletion::IsRecorded() const {
  // A notifying puzzle stops here, before the store is read.
  if (action != CompletionAction::Record || !PlayerPrefs::HasKey(saveKey)) return false;
  switch (valueKind) {
    case SavedValueKind::Float: return PlayerPrefs::GetFloat(saveKey) == floatValue;
    // With intValue 3, a stored 3 counts as done and a stored 2 does not.
    case SavedValueKind::Int: return PlayerPrefs::GetInt(saveKey) == intValue;
    case SavedValueKind::Text: return PlayerPrefs::GetString(saveKey) == textValue;
    case SavedValueKind::Flag: return progress::SaveFlags::GetBool(saveKey) == flagValue;
  }
  // Reached only if valueKind holds none of the four named values.
  return false;
}

void SavedCompletion::Complete(const engine::Object& owner) const {
  if (action == CompletionAction::Record) {
    switch (valueKind) {
      case SavedValueKind::Float: PlayerPrefs::SetFloat(saveKey, floatValue); break;
      case SavedValueKind::Int: PlayerPrefs::SetInt(saveKey, intValue); break;
      case SavedValueKind::Text: PlayerPrefs::SetString(saveKey, textValue); break;
      // Flags go through SaveFlags in both directions, so that the stored form matches what
      // IsRecorded reads.
      case SavedValueKind::Flag: progress::SaveFlags::SetBool(saveKey, flagValue); break;
    }
  } else if (action == CompletionAction::Notify) {
    if (notifyTarget)
      notifyTarget->SendMessage(notifyMessage, engine::SendMessageOptions::RequireReceiver);
    else
      engine::Debug::LogWarning(kNoTargetWarning + owner.name());
  }
}

LANTERN_RECORD(SavedCompletion) {
  LANTERN_RECORD_FIELD(actionLabels);
  LANTERN_RECORD_FIELD(action);
  LANTERN_RECORD_FIELD(keepUsable);
  LANTERN_RECORD_FIELD(notifyTarget);
  LANTERN_RECORD_FIELD(notifyMessage);
  LANTERN_RECORD_FIELD(kindLabels);
  LANTERN_RECORD_FIELD(valueKind);
  LANTERN_RECORD_FIELD(saveKey);
  LANTERN_RECORD_FIELD(floatValue);
  LANTERN_RECORD_FIELD(intValue);
  LANTERN_RECORD_FIELD(textValue);
  LANTERN_RECORD_FIELD(flagValue);
}

}  // namespace interaction
