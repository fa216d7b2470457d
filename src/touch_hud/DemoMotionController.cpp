/*
 * Runs a scripted tour of movement examples and a closing screen on top of a presenter that owns
 * the player's parts. OnGUI picks the screen; DrawExamples notices a changed selection, has
 * SetUpExample prepare it, and then feeds the player scripted input on each pass. Timers do not
 * move the player along the route themselves: they change fields such as lookStep, moveForward and
 * jumpHeld, or motor settings, which later passes pick up. Timer handles are kept so that
 * switching examples can cancel what is still pending.
 */
#include "touch_hud/DemoMotionController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "framework/AudioUtility.h"
#include "framework/FrameworkUtility.h"
#include "framework/TimerScheduler.h"

#include <cmath>

namespace touch_hud {

using engine::Time;
using engine::Vector2;
using engine::Vector3;
using framework::FrameworkUtility;
using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(DemoMotionController) {
  LANTERN_FIELD(player);
  LANTERN_FIELD(spotPosition1);
  LANTERN_FIELD(spotAngles1);
  LANTERN_FIELD(spotPosition2);
  LANTERN_FIELD(spotAngles2);
  LANTERN_FIELD(spotPosition3);
  LANTERN_FIELD(spotAngles3);
  LANTERN_FIELD(spotPosition4);
  LANTERN_FIELD(spotAngles4);
  LANTERN_FIELD(spotPosition5);
  LANTERN_FIELD(spotAngles5);
  LANTERN_FIELD(spotPosition6);
  LANTERN_FIELD(spotAngles6);
  LANTERN_FIELD(spotPosition7);
  LANTERN_FIELD(spotAngles7);
  LANTERN_FIELD(spotPosition8);
  LANTERN_FIELD(spotAngles8);
  LANTERN_FIELD(finalPosition);
  LANTERN_FIELD(finalAngles);
  LANTERN_FIELD(nextArrow);
  LANTERN_FIELD(finalPreviousArrow);
  LANTERN_FIELD(finalNextArrow);
  LANTERN_FIELD(centredListArrow);
  LANTERN_FIELD(sideListArrow);
  LANTERN_FIELD(finalPicture);
  LANTERN_FIELD(explosionSound);
  LANTERN_FIELD(landingSounds);
  LANTERN_FIELD(explosionPrefab);
  LANTERN_FIELD(lastExample);
  LANTERN_FIELD(replayAlpha);
  LANTERN_FIELD(exampleStartTime);
  LANTERN_FIELD(finalStartTime);
  LANTERN_FIELD(moveForward);
  LANTERN_FIELD(jumpHeld);
  LANTERN_FIELD(lookStep);
  // Bound under the same constant that Start passes to the hub, so the two names cannot drift
  // apart.
  t.Method<&DemoMotionController::OnHardLanding>(kFallImpactHandler);
  LANTERN_CALLABLE(RightHandExplosion);
  LANTERN_CALLABLE(ReturnAfterExplosion);
  LANTERN_CALLABLE(ForwardExplosion);
  LANTERN_CALLABLE(LoadNextScene);
  LANTERN_CALLABLE(RefuseWeaponChange);
}

// Without a presenter the rest of the setup is skipped, and Update and OnGUI then do nothing.
void DemoMotionController::Start() {
  presenter = DemoPlayerPresenter::Begin(this, player.get());
  if (!presenter) return;
  playerCamera = FindObjectOfType<player::FirstPersonCamera>();
  presenter->SetCursorZones(true);
  // Indexed by lookStep, so the order matters: example 2 goes through entries 1, 2, 3, 4, 5 and 8,
  // and example 5 uses 6 and 7.
  lookTargets = {Vector3(), Vector3(129.3f, 122, -186), Vector3(129.3f, 85, -186), Vector3(147, 85, -186),
                 Vector3(12, 85, -214), Vector3(129, 122, -118), Vector3(125.175f, 106.1071f, -97.58212f),
                 Vector3(119.6f, 104.2f, -89.1f), Vector3(129, 112, -150)};
  framework::FirstPersonEventHub& hub = *presenter->eventHub;
  // SelectWeapon calls the weapon selector rather than this event.
  hub.SetWeapon->BlockFor(10000000);
  hub.SetPrevWeapon->Register(this, "RefuseWeaponChange", 0);
  hub.SetNextWeapon->Register(this, "RefuseWeaponChange", 0);
  hub.FallImpact->Register(this, kFallImpactHandler, 0);
}

// Softer landings, up to and including the threshold, stay silent.
void DemoMotionController::OnHardLanding(float strength) {
  if (strength > kLandingThreshold)
    framework::AudioUtility::PlayRandomSound(player->GetComponent<engine::AudioSource>(), landingSounds, Vector2(1, 1));
}

void DemoMotionController::Update() {
  if (presenter) presenter->Update();
}

void DemoMotionController::OnGUI() {
  if (!presenter) return;
  presenter->OnGUI();
  if (presenter->currentScreen == 1)
    DrawExamples();
  else if (presenter->currentScreen == 2)
    DrawFinal();
}

void DemoMotionController::SelectWeapon(int number) { presenter->weaponSelector->SwitchInstantly(number); }

// The callback is empty on purpose: what counts is that sequenceTimer is active for this long,
// which keeps the replay button hidden.
void DemoMotionController::Mark(float seconds) {
  TimerScheduler::Schedule(seconds, TimerCallback::Lambda([] {}, "SequenceEnd"), &sequenceTimer);
}

// Runs a member step after a delay. Passing a handle that SetUpExample cancels keeps the step from
// firing into another example.
void DemoMotionController::Later(float seconds, void (DemoMotionController::*step)(), framework::TimerHandle* handle) {
  TimerScheduler::Schedule(seconds, TimerCallback::Lambda([this, step] { (this->*step)(); }, "DemoStep", this), handle);
}

// Takes away the motor's drive even while forward input is still held; SetUpExample gives the
// acceleration back for the next example.
void DemoMotionController::CoastMotor() {
  presenter->motor->Acceleration = 0;
  presenter->motor->Damping = 1;
}

void DemoMotionController::DrawExamples() {
  DemoPlayerPresenter& p = *presenter;
  p.DrawHeader(kExampleTitle, kExampleText, nullptr, nextArrow.get(), {}, {}, true);
  // Runs once on entering the screen. Setting lastExample to -1 makes the comparison further down
  // fail in this same pass, so example 0 is set up at once.
  if (p.screenJustEntered) {
    p.SetOverlayEnabled(true);
    p.Teleport(spotPosition1, spotAngles1);
    p.screenJustEntered = false;
    p.selection = 0;
    p.playerCamera->Refresh();
    p.CaptureDefaultStates();
    p.input->CursorForcedFree = true;
    p.Teleport(spotPosition1, spotAngles1);
    SelectWeapon(1);
    lastExample = -1;
    moveForward = false;
    lookStep = 0;
    p.StopPlayerInput();
  }
  // Replay is offered once the running sequence has ended, but not in example 3, where the user
  // has control. A press sets lastExample to -1, so the same selection is set up again below.
  if (!sequenceTimer.Active() && p.selection != 3) {
    engine::GUI::SetColor(engine::Color(1, 1, 1, replayAlpha));
    if (engine::GUI::Button(engine::Rect(static_cast<float>(DemoPresenter::HalfWidth() - 60), 210, 120, 30),
                            engine::GUIContent(kReplayText))) {
      lastExample = -1;
      replayAlpha = 0;
    }
    // SetUpExample puts this back to 0, so the button fades in afresh after each sequence. The
    // colour is then returned to the screen's own alpha for the drawing that follows.
    replayAlpha = engine::Mathf::Clamp01(replayAlpha + Time::deltaTime());
    engine::GUI::SetColor(engine::Color(1, 1, 1, p.guiAlpha));
  }
  // Covers three cases with one test: a new choice, a replay and the first pass after entering. It
  // must run before the switch, which relies on the lookStep and flags set there.
  if (p.selection != lastExample) {
    SetUpExample(p.selection);
    p.screenStartTime = Time::time();
    lastExample = p.selection;
  }

  framework::FirstPersonEventHub& hub = *p.eventHub;
  // Repeated on each pass so that user input cannot disturb the scripted examples. It also brings
  // back weapon 1 after example 3, which selects weapon 2.
  if (p.selection != 3) {
    p.StopPlayerInput();
    p.input->AllowGameplayInput = false;
    if (p.weaponSelector->CurrentWeaponIndex() != 1) SelectWeapon(1);
  }
  switch (p.selection) {
    case 0: p.SetCameraAngles(spotAngles1); break;
    case 2: {
      const Vector2 move = hub.MoveInput->Get();
      // Keeps the sideways input and replaces the forward part with full or none. The run state is
      // written only when it differs from moveForward.
      hub.MoveInput->Set(Vector2(move.x, moveForward ? 1.0f : 0.0f));
      hub.Jump->SetRunning(jumpHeld);
      const std::string& run = hub.Run->Name();
      if (p.motor->IsStateEnabled(run) != moveForward) p.motor->SetNamedState(run, moveForward, true);
      p.MoveLookTarget(lookTargets[lookStep]);
      break;
    }
    case 3:
      if (FrameworkUtility::CursorLockState()) {
        p.DrawHint(kLockedHint, 140);
        // The hint fades from black over 20 seconds: after 10 seconds its alpha is 1 - 10 * 0.05 =
        // 0.5.
        engine::GUI::SetColor(engine::Color(0, 0, 0, 1 - (Time::time() - exampleStartTime) * 0.05f));
        engine::GUI::Label(engine::Rect(static_cast<float>(DemoPresenter::HalfWidth() - 200), 170, 400, 20),
                           engine::GUIContent(kLookHint), p.labelStyle);
        engine::GUI::SetColor(engine::Color(1, 1, 1, p.guiAlpha));
      }
      break;
    case 4: hub.Jump->SetRunning(jumpHeld); break;
    case 5: p.MoveLookTarget(lookTargets[lookStep]); break;
    default: break;
  }
  // Stored before the button list may change the selection. If example 2 is showing and 5 is
  // clicked, the next pass sees 2 against 5 and sets up 5.
  lastExample = p.selection;
  std::vector<std::string> texts(kExampleTexts.begin(), kExampleTexts.end());
  p.selection =
      p.DrawButtonList(140, 150, p.selection, texts, false, true, centredListArrow.get(), sideListArrow.get());
}

// First brings motor, input and timers to a common baseline, then applies what the chosen example
// changes. A motor setting changed in one case, such as the slidiness of example 1 or the air
// speed of example 2, must be among the values restored above the switch, or it leaks into the
// next example.
void DemoMotionController::SetUpExample(int example) {
  DemoPlayerPresenter& p = *presenter;
  player::FirstPersonMotor& motor = *p.motor;
  exampleStartTime = Time::time();
  motor.Stop();
  jumpHeld = false;
  lookStep = 0;
  replayAlpha = 0;
  eventTimer.Cancel();
  motor.Stop();
  p.eventHub->RefreshActivityStates();
  p.input->CursorForcedFree = true;
  motor.Slidiness = 0.1f;
  motor.WallBounce = 0;
  motor.AirSpeed = 0.7f;
  motor.Acceleration = 0.18f;
  // Pending steps must go before new ones are scheduled: a leftover route step would still change
  // lookStep or jumpHeld in the new example.
  for (framework::TimerHandle& timer : stepTimers) timer.Cancel();
  sequenceTimer.Cancel();
  eventTimer.Cancel();
  FrameworkUtility::SetCursorLockState(true);
  p.playerCamera->Refresh();
  if (p.CurrentWeapon()) p.playerCamera->Refresh();
  p.eventHub->Platform->Set(engine::Value());

  switch (example) {
    case 0:
      Mark(29);
      p.Teleport(spotPosition1, spotAngles1);
      break;
    case 1:
      Mark(5);
      p.Teleport(spotPosition2, spotAngles2);
      motor.Slidiness = 1.0f;
      break;
    // The route's timeline: steps 1 to 5 fire at the listed seconds, and step 6 at 11. Step 6 runs
    // on sequenceTimer, so replay becomes available when the route ends. A new entry in times
    // needs a loop bound, a RouteStep case and a stepTimers slot to match.
    case 2: {
      motor.Damping = 1.0f;
      motor.AirSpeed = 0;
      p.Teleport(spotPosition5, spotAngles5);
      p.SetLookTarget(lookTargets[1]);
      lookStep = 1;
      moveForward = true;
      const float times[] = {1.75f, 2.25f, 2.75f, 5, 9};
      for (int i = 0; i < 5; ++i)
        TimerScheduler::Schedule(times[i], TimerCallback::Lambda([this, i] { RouteStep(i + 1); }, "RouteStep", this),
                                 &stepTimers[static_cast<std::size_t>(i)]);
      TimerScheduler::Schedule(11, TimerCallback::Lambda([this] { RouteStep(6); }, "RouteStep", this), &sequenceTimer);
      break;
    }
    // Hands control to the user, undoing the forced free cursor set above. No sequence timer is
    // started, as the replay button is left out for this example anyway.
    case 3:
      p.input->CursorForcedFree = false;
      SelectWeapon(2);
      p.Teleport(spotPosition8, spotAngles8);
      p.input->AllowGameplayInput = true;
      break;
    case 4:
      p.Teleport(spotPosition6, spotAngles6);
      // Jump is held from 1 to 1.25 seconds, and the example counts as finished at 2. DrawExamples
      // passes jumpHeld on to the jump event.
      TimerScheduler::Schedule(1, TimerCallback::Lambda([this] { jumpHeld = true; }, "JumpDown", this), &stepTimers[0]);
      TimerScheduler::Schedule(1.25f, TimerCallback::Lambda([this] { jumpHeld = false; }, "JumpUp", this), &stepTimers[1]);
      Mark(2);
      break;
    // The explosion comes at 1 second and the return at 5. They use separate handles so both can
    // be pending together, and the return sits on sequenceTimer, which holds replay back until the
    // player is back in place.
    case 5:
      p.Teleport(spotPosition7, spotAngles7);
      lookStep = 6;
      p.lookSmoothTime = 0;
      Later(1, &DemoMotionController::RightHandExplosion, &eventTimer);
      Later(5, &DemoMotionController::ReturnAfterExplosion, &sequenceTimer);
      break;
    case 6:
      Mark(5);
      p.Teleport(spotPosition3, spotAngles3);
      break;
    case 7:
      Mark(7);
      Later(1, &DemoMotionController::ForwardExplosion, &eventTimer);
      p.Teleport(spotPosition4, spotAngles4);
      break;
    default: break;
  }
}

// Each step picks the next look target and how slowly the view turns to it. Jump is held between
// steps 1 and 2, from 1.75 to 2.25 seconds. The drive is cut at step 3, but forward input lasts
// until step 4 at 5 seconds. Step 5 keeps the smoothing time of step 4.
void DemoMotionController::RouteStep(int step) {
  DemoPlayerPresenter& p = *presenter;
  switch (step) {
    case 1:
      lookStep = 2;
      jumpHeld = true;
      p.lookSmoothTime = 1;
      break;
    case 2:
      lookStep = 3;
      jumpHeld = false;
      p.lookSmoothTime = 1;
      break;
    case 3:
      lookStep = 4;
      CoastMotor();
      p.lookSmoothTime = 3;
      break;
    case 4:
      lookStep = 5;
      moveForward = false;
      CoastMotor();
      p.lookSmoothTime = 1;
      break;
    case 5:
      lookStep = 8;
      CoastMotor();
      break;
    default: CoastMotor(); break;
  }
}

// The offset places the effect relative to the player, while the push is a separate vector not
// derived from it. The shake and push happen even without a prefab; the sound needs a held weapon
// with an audio source as well as a clip.
void DemoMotionController::Explode(const Vector3& offset, float shake, const Vector3& push) {
  DemoPlayerPresenter& p = *presenter;
  if (explosionPrefab)
    engine::Object::Instantiate(explosionPrefab.get(), p.motor->transform()->position() + offset,
                                engine::Quaternion::identity());
  p.eventHub->BombShake->Send(shake);
  p.motor->AddForce(push);
  if (gameplay::HeldWeapon* weapon = p.CurrentWeapon())
    if (engine::AudioSource* source = weapon->Audio(); source && explosionSound) source->PlayOneShot(explosionSound.get());
}

void DemoMotionController::RightHandExplosion() {
  lookStep = 7;
  presenter->lookSmoothTime = 3;
  presenter->motor->WallBounce = 0;
  Explode(Vector3(3, 0, 0), 0.3f, Vector3(3, 0, 0));
}

// Undoes the push by teleporting to the example's starting spot and turning the view back to entry
// 6, ready for a replay.
void DemoMotionController::ReturnAfterExplosion() {
  presenter->motor->WallBounce = 0;
  lookStep = 6;
  presenter->lookSmoothTime = 0.5f;
  presenter->Teleport(spotPosition7, spotAngles7);
}

void DemoMotionController::ForwardExplosion() { Explode(Vector3(-3, 0, 0), 0.5f, Vector3(0, 0, 0.55f)); }

void DemoMotionController::DrawFinal() {
  DemoPlayerPresenter& p = *presenter;
  // Entry work runs once: the player is frozen at the final pose and the start time of the camera
  // sway is taken.
  if (p.screenJustEntered) {
    p.screenJustEntered = false;
    p.SetOverlayEnabled(false);
    p.Freeze(true, finalPosition, finalAngles);
    p.input->CursorForcedFree = true;
    finalStartTime = Time::time();
    p.eventHub->Platform->Set(engine::Value());
  }
  if (playerCamera) {
    playerCamera->SetPitch(finalAngles.x);
    // Sways the view slowly by up to 20 to either side of the final yaw. The added 50 sets the
    // starting point: cos(50 * 0.03) is about 0.07, so the sway begins only about 1.4 off centre
    // instead of at its far end. A full swing takes about 209 seconds.
    playerCamera->SetYaw(finalAngles.y + std::cos((Time::time() - finalStartTime + 50) * 0.03f) * 20);
  }
  p.DrawHeader(kFinalTitle, kFinalText, finalPreviousArrow.get(), finalNextArrow.get(),
               LANTERN_METHOD(this, &DemoMotionController::LoadNextScene), {}, true);
  p.DrawImage(finalPicture.get());
}

// Passed to the final screen's header as the action for moving on; it needs the presenter, which
// OnGUI has checked by then.
void DemoMotionController::LoadNextScene() { presenter->LoadLevel(kNextScene); }

}  // namespace touch_hud
