#include "interaction/puzzles/SavedCompletion.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/FileForm.h"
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

// Each field under its own name, in declared order; missing keys keep their defaults.
template <typename Completion, typename F>
bool EachField(Completion& c, F&& field) {
  return field("actionLabels", c.actionLabels) && field("action", c.action) && field("keepUsable", c.keepUsable) &&
         field("notifyTarget", c.notifyTarget) && field("notifyMessage", c.notifyMessage) &&
         field("kindLabels", c.kindLabels) && field("valueKind", c.valueKind) && field("saveKey", c.saveKey) &&
         field("floatValue", c.floatValue) && field("intValue", c.intValue) && field("textValue", c.textValue) &&
         field("flagValue", c.flagValue);
}

bool ReadCompletion(const nlohmann::json& j, interaction::SavedCompletion& out, engine::ValueReadContext* ctx,
                    std::string& error) {
  if (!j.is_object()) return error = "expected an object of the completion's fields by name", false;
  interaction::SavedCompletion read;
  const bool ok = EachField(read, [&](const char* key, auto& field) {
    const auto it = j.find(key);
    if (it == j.end() || engine::ReadFileForm(*it, field, ctx, error)) return true;
    error = std::string(key) + ": " + error;
    return false;
  });
  if (!ok) return false;
  out = std::move(read);
  return true;
}

nlohmann::json WriteCompletion(const interaction::SavedCompletion& c, engine::ValueWriteContext* ctx) {
  nlohmann::json j = nlohmann::json::object();
  EachField(c, [&](const char* key, const auto& field) {
    j[key] = engine::WriteFileForm(field, ctx);
    return true;
  });
  return j;
}

}  // namespace

LANTERN_FILE_FORM(interaction::SavedCompletion, ReadCompletion, WriteCompletion);
