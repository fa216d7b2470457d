/*
 * Drives two screens from the engine callbacks, while the presenter holds the screen number, the
 * cross-fade and the GUI opacity. The presenter's OnGUI must run before the drawing here: it may
 * change the screen and raise screenJustEntered, which the new screen's draw function takes as its
 * cue for one-time setup and then clears. If Start gets no presenter, the callbacks return at
 * once.
 */
#include "touch_hud/DemoPlayController.h"

#include "engine/math/Vector3.h"
#include "framework/FrameworkUtility.h"

namespace touch_hud {

LANTERN_REGISTER(DemoPlayController) {
  LANTERN_FIELD(player);
  LANTERN_FIELD(startPosition);
  LANTERN_FIELD(startAngles);
  LANTERN_FIELD(introPosition);
  LANTERN_FIELD(introAngles);
  LANTERN_FIELD(previousArrow);
  LANTERN_FIELD(nextArrow);
  LANTERN_FIELD(hideHint);
  LANTERN_FIELD(introHiddenObject);
  LANTERN_CALLABLE(LoadNextScene);
}

void DemoPlayController::Start() {
  presenter = DemoPlayerPresenter::Begin(this, player.get());
  if (!presenter) return;
  // Otherwise the presenter would drop the GUI to 0.35 opacity during play, when the cursor is
  // locked.
  presenter->dimWhenCursorLocked = false;
  presenter->SetCursorZones(false);
}

void DemoPlayController::Update() {
  if (!presenter) return;
  presenter->Update();
  if (engine::Vector3::Distance(player->transform()->position(), startPosition) > kLeashDistance)
    presenter->Teleport(startPosition, startAngles);
}

void DemoPlayController::OnGUI() {
  if (!presenter) return;
  presenter->OnGUI();
  if (presenter->currentScreen == 1)
    DrawIntro();
  else if (presenter->currentScreen == 2)
    DrawPlay();
}

void DemoPlayController::LoadNextScene() { presenter->LoadLevel(kNextScene); }

void DemoPlayController::DrawIntro() {
  if (presenter->screenJustEntered) {
    presenter->screenJustEntered = false;
    presenter->SetOverlayEnabled(false);
    presenter->Freeze(true, introPosition, introAngles);
    presenter->input->CursorForcedFree = true;
    introHiddenObject = FindObjectOfType<engine::TextMesh>();
    if (introHiddenObject) introHiddenObject->gameObject()->SetActive(false);
  }
  presenter->DrawHeader(kIntroTitle, kIntroText, nullptr, nextArrow.get(), {}, {}, true);
  presenter->SetIdleSway();
}

void DemoPlayController::DrawPlay() {
  if (presenter->screenJustEntered) {
    presenter->screenJustEntered = false;
    presenter->SetOverlayEnabled(true);
    presenter->Unfreeze();
    // Must follow Unfreeze. Entering the screen has normally released the player already and
    // zeroed the saved position, so Unfreeze here moves the motor to the origin until this line
    // places it.
    presenter->Teleport(startPosition, startAngles);
    framework::FrameworkUtility::SetCursorLockState(true);
    presenter->input->CursorForcedFree = false;
    if (introHiddenObject) introHiddenObject->gameObject()->SetActive(true);
  }
  // The empty previous callback selects the default step back, from screen 2 to the intro.
  presenter->DrawHeader(kPlayTitle, kPlayText, previousArrow.get(), nextArrow.get(),
                        LANTERN_METHOD(this, &DemoPlayController::LoadNextScene), {}, true);
  if (framework::FrameworkUtility::CursorLockState() && !hideHint && !presenter->loadingLevel)
    presenter->DrawHint(kHint, 140);
}

}  // namespace touch_hud
