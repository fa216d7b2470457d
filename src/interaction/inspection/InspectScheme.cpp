/*
 * Runs the two forms of inspection for an owning behaviour. Inspect starts a routine by name on
 * the owner, so the owner must offer both routines under those names. The text form only shows and
 * clears the prompt; the close-up also swaps the player for the view and holds play until its text
 * has gone. The record form at the end reads and writes the settings.
 */
#include "interaction/inspection/InspectScheme.h"

#include "engine/physics/Collider.h"
#include "engine/scene/RecordForm.h"
#include "interaction/PromptLabel.h"
#include "interaction/Required.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using progress::KeyBindingsController;

void InspectScheme::Inspect(engine::Behaviour& owner) const {
  // A mode that is neither of the two starts nothing.
  if (inspectMode == kTextOnly)
    owner.StartCoroutine(kRoutineA);
  else if (inspectMode == kCloseUp)
    owner.StartCoroutine(kRoutineB);
}

engine::Coroutine InspectScheme::RoutineA() const {
  PromptLabel::Show(inspectTexts);
  co_await engine::WaitForSeconds(messageTime);
  PromptLabel::Clear();
}

// The cursor stays as it is: the close-up is looked at, not clicked.
engine::Coroutine InspectScheme::RoutineB(bool switchCollider) const {
  inspectPlayerObject->SetActive(false);
  inspectView->SetActive(true);
  // The collider object is needed only when the caller asks for the switch; it must then carry a
  // collider.
  if (switchCollider) Required(inspectColliderObject->GetComponent<engine::Collider>()).SetEnabled(false);
  KeyBindingsController::gameplayActive = false;
  // The close-up lasts the settle time, the message time and the linger time together, and play is
  // held throughout.
  co_await engine::WaitForSeconds(kSettleTime);
  PromptLabel::Show(inspectTexts);
  co_await engine::WaitForSeconds(messageTime);
  PromptLabel::Clear();
  co_await engine::WaitForSeconds(kLingerTime);
  inspectPlayerObject->SetActive(true);
  KeyBindingsController::gameplayActive = true;
  if (switchCollider) Required(inspectColliderObject->GetComponent<engine::Collider>()).SetEnabled(true);
  inspectView->SetActive(false);
}

}  // namespace interaction

namespace {

constexpr auto kInspectFields = [](auto& s, auto&& field) {
  // One list serves both reading and writing; the chain stops at the first field that reports
  // false.
  return field("inspectModeLabels", s.inspectModeLabels) && field("inspectMode", s.inspectMode) &&
         field("inspectPlayerObject", s.inspectPlayerObject) && field("inspectView", s.inspectView) &&
         field("inspectColliderObject", s.inspectColliderObject) && field("inspectTexts", s.inspectTexts) &&
         field("messageTime", s.messageTime);
};
using InspectForm = engine::RecordForm<interaction::InspectScheme, decltype(kInspectFields)>;

}  // namespace

LANTERN_FILE_FORM(interaction::InspectScheme, InspectForm::Read, InspectForm::Write);
