/*
 * Start reads the motor's three top speeds and derives a reduced set from them. Update then writes
 * one of the two sets every frame, so a speed that other code gives the motor lasts only until the
 * next Update. Without a motor the speeds are left alone, but step sounds still work.
 */
#include "interaction/scenery/ShiftSneakWalk.h"

#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"

namespace interaction {

void ShiftSneakWalk::Start() {
  last_position_ = transform()->position();
  motor_ = GetComponent<engine::CharacterMotor>();
  if (!motor_) return;
  // Must be read before the first Apply, which overwrites these motor values.
  normal_ = {motor_->maxForwardSpeed, motor_->maxSidewaysSpeed, motor_->maxBackwardsSpeed};
  reduced_ = {normal_.forward - kSpeedDrop, normal_.sideways - kSpeedDrop, normal_.backwards - kSpeedDrop};
}

void ShiftSneakWalk::Update() {
  if (engine::Input::GetKey(engine::KeyCode::LeftShift)) {
    Apply(reduced_);
    return;
  }
  Apply(normal_);
  StepSound();
}

void ShiftSneakWalk::Apply(const Speeds& speeds) {
  if (!motor_) return;
  motor_->maxForwardSpeed = speeds.forward;
  motor_->maxSidewaysSpeed = speeds.sideways;
  motor_->maxBackwardsSpeed = speeds.backwards;
}

void ShiftSneakWalk::StepSound() {
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 moved = position - last_position_;
  // Stored before the jump test, so the distance covered in the air is not counted as a step on
  // landing.
  last_position_ = position;
  if (motor_ && motor_->IsJumping()) return;
  auto* source = GetComponent<engine::AudioSource>();
  // The threshold is per frame: at 60 frames a second, 0.01 means 0.6 units a second. The playing
  // test lets a clip finish instead of restarting it every frame.
  if (source != nullptr && moved.magnitude() > kStepThreshold && !source->isPlaying()) source->Play();
}

void ShiftSneakWalk::OnGUI() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // On a 1280 by 720 screen the label starts at (106, 540), the division by 12 dropping its
  // remainder.
  engine::GUI::Label(engine::Rect(static_cast<float>(w / 12), static_cast<float>(h - h / 4),
                                  static_cast<float>(w) / 1.1f, static_cast<float>(h / 5)),
                     kLabel);
}

LANTERN_REGISTER(ShiftSneakWalk) {}

}  // namespace interaction
