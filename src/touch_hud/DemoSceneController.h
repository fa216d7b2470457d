/*
 * Declares a scene controller as three layers: compile-time tables of captions and state names,
 * public references and poses that hold the scene's data, and a small set of run-time members. The
 * tables work by position, so an index picks the same entry from a caption table and from the
 * table beside it. The engine callbacks are public overrides, while the drawing of single screens
 * and the helpers for shakes, sounds and weapons are private. The presenter, the two timer handles
 * and the last selection are the state that these methods share between calls.
 */
#pragma once
// The first demonstration scene: seven screens that show the first-person player's camera,
// weapons, shakes and mouse handling one feature at a time. Each screen moves, freezes and
// re-configures the player through named states and text presets; screen 2 runs eleven examples
// chosen from a side list or by the keys, screen 3 sets off quakes, impacts and an explosion, and
// the last screen's next arrow loads the scene at build index 2.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/scene/TextAsset.h"
#include "framework/TimerHandle.h"
#include "touch_hud/DemoPlayerPresenter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace touch_hud {

// The unique_ptr member deletes the implicit copy operations, so a controller cannot be copied
// along with its presenter.
class DemoSceneController : public engine::Behaviour {
  LANTERN_OBJECT(DemoSceneController, engine::Behaviour)

  static constexpr int kNextScene = 2;
  // Sizes both kTitles and kTexts. An eighth title without raising this number does not compile,
  // while raising it to 8 without adding a title and a text leaves a null pointer in the last slot
  // of each.
  static constexpr int kScreenCount = 7;
  static constexpr std::array<const char*, kScreenCount> kTitles = {
      "Welcome", "Examples", "Shakes", "Mouse", "Weapon presets", "Weapon layer", "Presets together"};
  // Runs parallel to kTitles: index 2 joins the title "Shakes" to the text about quakes, impacts
  // and explosions. Reorder both tables together.
  static constexpr std::array<const char*, kScreenCount> kTexts = {
      "A tour of the first-person player. Press the arrow to go on.",
      "Choose an example from the list, or press 1 to 0, Q and E.",
      "The camera and the weapon answer quakes, impacts and explosions.",
      "Mouse smoothing and acceleration, set by presets.",
      "One weapon, three presets of its pose and motion.",
      "The weapon drawn on its own layer never clips into walls.",
      "Camera, input, motor and weapon presets make a new player. The arrow goes on.",
  };
  // Entries 3 and 5 name their states too.
  static constexpr std::array<const char*, 11> kExampleTexts = {
      "Default", "Sniper", "Pistol", "Heavy", "Crouching", "Weaponless", "Old school", "Frozen view",
      "Swimming", "Mech", "Sneaking"};
  // Runs parallel to kExampleTexts, both with 11 entries: index 1 shows "Sniper" and names the
  // state "SniperExample". Inserting an example in only one table would shift every later pair.
  // The names are plain text, so the compiler cannot notice one that no longer matches its state.
  static constexpr std::array<const char*, 11> kExampleStates = {
      "", "SniperExample", "PistolExample", "Heavy", "CrouchExample", "Weaponless", "OldSchoolExample",
      "FrozenExample", "SwimExample", "MechExample", "SneakExample"};
  static constexpr const char* kDemoState = "Demo";
  static constexpr const char* kWeaponPresetState = "DemoPreset";
  static constexpr const char* kLockedHint = "Press Escape to free the cursor";
  static constexpr std::array<const char*, 4> kShakeButtons = {"Earthquake", "Ground stomp", "Explosion",
                                                               "Strong earthquake"};
  static constexpr std::array<const char*, 3> kMouseButtons = {"Raw", "Smooth", "Accelerated"};
  static constexpr const char* kAccelerationCaption = "Acceleration";
  static constexpr std::array<const char*, 3> kWeaponButtons = {"Light", "Steady", "Swaying"};
  static constexpr const char* kLayerCaption = "Weapon layer";
  static constexpr std::array<const char*, 4> kFinalButtons = {"Pistol", "Rifle", "Shotgun", "Blaster"};
  // Being constexpr, this needs engine::Vector3 to keep a constexpr constructor that takes three
  // floats.
  static constexpr engine::Vector3 kWeaponPartOffset{0.0025736f, -0.0813138f, 1.662671f};

  engine::Ref<engine::GameObject> player;
  // Positions run from 1 to 10 and angles from 1 to 11, so the two series do not pair up one to
  // one. Spots 1 and 5 hold the same coordinates but are separate fields: changing one leaves the
  // other where it was.
  engine::Vector3 spotPosition1{-8.093015f, 20.08f, 3.416737f};
  engine::Vector3 spotPosition2{1.246535f, 32.08f, 21.43753f};
  engine::Vector3 spotPosition3{-18.14881f, 20.08f, -24.16859f};
  engine::Vector3 spotPosition4{-19.43989f, 16.08f, 2.10474f};
  engine::Vector3 spotPosition5{-8.093015f, 20.08f, 3.416737f};
  engine::Vector3 spotPosition6{0.02941191f, 1.08f, -93.50691f};
  engine::Vector3 spotPosition7{18.48685f, 21.08f, 24.05441f};
  engine::Vector3 spotPosition8{0.8841875f, 33.08f, 21.3446f};
  engine::Vector3 spotPosition9{25.88745f, 0.08f, 23.08822f};
  engine::Vector3 spotPosition10{20, 20, 16};
  engine::Vector2 spotAngles1{0, 33.10683f};
  engine::Vector2 spotAngles2{28.89369f, 224};
  engine::Vector2 spotAngles3{27, 223};
  engine::Vector2 spotAngles4{0, 0};
  engine::Vector2 spotAngles5{0, -90};
  engine::Vector2 spotAngles6{0, 0};
  engine::Vector2 spotAngles7{0, 180};
  engine::Vector2 spotAngles8{0, -90};
  engine::Vector2 spotAngles9{20, 180};
  engine::Vector2 spotAngles10{0, 180};
  engine::Vector2 spotAngles11{0, 269.5f};
  engine::Ref<engine::Texture> panelTab;
  engine::Ref<engine::Texture> panelHint;
  engine::Ref<engine::Texture> quakePanel;
  engine::Ref<engine::Texture> mousePanel;
  engine::Ref<engine::Texture> weaponPanel;
  engine::Ref<engine::Texture> finalPanel;
  engine::Ref<engine::Texture> previousArrow;
  engine::Ref<engine::Texture> nextArrow;
  engine::Ref<engine::Texture> sideListArrow;
  engine::Ref<engine::Texture> centredListArrow;
  engine::Ref<engine::Texture> toggleArrow;
  engine::Ref<engine::AudioClip> impactSound;
  engine::Ref<engine::AudioClip> quakeSound;
  engine::Ref<engine::AudioClip> explosionSound;
  engine::Ref<engine::GameObject> explosionPrefab;
  engine::Ref<engine::TextAsset> quakeCameraPreset;
  engine::Ref<engine::TextAsset> quakeInputPreset;
  engine::Ref<engine::TextAsset> defaultMotorPreset;
  engine::Ref<engine::TextAsset> impactCameraPreset;
  engine::Ref<engine::TextAsset> impactInputPreset;
  engine::Ref<engine::TextAsset> explosionMotorPreset;
  // Three camera presets and three input presets, as many as there are captions in kMouseButtons.
  engine::Ref<engine::TextAsset> mouseCameraPreset1;
  engine::Ref<engine::TextAsset> mouseCameraPreset2;
  engine::Ref<engine::TextAsset> mouseCameraPreset3;
  engine::Ref<engine::TextAsset> mouseInputPreset1;
  engine::Ref<engine::TextAsset> mouseInputPreset2;
  engine::Ref<engine::TextAsset> mouseInputPreset3;
  engine::Ref<engine::TextAsset> weaponCameraPreset;
  engine::Ref<engine::TextAsset> weaponInputPreset;
  // Three presets, again as many as kWeaponButtons has captions. A fourth caption would need a
  // fourth field here.
  engine::Ref<engine::TextAsset> weaponPreset1;
  engine::Ref<engine::TextAsset> weaponPreset2;
  engine::Ref<engine::TextAsset> weaponPreset3;
  engine::Ref<engine::TextAsset> layerCameraPreset;
  engine::Ref<engine::TextAsset> layerInputPreset;
  engine::Ref<engine::TextAsset> layerWeaponPreset;
  engine::Ref<engine::TextAsset> finalCameraPreset;
  engine::Ref<engine::TextAsset> finalInputPreset;
  engine::Ref<engine::TextAsset> finalMotorPreset;
  engine::Ref<engine::TextAsset> finalWeaponPreset;
  // Numbered 1 to 4, as many as the captions in kFinalButtons, and separate from
  // finalWeaponPreset, which has no number.
  engine::Ref<engine::TextAsset> finalWeaponPreset1;
  engine::Ref<engine::TextAsset> finalWeaponPreset2;
  engine::Ref<engine::TextAsset> finalWeaponPreset3;
  engine::Ref<engine::TextAsset> finalWeaponPreset4;

  // Owned here alone and destroyed with the controller. It is null until a presenter is assigned,
  // so nothing may go through it earlier.
  std::unique_ptr<DemoPlayerPresenter> presenter;
  int lastSelection = 0;
  // Kept apart from exampleTimer so that each of the two has its own handle and storing one does
  // not overwrite the other.
  framework::TimerHandle fovRestoreTimer;
  framework::TimerHandle exampleTimer;
  bool weaponLayerOn = false;
  engine::Vector3 savedPosition;
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;

  // Passing an entry of kExampleStates builds a temporary string that dies at the end of the
  // calling statement. Work that runs after this method returns therefore needs its own copy of
  // the state, not the reference.
  void ShowExample(int weapon, const std::string& state, bool overlay, bool delayed);
  void Footstep();
  void AdjustWeaponPart();
  void RestoreFieldOfView();
  void LoadNextScene();
  // Gives the same answer on every screen, since it reads no member.
  bool RefuseWeaponChange() { return false; }

 private:
  void DrawIntro();
  void DrawExamples();
  void RunExample(int example);
  void DrawShakes();
  void Shake(int button);
  void DrawMouse();
  void DrawWeaponPresets();
  void DrawWeaponLayer();
  void DrawFinal();
  // Takes a bare pointer, so no ownership passes to it. The clip fields are references that may be
  // empty, in which case the pointer taken from them is null.
  void PlaySound(engine::AudioClip* clip);
  void WeaponSnap();
  // The force is a vector, so a caller can give each axis its own strength.
  void StartQuake(const engine::Vector3& force);
  void SelectWeapon(int number);
  // Takes a pointer and a count because the length of a std::array is part of its type: one
  // function can then serve the tables of 3, 4 and 11 captions. The count must not exceed the
  // length of the table. It is static, so it can depend only on its arguments and on static data.
  static std::vector<std::string> Texts(const char* const* first, std::size_t count);
};

}  // namespace touch_hud
