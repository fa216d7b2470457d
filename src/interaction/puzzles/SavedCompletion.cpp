#include "interaction/puzzles/SavedCompletion.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/RecordForm.h"
#include "progress/saved/SaveFlags.h"

namespace interaction {

using engine::PlayerPrefs;

bool SavedCompletion::IsRecorded() const {
  if (action != CompletionAction::Record || !PlayerPrefs::HasKey(saveKey)) return false;
  switch (valueKind) {
    case SavedValueKind::Float: return PlayerPrefs::GetFloat(saveKey) == floatValue;
    case SavedValueKind::Int: return PlayerPrefs::GetInt(saveKey) == intValue;
    case SavedValueKind::Text: return PlayerPrefs::GetString(saveKey) == textValue;
    case SavedValueKind::Flag: return progress::SaveFlags::GetBool(saveKey) == flagValue;
  }
  return false;
}

void SavedCompletion::Complete(const engine::Object& owner) const {
  if (action == CompletionAction::Record) {
    switch (valueKind) {
      case SavedValueKind::Float: PlayerPrefs::SetFloat(saveKey, floatValue); break;
      case SavedValueKind::Int: PlayerPrefs::SetInt(saveKey, intValue); break;
      case SavedValueKind::Text: PlayerPrefs::SetString(saveKey, textValue); break;
      case SavedValueKind::Flag: progress::SaveFlags::SetBool(saveKey, flagValue); break;
    }
  } else if (action == CompletionAction::Notify) {
    if (notifyTarget)
      notifyTarget->SendMessage(notifyMessage, engine::SendMessageOptions::RequireReceiver);
    else
      engine::Debug::LogWarning(kNoTargetWarning + owner.name());
  }
}

}  // namespace interaction

namespace {

constexpr auto kCompletionFields = [](auto& c, auto&& field) {
  return field("actionLabels", c.actionLabels) && field("action", c.action) && field("keepUsable", c.keepUsable) &&
         field("notifyTarget", c.notifyTarget) && field("notifyMessage", c.notifyMessage) &&
         field("kindLabels", c.kindLabels) && field("valueKind", c.valueKind) && field("saveKey", c.saveKey) &&
         field("floatValue", c.floatValue) && field("intValue", c.intValue) && field("textValue", c.textValue) &&
         field("flagValue", c.flagValue);
};
using CompletionForm = engine::RecordForm<interaction::SavedCompletion, decltype(kCompletionFields)>;

}  // namespace

LANTERN_FILE_FORM(interaction::SavedCompletion, CompletionForm::Read, CompletionForm::Write);
