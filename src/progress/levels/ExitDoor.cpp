/*
 * Polls the player's distance every frame and, the first time it falls below the reach while
 * `armed` is set, runs a closing sequence. DoorSequence clears `armed`, swaps cameras and look
 * controls, moves this object and starts the fade; FinalStep then swaps the remaining objects and
 * loads the next scene. Start must have cached the transform in `own_` before the distance can be
 * measured.
 */
#include "progress/levels/ExitDoor.h"

#include "engine/render/Camera.h"
#include "engine/core/Exceptions.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/LookControl.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

namespace progress {

void ExitDoor::Start() {
  own_ = transform();
  promptFirst->SetActive(false);
  promptSecond->SetActive(false);
}

// The holder may be any component of the object that carries the LookControl. A missing one
// throws, so callers can use the result unchecked.
LookControl& ExitDoor::ControlOf(const engine::Ref<engine::Component>& holder) {
  auto* control = holder->gameObject()->GetComponent<LookControl>();
  if (control == nullptr)
    throw engine::NullReferenceException(fmt::format("{} has no LookControl", holder->gameObject()->ToString()));
  return *control;
}

float ExitDoor::PlayerDistance() const { return engine::Vector3::Distance(own_->position(), player->position()); }

void ExitDoor::Update() {
  own_->LookAt(lookTarget->position());
  // This runs ahead of the `armed` test, so it stays in force after the sequence has started. At
  // 5.2 units the control goes on; at 4.9 an armed door goes on to the sequence.
  if (PlayerDistance() > kReach) ControlOf(controlOffHolder).SetEnabled(true);
  if (!armed) return;
  if (PlayerDistance() >= kReach) return;
  ControlOf(controlOffHolder).SetEnabled(false);
  promptFirst->SetActive(true);
  promptSecond->SetActive(true);
  StartCoroutine(DoorSequence());
}

engine::Coroutine ExitDoor::DoorSequence() {
  firstShown->SetActive(true);
  auto* camera = playerCamera->gameObject()->GetComponent<engine::Camera>();
  if (camera == nullptr)
    throw engine::NullReferenceException(fmt::format("{} has no Camera", playerCamera->gameObject()->ToString()));
  camera->SetEnabled(false);
  sequenceCamera->SetActive(true);
  // Before the next frame, so the update starts no second sequence.
  armed = false;
  // The aim is taken from the old position, before the jump below; the next Update aims again from
  // the new one.
  own_->LookAt(lookTarget->position());
  LookControl& view = ControlOf(controlOnHolder);
  view.SetEnabled(true);
  view.sensitivityX = kViewSensitivityX;
  view.sensitivityY = kViewSensitivityY;
  soundSource->SetClip(doorSound.get());
  soundSource->PlayOneShot(doorSound.get(), 1.0f);
  // From here PlayerDistance measures from the view point, so its distance to the player decides
  // whether Update turns the other look control back on.
  own_->SetPosition(viewPoint->position());
  co_await engine::WaitForSeconds(kViewSeconds);
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  co_await engine::WaitForSeconds(kFadeSeconds);
  StartCoroutine(FinalStep());
}

// Runs 6 seconds into the sequence (4 of view, 2 of fade) and loads the scene at 7.
engine::Coroutine ExitDoor::FinalStep() {
  promptFirst->SetActive(false);
  promptSecond->SetActive(false);
  endShownFirst->SetActive(true);
  endShownSecond->SetActive(true);
  co_await engine::WaitForSeconds(kEndSeconds);
  engine::Object::Destroy(removeFirst.operator->());
  engine::Object::Destroy(removeSecond.operator->());
  SceneFlow::Load(*this, FlowScenes::kSceneJ);
}

LANTERN_REGISTER(ExitDoor) {
  LANTERN_FIELD(player);
  LANTERN_FIELD(lookTarget);
  LANTERN_FIELD(doorSound);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(viewPoint);
  LANTERN_FIELD(controlOnHolder);
  LANTERN_FIELD(controlOffHolder);
  LANTERN_FIELD(armed);
  LANTERN_FIELD(playerCamera);
  LANTERN_FIELD(sequenceCamera);
  LANTERN_FIELD(firstShown);
  LANTERN_FIELD(promptFirst);
  LANTERN_FIELD(promptSecond);
  LANTERN_FIELD(removeFirst);
  LANTERN_FIELD(removeSecond);
  LANTERN_FIELD(endShownFirst);
  LANTERN_FIELD(endShownSecond);
  // Registered by an explicit call because the name differs from the member's and the access is
  // private.
  t.Field("own", &ExitDoor::own_, engine::Access::Private);
}

}  // namespace progress
