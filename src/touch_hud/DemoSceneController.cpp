/*
 * Runs a walkthrough of numbered screens for a first-person demo, with each screen posing the
 * player, loading presets and offering buttons to compare them. Start obtains the presenter that
 * all later work goes through. Each frame Update turns keys into a selection, while OnGUI draws
 * the header and then the function for the current screen. Those functions share one pattern: a
 * setup block runs while screenJustEntered is true and clears it, then widgets are drawn and a
 * changed selection is acted on. Some effects are deferred through timers, so code that depends on
 * a weapon swap has to run after it.
 */
#include "touch_hud/DemoSceneController.h"

#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "framework/FrameworkUtility.h"
#include "framework/TimerScheduler.h"
#include "gameplay/weapons/ProjectileEmitter.h"

namespace touch_hud {

using engine::Input;
using engine::KeyCode;
using engine::Time;
using engine::Vector3;
using framework::FrameworkUtility;

// Start registers RefuseWeaponChange by its string name, and that name also stands in this list,
// so renaming such a handler means changing both places.
LANTERN_REGISTER(DemoSceneController) {
  LANTERN_FIELD(player);
  LANTERN_FIELD(spotPosition1);
  LANTERN_FIELD(spotPosition2);
  LANTERN_FIELD(spotPosition3);
  LANTERN_FIELD(spotPosition4);
  LANTERN_FIELD(spotPosition5);
  LANTERN_FIELD(spotPosition6);
  LANTERN_FIELD(spotPosition7);
  LANTERN_FIELD(spotPosition8);
  LANTERN_FIELD(spotPosition9);
  LANTERN_FIELD(spotPosition10);
  LANTERN_FIELD(spotAngles1);
  LANTERN_FIELD(spotAngles2);
  LANTERN_FIELD(spotAngles3);
  LANTERN_FIELD(spotAngles4);
  LANTERN_FIELD(spotAngles5);
  LANTERN_FIELD(spotAngles6);
  LANTERN_FIELD(spotAngles7);
  LANTERN_FIELD(spotAngles8);
  LANTERN_FIELD(spotAngles9);
  LANTERN_FIELD(spotAngles10);
  LANTERN_FIELD(spotAngles11);
  LANTERN_FIELD(panelTab);
  LANTERN_FIELD(panelHint);
  LANTERN_FIELD(quakePanel);
  LANTERN_FIELD(mousePanel);
  LANTERN_FIELD(weaponPanel);
  LANTERN_FIELD(finalPanel);
  LANTERN_FIELD(previousArrow);
  LANTERN_FIELD(nextArrow);
  LANTERN_FIELD(sideListArrow);
  LANTERN_FIELD(centredListArrow);
  LANTERN_FIELD(toggleArrow);
  LANTERN_FIELD(impactSound);
  LANTERN_FIELD(quakeSound);
  LANTERN_FIELD(explosionSound);
  LANTERN_FIELD(explosionPrefab);
  LANTERN_FIELD(quakeCameraPreset);
  LANTERN_FIELD(quakeInputPreset);
  LANTERN_FIELD(defaultMotorPreset);
  LANTERN_FIELD(impactCameraPreset);
  LANTERN_FIELD(impactInputPreset);
  LANTERN_FIELD(explosionMotorPreset);
  LANTERN_FIELD(mouseCameraPreset1);
  LANTERN_FIELD(mouseCameraPreset2);
  LANTERN_FIELD(mouseCameraPreset3);
  LANTERN_FIELD(mouseInputPreset1);
  LANTERN_FIELD(mouseInputPreset2);
  LANTERN_FIELD(mouseInputPreset3);
  LANTERN_FIELD(weaponCameraPreset);
  LANTERN_FIELD(weaponInputPreset);
  LANTERN_FIELD(weaponPreset1);
  LANTERN_FIELD(weaponPreset2);
  LANTERN_FIELD(weaponPreset3);
  LANTERN_FIELD(layerCameraPreset);
  LANTERN_FIELD(layerInputPreset);
  LANTERN_FIELD(layerWeaponPreset);
  LANTERN_FIELD(finalCameraPreset);
  LANTERN_FIELD(finalInputPreset);
  LANTERN_FIELD(finalMotorPreset);
  LANTERN_FIELD(finalWeaponPreset);
  LANTERN_FIELD(finalWeaponPreset1);
  LANTERN_FIELD(finalWeaponPreset2);
  LANTERN_FIELD(finalWeaponPreset3);
  LANTERN_FIELD(finalWeaponPreset4);
  LANTERN_FIELD(lastSelection);
  LANTERN_FIELD(weaponLayerOn);
  LANTERN_FIELD(savedPosition);
  LANTERN_FIELD(audioSource);
  LANTERN_CALLABLE(Footstep);
  LANTERN_CALLABLE(AdjustWeaponPart);
  LANTERN_CALLABLE(RestoreFieldOfView);
  LANTERN_CALLABLE(LoadNextScene);
  LANTERN_CALLABLE(RefuseWeaponChange);
}

// Copies a table of C strings into a fresh vector on every call, because the presenter's list
// helpers take std::string vectors. The caller passes the table's own size as count, since the
// range [first, first + count) is read without a check.
std::vector<std::string> DemoSceneController::Texts(const char* const* first, std::size_t count) {
  return std::vector<std::string>(first, first + count);
}

// If Begin yields no presenter, the function stops here and presenter stays null. Update, OnGUI
// and OnDisable test for that, but the drawing functions and timer callbacks don't and rely on
// being reached only once a presenter exists.
void DemoSceneController::Start() {
  presenter = DemoPlayerPresenter::Begin(this, player.get());
  if (!presenter) return;
  presenter->eventHub->AttachListener(this);
  presenter->SetCursorZones(true);
  player::FirstPersonCamera& camera = *presenter->playerCamera;
  camera.BaseFieldOfView = 20;
  camera.SnapFieldOfView();
  camera.EyeOffset = Vector3(0, 1.75f, 0.1f);
  audioSource = camera.gameObject()->AddComponent<engine::AudioSource>();
  // The block is long enough to outlast a session, so weapon requests through this event stay shut
  // out. The scene itself changes weapons through weaponSelector, which doesn't go through the
  // event.
  presenter->eventHub->SetWeapon->BlockFor(10000000);
  presenter->eventHub->SetPrevWeapon->Register(this, "RefuseWeaponChange", 0);
  presenter->eventHub->SetNextWeapon->Register(this, "RefuseWeaponChange", 0);
}

// Undoes the AttachListener call in Start. Both pointers are tested because Start may have
// returned early, leaving nothing to detach from.
void DemoSceneController::OnDisable() {
  if (presenter && presenter->eventHub) presenter->eventHub->DetachListener(this);
}

// Number keys and Q/E only write presenter->selection. DrawExamples later sees that it differs
// from lastSelection and runs the example, so keys and mouse clicks take the same path.
void DemoSceneController::Update() {
  if (!presenter) return;
  presenter->Update();
  const int screen = presenter->currentScreen;
  // Any weapon found in hand on the first screen is replaced with number 0 again, which also
  // covers one that arrives after the screen's setup has run.
  if (screen == 1 && presenter->CurrentWeapon()) SelectWeapon(0);
  if (screen == 2) {
    int& selection = presenter->selection;
    if (Input::GetKeyDown(KeyCode::Backspace)) selection = 0;
    // Relies on the key codes for 1 to 9 following Alpha0 in order. The 0 key is handled apart
    // because it stands for example 10, and Backspace returns to 0.
    for (int digit = 1; digit <= 9; ++digit)
      if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit))) selection = digit;
    if (Input::GetKeyDown(KeyCode::Alpha0)) selection = 10;
    // Steps backwards through 1 to 10 and wraps. From 5 it gives 4, while both 1 and the resting
    // value 0 give 10. E mirrors this: 10 goes to 1, and 0 also goes to 1. Neither key can land on
    // 0.
    if (Input::GetKeyDown(KeyCode::Q)) selection = selection < 2 ? 10 : selection - 1;
    if (Input::GetKeyDown(KeyCode::E)) selection = selection > 9 ? 1 : selection + 1;
  }
  presenter->input->LookNeedsCursorLock = false;
  // A zoomed shake leaves a timer pending that sets the field of view back. Cancelling it off
  // screen 3 keeps it from overwriting the view that another screen has set up.
  if (screen != 3 && fovRestoreTimer.Active()) fovRestoreTimer.Cancel();
}

// The presenter's own pass comes first, as it requires, and the screen's widgets follow the
// header.
void DemoSceneController::OnGUI() {
  if (!presenter) return;
  presenter->OnGUI();
  const int screen = presenter->currentScreen;
  // The tables below are indexed with screen - 1, so a number outside 1 to kScreenCount must leave
  // before they are read.
  if (screen < 1 || screen > kScreenCount) return;
  // Only the last screen supplies its own action for the next arrow, which loads the following
  // scene. The other screens pass an empty delegate.
  const DemoPresenterCallback next =
      screen == kScreenCount ? LANTERN_METHOD(this, &DemoSceneController::LoadNextScene) : DemoPresenterCallback();
  presenter->DrawHeader(kTitles[screen - 1], kTexts[screen - 1], screen == 1 ? nullptr : previousArrow.get(),
                        nextArrow.get(), next, {}, true);
  switch (screen) {
    case 1: DrawIntro(); break;
    case 2: DrawExamples(); break;
    case 3: DrawShakes(); break;
    case 4: DrawMouse(); break;
    case 5: DrawWeaponPresets(); break;
    case 6: DrawWeaponLayer(); break;
    case 7: DrawFinal(); break;
    default: break;
  }
}

// Switches at once through the selector and reads presenter without a test, so callers must
// already know that it exists.
void DemoSceneController::SelectWeapon(int number) { presenter->weaponSelector->SwitchInstantly(number); }

// Settles the weapon in its current configuration instead of letting it ease there: zoom first,
// then settings, then springs. Does nothing when the weapon in hand isn't a first-person one.
void DemoSceneController::WeaponSnap() {
  if (auto* weapon = presenter->CurrentFirstPersonWeapon()) {
    weapon->ZoomInstantly();
    weapon->RefreshSettings();
    weapon->PlaceSpringsAtRest();
  }
}

// The narrow field of view is snapped rather than blended so that the opening shot is right from
// its first frame.
void DemoSceneController::DrawIntro() {
  DemoPlayerPresenter& p = *presenter;
  if (p.screenJustEntered) {
    p.SetOverlayEnabled(false);
    p.playerCamera->BaseFieldOfView = 20;
    p.playerCamera->SnapFieldOfView();
    SelectWeapon(0);
    p.Freeze(true, spotPosition2, spotAngles2);
    // The next arrow blinks after ten seconds here.
    p.screenStartTime -= 20;
    p.CaptureDefaultStates();
    p.input->CursorForcedFree = true;
    p.screenJustEntered = false;
  }
  // Repeated on every pass, not just on entry, so the cursor is free for as long as this screen is
  // drawn even if the flag was cleared in between.
  p.input->CursorForcedFree = true;
  p.SetIdleSway();
}

// Clicks in the list change selection at the end of a pass, so the example starts on the next
// pass, when selection no longer equals lastSelection.
void DemoSceneController::DrawExamples() {
  DemoPlayerPresenter& p = *presenter;
  framework::FirstPersonEventHub& hub = *p.eventHub;
  if (p.screenJustEntered) {
    if (audioSource) audioSource->Stop();
    p.SetOverlayEnabled(true);
    p.Teleport(spotPosition3, spotAngles4);
    savedPosition = p.motor->transform()->position();
    // lastSelection isn't reset with it and survives a visit to other screens. Coming back after
    // example 7 gives 0 against 7, so RunExample(0) runs in this same pass.
    p.selection = 0;
    SelectWeapon(3);
    // Releases the freeze that another screen may have left on before the demo state is switched
    // on.
    hub.SetStateOnAll(DemoPlayerPresenter::kFreezeState, false, true, false);
    hub.SetStateOnAll(kDemoState, true, true, false);
    if (auto* weapon = p.CurrentFirstPersonWeapon()) weapon->ZoomInstantly();
    p.playerCamera->SnapFieldOfView();
    p.playerCamera->Refresh();
    p.input->CursorForcedFree = true;
    p.screenJustEntered = false;
  }
  // Clears what the previous example left behind before the new one starts: states, a running
  // attack and the step callback. The callback matters because example 6 is the only one that sets
  // it, and it would otherwise keep jolting the camera in the others.
  if (p.selection != lastSelection) {
    FrameworkUtility::SetCursorLockState(true);
    p.ResetStates();
    hub.Attack->SetRunning(false);
    hub.Attack->BlockFor(0.5f);
    p.playerCamera->StepCallback = nullptr;
    p.playerCamera->Refresh();
    // Example 9 changes a part of its weapon, so on leaving it the weapon is refreshed and put at
    // rest.
    if (lastSelection == 9) WeaponSnap();
    RunExample(p.selection);
    // Must stay after RunExample, because ShowExample still reads lastSelection to learn which
    // example is being left.
    lastSelection = p.selection;
  }
  p.selection = p.DrawButtonList(140, 150, p.selection, Texts(kExampleTexts.data(), kExampleTexts.size()), false, true,
                                 centredListArrow.get(), sideListArrow.get());
  if (FrameworkUtility::CursorLockState()) p.DrawHint(kLockedHint, 140);
}

// Sets up one example. Most cases let ShowExample handle weapon and state, then place the player.
// Those that change weapon finish later, from a timer, so code after the ShowExample call can't
// assume the new weapon is in hand.
void DemoSceneController::RunExample(int example) {
  DemoPlayerPresenter& p = *presenter;
  framework::FirstPersonEventHub& hub = *p.eventHub;
  const std::string state = example >= 0 && example < static_cast<int>(kExampleStates.size()) ? kExampleStates[example] : "";
  switch (example) {
    case 0:
      hub.Attack->SetRunning(false);
      hub.Attack->BlockFor(10000000);
      p.SetOverlayEnabled(true);
      p.motor->Stop();
      // Weapon 5 is used by example 6 alone, so the resting view trades it for weapon 1. Any other
      // weapon is kept, and only its settings and zoom are brought back to normal.
      if (p.weaponSelector->CurrentWeaponIndex() == 5) {
        SelectWeapon(1);
        hub.SetStateOnAll(kDemoState, true, true, false);
      } else {
        p.playerCamera->SnapFieldOfView();
        hub.SetStateOnAll(kDemoState, true, true, false);
        if (auto* weapon = p.CurrentWeapon()) {
          weapon->RefreshSettings();
          if (auto* firstPerson = p.CurrentFirstPersonWeapon()) firstPerson->ZoomInstantly();
        }
      }
      break;
    case 1: ShowExample(3, state, true, true); break;
    case 2: ShowExample(1, state, true, true); break;
    case 3: ShowExample(4, state, true, true); break;
    case 4:
      ShowExample(2, state, true, true);
      // Stopping the motor goes with the teleport so that movement from the previous example isn't
      // carried to the new spot.
      p.motor->Stop();
      p.Teleport(spotPosition8, spotAngles9);
      break;
    case 5:
      ShowExample(0, state, false, true);
      p.motor->Stop();
      p.Teleport(spotPosition10, spotAngles11);
      break;
    case 6:
      ShowExample(5, state, true, false);
      savedPosition = spotPosition7;
      p.motor->Stop();
      p.Teleport(spotPosition6, spotAngles7);
      // Footstep needs this hook to run. DrawExamples clears it at the next change of selection.
      p.playerCamera->StepCallback = LANTERN_METHOD(this, &DemoSceneController::Footstep);
      break;
    case 7:
      ShowExample(3, state, true, false);
      p.Freeze(false, spotPosition2, spotAngles2);
      p.motor->Stop();
      break;
    case 8:
      p.motor->Stop();
      ShowExample(0, state, false, true);
      p.motor->Stop();
      p.Teleport(spotPosition7, spotAngles8);
      p.playerCamera->SnapSprings();
      p.playerCamera->Refresh();
      break;
    case 9:
      ShowExample(1, state, true, true);
      p.motor->Stop();
      p.Teleport(spotPosition9, spotAngles10);
      p.playerCamera->Refresh();
      p.playerCamera->SnapFieldOfView();
      // The weapon swap in ShowExample happens after 0.2 seconds, so waiting 0.3 lets
      // AdjustWeaponPart find weapon 1 in hand. If weapon 1 was already held, no swap is pending
      // and the wait does no harm.
      framework::TimerScheduler::Schedule(0.3f, LANTERN_METHOD(this, &DemoSceneController::AdjustWeaponPart));
      break;
    case 10:
      ShowExample(2, state, true, true);
      p.Teleport(spotPosition3, spotAngles4);
      p.motor->Stop();
      break;
    default: break;
  }
}

// Changes weapon and state together. Going from example 2 to 9 keeps weapon 1, so the state is
// applied at once. Going from 2 to 1 lowers weapon 1, waits 0.2 seconds, then switches to weapon
// 3, raises it and applies the state. With delayed false the wait is 0 and the raising and
// lowering are skipped.
void DemoSceneController::ShowExample(int weapon, const std::string& state, bool overlay, bool delayed) {
  DemoPlayerPresenter& p = *presenter;
  p.SetOverlayEnabled(overlay);
  if (p.weaponSelector->CurrentWeaponIndex() == weapon) {
    // No reset is needed on this path, since DrawExamples has already reset the states before
    // calling RunExample.
    if (!state.empty()) p.eventHub->SetStateOnAll(state, true, true, false);
    return;
  }
  if (gameplay::HeldWeapon* current = p.CurrentWeapon()) {
    // Coming from the resting view, the old weapon jumps straight to its exit pose instead of
    // being lowered.
    if (lastSelection == 0) {
      if (auto* firstPerson = p.CurrentFirstPersonWeapon()) firstPerson->JumpToExitPose();
    } else if (delayed) {
      current->Wield(false);
    }
  }
  // The callback outlives this call, so it holds its own copy of the state string and fetches the
  // presenter again when it runs. States are reset after the switch and before the new one is set,
  // so nothing applied during the wait mixes with it.
  framework::TimerScheduler::Schedule(
      delayed ? 0.2f : 0.0f, framework::TimerCallback::Lambda(
                                 [this, weapon, state, delayed] {
                                   DemoPlayerPresenter& shown = *presenter;
                                   SelectWeapon(weapon);
                                   if (gameplay::HeldWeapon* now = shown.CurrentWeapon(); now && delayed) now->Wield(true);
                                   if (!state.empty()) {
                                     shown.eventHub->ResetAllStates();
                                     shown.eventHub->SetStateOnAll(state, true, true, false);
                                   }
                                 },
                                 "ShowExample", this),
      &exampleTimer);
}

// Stopping first means one effect cuts off another, and a null clip simply leaves silence. Pitch
// follows the time scale, so at half speed the sound plays at pitch 0.5.
void DemoSceneController::PlaySound(engine::AudioClip* clip) {
  if (!audioSource) return;
  audioSource->Stop();
  audioSource->SetPitch(Time::timeScale());
  if (clip) audioSource->PlayOneShot(clip);
}

// Presets are reloaded on each start because the impact and explosion buttons replace them with
// their own. The force is handed to the quake activity as its argument.
void DemoSceneController::StartQuake(const Vector3& force) {
  DemoPlayerPresenter& p = *presenter;
  DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), quakeCameraPreset.get());
  DemoPlayerPresenter::LoadPreset(p.input.get(), quakeInputPreset.get());
  DemoPlayerPresenter::LoadPreset(p.motor.get(), defaultMotorPreset.get());
  p.eventHub->Quake->TryBeginWithArgument(force);
  // Nine seconds, the same length as the delay before RestoreFieldOfView in the zoomed variant.
  p.arrowHoldUntil = Time::time() + 9;
  PlaySound(quakeSound.get());
}

void DemoSceneController::DrawShakes() {
  DemoPlayerPresenter& p = *presenter;
  if (p.screenJustEntered) {
    p.SetOverlayEnabled(false);
    p.ResetStates();
    DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), quakeCameraPreset.get());
    DemoPlayerPresenter::LoadPreset(p.input.get(), quakeInputPreset.get());
    SelectWeapon(1);
    DemoPlayerPresenter::LoadPreset(p.motor.get(), defaultMotorPreset.get());
    p.playerCamera->SnapFieldOfView();
    p.Teleport(spotPosition5, spotAngles6);
    p.arrowY = -100;
    p.input->CursorForcedFree = true;
    p.screenJustEntered = false;
  }
  // These are one-shot actions rather than a choice, so no button is kept as selected and the same
  // one can be pressed repeatedly.
  p.selection = -1;
  const int pressed = p.DrawActionButtons(150, -1, Texts(kShakeButtons.data(), kShakeButtons.size()), centredListArrow.get());
  if (pressed >= 0) {
    Shake(pressed);
    p.screenStartTime = Time::time();
  }
  p.DrawSlidePanel(quakePanel.get(), panelTab.get(), panelHint.get());
}

// Button numbers follow the order of kShakeButtons. Each case loads the full set of presets it
// needs, so the result doesn't depend on which button was pressed before.
void DemoSceneController::Shake(int button) {
  DemoPlayerPresenter& p = *presenter;
  framework::FirstPersonEventHub& hub = *p.eventHub;
  switch (button) {
    case 0: StartQuake(Vector3(0.2f, 0.2f, 10)); break;
    case 1:
      // Ends a quake still in progress so that its shaking doesn't blend into the single impact.
      hub.Quake->SetRunning(false);
      DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), impactCameraPreset.get());
      DemoPlayerPresenter::LoadPreset(p.input.get(), impactInputPreset.get());
      DemoPlayerPresenter::LoadPreset(p.motor.get(), defaultMotorPreset.get());
      hub.GroundStomp->Send(1.0f);
      p.arrowHoldUntil = Time::time();
      PlaySound(impactSound.get());
      break;
    case 2: {
      hub.Quake->SetRunning(false);
      DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), impactCameraPreset.get());
      DemoPlayerPresenter::LoadPreset(p.input.get(), impactInputPreset.get());
      DemoPlayerPresenter::LoadPreset(p.motor.get(), explosionMotorPreset.get());
      hub.BombShake->Send(1.0f);
      // Sideways push varies in both directions, but z stays between -1.5 and -0.5, so the player
      // is always pushed towards negative z.
      p.motor->AddForce(Vector3(engine::Random::Range(-1.5f, 1.5f), 0.5f, engine::Random::Range(-1.5f, -0.5f)));
      p.arrowHoldUntil = Time::time() + 1;
      PlaySound(explosionSound.get());
      if (explosionPrefab) {
        engine::Transform* body = p.motor->transform();
        // Takes a point one unit ahead in the body's local space, then replaces its height with
        // one unit above the body's origin. With the body at height 2, the explosion appears at
        // height 3 whatever its tilt.
        Vector3 at = body->TransformPoint(Vector3(0, 0, 1));
        at.y = body->position().y + 1;
        engine::Object::Instantiate(explosionPrefab.get(), at, engine::Quaternion::identity());
      }
      break;
    }
    case 3:
      StartQuake(Vector3(0.25f, 0.2f, 10));
      // Set after StartQuake, because that call loads a camera preset which could overwrite these
      // values. RestoreFieldOfView undoes both after nine seconds.
      p.playerCamera->BaseFieldOfView = 80;
      p.playerCamera->QuakeRollFactor = 6.5f;
      p.playerCamera->StartFieldOfViewBlend();
      framework::TimerScheduler::Schedule(9, LANTERN_METHOD(this, &DemoSceneController::RestoreFieldOfView),
                                          &fovRestoreTimer);
      break;
    default: break;
  }
}

// Preset 1 is loaded during setup because the code below the list loads one only when the
// selection changes.
void DemoSceneController::DrawMouse() {
  DemoPlayerPresenter& p = *presenter;
  if (p.screenJustEntered) {
    p.ResetStates();
    if (audioSource) audioSource->Stop();
    p.SetOverlayEnabled(true);
    p.Freeze(false, spotPosition1, spotAngles1);
    SelectWeapon(0);
    p.input->CursorForcedFree = true;
    DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), mouseCameraPreset1.get());
    DemoPlayerPresenter::LoadPreset(p.input.get(), mouseInputPreset1.get());
    p.screenJustEntered = false;
  }
  const int before = p.selection;
  // The list's arrow is hidden while the third entry is selected, as the toggle further down shows
  // its own arrow then.
  p.selection = p.DrawButtonList(200, 150, before, Texts(kMouseButtons.data(), kMouseButtons.size()), true, before != 2,
                                 centredListArrow.get(), sideListArrow.get());
  if (p.selection != before) {
    const engine::TextAsset* cameraPresets[] = {mouseCameraPreset1.get(), mouseCameraPreset2.get(), mouseCameraPreset3.get()};
    const engine::TextAsset* inputPresets[] = {mouseInputPreset1.get(), mouseInputPreset2.get(), mouseInputPreset3.get()};
    if (p.selection >= 0 && p.selection < 3) {
      DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), cameraPresets[p.selection]);
      DemoPlayerPresenter::LoadPreset(p.input.get(), inputPresets[p.selection]);
    }
    p.screenStartTime = Time::time();
  }
  const bool accelerated = p.selection == 2;
  // The toggle can be used only with the third preset. GUI enabling is global state, so it must be
  // switched back on straight afterwards or the panel drawn next would be disabled too.
  engine::GUI::SetEnabled(accelerated);
  // Drawn after any preset load, so it starts from the value now in the input component and writes
  // the result back. On a screen 1280 wide its left edge is at 640 + 110 = 750.
  p.input->LookAcceleration =
      p.DrawToggle(engine::Rect(static_cast<float>(DemoPresenter::HalfWidth() + 110), 215, 90, 40), kAccelerationCaption,
                   p.input->LookAcceleration, accelerated, toggleArrow.get());
  engine::GUI::SetEnabled(true);
  p.DrawSlidePanel(mousePanel.get(), panelTab.get(), panelHint.get());
}

// The player is frozen so that the presets can be compared from a fixed view.
void DemoSceneController::DrawWeaponPresets() {
  DemoPlayerPresenter& p = *presenter;
  if (p.screenJustEntered) {
    p.ResetStates();
    DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), weaponCameraPreset.get());
    DemoPlayerPresenter::LoadPreset(p.input.get(), weaponInputPreset.get());
    p.playerCamera->SnapFieldOfView();
    p.Freeze(true, spotPosition2, spotAngles3);
    p.input->CursorForcedFree = true;
    SelectWeapon(3);
    p.LoadWeaponPresets(weaponPreset1.get(), nullptr, true);
    if (auto* weapon = p.CurrentWeapon()) weapon->SetNamedState(kWeaponPresetState, true, false);
    p.weaponSelector->PutWeaponOnLayer(DemoPlayerPresenter::kWeaponLayer);
    // Comes after the preset and the state are applied, so the weapon appears already settled in
    // them instead of swinging over from its earlier pose.
    WeaponSnap();
    p.screenJustEntered = false;
  }
  const int before = p.selection;
  p.selection = p.DrawButtonList(200, 150, before, Texts(kWeaponButtons.data(), kWeaponButtons.size()), true, true,
                                 centredListArrow.get(), sideListArrow.get());
  if (p.selection != before) {
    const engine::TextAsset* presets[] = {weaponPreset1.get(), weaponPreset2.get(), weaponPreset3.get()};
    // The range test guards the three-entry array, since a selection can also be negative, as the
    // shakes screen leaves it at -1.
    if (p.selection >= 0 && p.selection < 3) p.LoadWeaponPresets(presets[p.selection], nullptr, true);
    p.screenStartTime = Time::time();
  }
  p.DrawSlidePanel(weaponPanel.get(), panelTab.get(), panelHint.get());
}

// Shows the same weapon drawn on layer 0 or on its own layer. The flag and the layer are set
// together on entry, because the toggle shows the flag and not the weapon's actual layer.
void DemoSceneController::DrawWeaponLayer() {
  DemoPlayerPresenter& p = *presenter;
  if (p.screenJustEntered) {
    p.ResetStates();
    p.SetOverlayEnabled(true);
    DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), layerCameraPreset.get());
    DemoPlayerPresenter::LoadPreset(p.input.get(), layerInputPreset.get());
    SelectWeapon(3);
    p.LoadWeaponPresets(layerWeaponPreset.get(), nullptr, true);
    p.playerCamera->SnapFieldOfView();
    weaponLayerOn = false;
    p.Freeze(false, spotPosition4, spotAngles5);
    p.weaponSelector->PutWeaponOnLayer(0);
    p.input->CursorForcedFree = true;
    p.screenJustEntered = false;
  }
  const bool on = p.DrawToggle(engine::Rect(static_cast<float>(DemoPresenter::HalfWidth() - 45), 180, 100, 40),
                               kLayerCaption, weaponLayerOn, true, toggleArrow.get());
  // Acts on a change only, so the freeze and the layer move aren't repeated on every GUI pass.
  if (on != weaponLayerOn) {
    weaponLayerOn = on;
    p.Freeze(false, spotPosition4, spotAngles5);
    p.weaponSelector->PutWeaponOnLayer(on ? DemoPlayerPresenter::kWeaponLayer : 0);
    p.screenStartTime = Time::time();
  }
}

// Offers four weapon variants on top of a shared base.
void DemoSceneController::DrawFinal() {
  DemoPlayerPresenter& p = *presenter;
  if (p.screenJustEntered) {
    p.ResetStates();
    p.SetOverlayEnabled(false);
    DemoPlayerPresenter::LoadPreset(p.playerCamera.get(), finalCameraPreset.get());
    DemoPlayerPresenter::LoadPreset(p.input.get(), finalInputPreset.get());
    DemoPlayerPresenter::LoadPreset(p.motor.get(), finalMotorPreset.get());
    p.Freeze(false, spotPosition2, spotAngles2);
    SelectWeapon(1);
    // The base preset goes in before the first variant so that the variant has the last word.
    // Later choices load just a variant and don't repeat the base.
    p.LoadWeaponPresets(finalWeaponPreset.get(), nullptr, true);
    p.LoadWeaponPresets(finalWeaponPreset1.get(), nullptr, true);
    if (auto* weapon = p.CurrentFirstPersonWeapon()) weapon->ShowPivot(true);
    p.input->CursorForcedFree = true;
    p.weaponSelector->PutWeaponOnLayer(DemoPlayerPresenter::kWeaponLayer);
    p.screenJustEntered = false;
  }
  const int before = p.selection;
  p.selection = p.DrawButtonList(200, 150, before, Texts(kFinalButtons.data(), kFinalButtons.size()), true, true,
                                 centredListArrow.get(), sideListArrow.get());
  if (p.selection != before) {
    const engine::TextAsset* presets[] = {finalWeaponPreset1.get(), finalWeaponPreset2.get(), finalWeaponPreset3.get(),
                                          finalWeaponPreset4.get()};
    if (p.selection >= 0 && p.selection < 4) p.LoadWeaponPresets(presets[p.selection], nullptr, true);
    p.screenStartTime = Time::time();
  }
  p.DrawSlidePanel(finalPanel.get(), panelTab.get(), panelHint.get());
}

// Called through the camera's StepCallback during example 6. The camera is jolted downwards and
// the weapon gets a small kick through the second vector alone. Unlike PlaySound it doesn't stop
// the source first, so quick steps can overlap.
void DemoSceneController::Footstep() {
  DemoPlayerPresenter& p = *presenter;
  p.playerCamera->AddJoltForce(Vector3(0, -1, 0));
  if (auto* weapon = p.CurrentWeapon()) weapon->AddForce(Vector3::zero(), Vector3(-0.3f, 0, 0));
  if (audioSource && impactSound) {
    audioSource->SetPitch(Time::timeScale());
    audioSource->PlayOneShot(impactSound.get());
  }
}

// Runs from a timer, by which time the weapon may have gone or may lack a ProjectileEmitter, and
// in either case nothing happens. Refresh follows the new offset so that the part takes it up.
void DemoSceneController::AdjustWeaponPart() {
  gameplay::HeldWeapon* weapon = presenter->CurrentWeapon();
  if (!weapon) return;
  if (auto* part = weapon->GetComponentInChildren<gameplay::ProjectileEmitter>()) {
    part->FireFlashOffset = kWeaponPartOffset;
    part->Refresh();
  }
}

void DemoSceneController::RestoreFieldOfView() {
  presenter->playerCamera->BaseFieldOfView = 60;
  presenter->playerCamera->QuakeRollFactor = 0;
  presenter->playerCamera->StartFieldOfViewBlend();
}

// Goes through the presenter so that the scene change gets its fade to and from black.
void DemoSceneController::LoadNextScene() { presenter->LoadLevel(kNextScene); }

}  // namespace touch_hud
