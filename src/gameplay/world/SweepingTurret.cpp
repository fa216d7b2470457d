#include "gameplay/world/SweepingTurret.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "framework/TimerScheduler.h"

namespace gameplay {

LANTERN_REGISTER(SweepingTurret) {
  LANTERN_FIELD(Sweep);
  LANTERN_FIELD(LevelPart);
  LANTERN_FIELD(LevelPartAngles);
  LANTERN_FIELD(SweepAmplitude);
  LANTERN_FIELD(SweepSpeed);
  LANTERN_FIELD(SweepOffset);
  LANTERN_CALLABLE(ResumeSweep);
}

void SweepingTurret::Awake() {
  AutoTurret::Awake();
  Sweep = gameObject()->AddComponent<player::RotationWobble>();
  Sweep->amplitude = engine::Vector3(0, SweepAmplitude, 0);
  Sweep->rate = engine::Vector3(0, SweepSpeed, 0);
  Sweep->offset = SweepOffset;
  Sweep->smooth = true;
  if (LevelPart) LevelPartAngles = LevelPart->transform()->eulerAngles();
}

void SweepingTurret::Update() {
  AutoTurret::Update();
  if (Target) {
    if (Sweep && Sweep->enabled()) Sweep->SetEnabled(false);
    IdleTimer.Cancel();
  } else if (Sweep && !Sweep->enabled() && !IdleTimer.Active()) {
    framework::TimerScheduler::Schedule(
        2 * ScanInterval, framework::TimerCallback::Bind<&SweepingTurret::ResumeSweep>(this, "ResumeSweep"), &IdleTimer);
  }
  if (LevelPart) {
    LevelPartAngles.y = transform_->eulerAngles().y;
    LevelPart->transform()->SetEulerAngles(LevelPartAngles);
  }
}

void SweepingTurret::ResumeSweep() {
  if (!Sweep) return;
  // The wobble puts its object back at its initial pose when enabled; the turret eases back into
  // the sweep from where it last aimed instead of jumping there.
  const engine::Quaternion aimed = transform_->rotation();
  Sweep->SetEnabled(true);
  transform_->SetRotation(aimed);
}

}  // namespace gameplay
