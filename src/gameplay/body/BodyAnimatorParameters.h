#pragma once
// The player body's Animator parameters: the names its animator controller must declare, shared by
// the body animation that writes them and the components that read them (the spine aim aligner,
// the death ragdoll). Ids come from Animator::StringToHash of these names.

namespace gameplay {

struct BodyAnimatorParameters {
  static constexpr const char* kForwardBlend = "ForwardBlend";
  static constexpr const char* kPitchBlend = "PitchBlend";
  static constexpr const char* kSideBlend = "SideBlend";
  static constexpr const char* kTurnBlend = "TurnBlend";
  static constexpr const char* kVerticalBlend = "VerticalBlend";
  static constexpr const char* kAttackPose = "AttackPose";
  static constexpr const char* kClimbPose = "ClimbPose";
  static constexpr const char* kCrouchPose = "CrouchPose";
  static constexpr const char* kGroundPose = "GroundPose";
  static constexpr const char* kMovePose = "MovePose";
  static constexpr const char* kWalkPose = "WalkPose";
  static constexpr const char* kReloadPose = "ReloadPose";
  static constexpr const char* kRunPose = "RunPose";
  static constexpr const char* kSwitchPose = "SwitchPose";
  static constexpr const char* kZoomPose = "ZoomPose";
  static constexpr const char* kFirstPersonPose = "FirstPersonPose";
  static constexpr const char* kCue1 = "Cue1";
  static constexpr const char* kCue2 = "Cue2";
  static constexpr const char* kCue3 = "Cue3";
  static constexpr const char* kWeaponHold = "WeaponHold";
  static constexpr const char* kWeaponKind = "WeaponKind";

  // Every parameter with its type as an animator controller file names it, in the order of the
  // body animation's ids.
  struct Entry {
    const char* name;
    const char* type;
  };
  static constexpr std::array<Entry, 21> kAll = {{
      {kForwardBlend, "Float"}, {kPitchBlend, "Float"}, {kSideBlend, "Float"},     {kTurnBlend, "Float"},
      {kVerticalBlend, "Float"}, {kAttackPose, "Bool"}, {kClimbPose, "Bool"},      {kCrouchPose, "Bool"},
      {kGroundPose, "Bool"},    {kMovePose, "Bool"},    {kWalkPose, "Bool"},       {kReloadPose, "Bool"},
      {kRunPose, "Bool"},       {kSwitchPose, "Bool"},  {kZoomPose, "Bool"},       {kFirstPersonPose, "Bool"},
      {kCue1, "Trigger"},       {kCue2, "Trigger"},     {kCue3, "Trigger"},        {kWeaponHold, "Int"},
      {kWeaponKind, "Int"}}};
};

}  // namespace gameplay
