#pragma once
// The smallest touch UI the touch tests need: touch bindings, a first-person player hub whose
// look rotation a probe answers, and an orthographic UI camera of size 1 at the origin, looking along +z on a
// 1024 × 768 screen, carrying the root. Controls are boxes under the camera at z = 1, given in
// world units (the screen spans x ±4/3, y ±1). The camera object stays inactive until Activate,
// so that the root meets every control at its awake, as it does in a loaded scene.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/PlayerEventHub.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"
#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchStick.h"
#include "touch_hud/TouchUiRoot.h"

#include <filesystem>
#include <string>
#include <vector>

namespace touch_rig {

std::filesystem::path DataDir();

// Answers the hub's look rotation, as the first-person camera does in the game.
class RotationProbe : public engine::Behaviour {
  LANTERN_OBJECT(RotationProbe, engine::Behaviour)
  engine::Vector2 rotation;

  void OnEnable() override;
  engine::Vector2 OnGet_Rotation() { return rotation; }
  void OnSet_Rotation(engine::Vector2 value) { rotation = value; }
};

// Writes every touch event and control callback it receives into one shared journal, as
// "<object> <event> <finger>".
class TouchJournal : public engine::Behaviour {
  LANTERN_OBJECT(TouchJournal, engine::Behaviour)

  static std::vector<std::string>& Lines();

  void OnTouchBegan(const touch_hud::UiTouch& touch) { Note("Began", touch); }
  void OnTouchMoved(const touch_hud::UiTouch& touch) { Note("Moved", touch); }
  void OnTouchStationary(const touch_hud::UiTouch& touch) { Note("Stationary", touch); }
  void OnTouchEnded(const touch_hud::UiTouch& touch) { Note("Ended", touch); }
  void OnTouchCanceled(const touch_hud::UiTouch& touch) { Note("Canceled", touch); }
  void OnTouchEndedOrCanceled(const touch_hud::UiTouch& touch) { Note("EndedOrCanceled", touch); }
  void OnControlPress() { Note("Press"); }
  void OnControlHold() { Note("Hold"); }
  void OnControlRelease() { Note("Release"); }
  void OnControlDoubleTap() { Note("DoubleTap"); }
  void OnControlDoubleTapRelease() { Note("DoubleTapRelease"); }
  void OnControlChanged(touch_hud::UiControl*) { Note("Changed"); }
  // A designer entry's target: not a listener name.
  void Ping() { Note("Ping"); }

 private:
  void Note(const char* what, const touch_hud::UiTouch& touch);
  void Note(const char* what);
};

class TouchTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override;

  // A control of class T on a new object under the camera (or under `parent`), centred at the
  // world point (x, y, 1) with a box collider of the given width and height.
  template <typename T>
  T* Control(const char* name, engine::Vector2 centre, engine::Vector2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = Box(name, centre, size, parent);
    return object->AddComponent<T>();
  }
  engine::GameObject* Box(const char* name, engine::Vector2 centre, engine::Vector2 size,
                          engine::GameObject* parent = nullptr);
  // A stick whose collider covers `area` around `centre`: under it a base, and on the base a
  // knob of scale `knob` with a unit box collider (its movement area) and a ring, each with a
  // renderer of its own material unless `renderers` is false.
  touch_hud::TouchStick* Stick(const char* name, engine::Vector2 centre, engine::Vector2 area, float knob,
                               int mode = 0, bool renderers = true);
  // Wakes the camera with its root and controls, then runs a frame so that the controls start.
  void Activate();

  // The pixel at which the camera shows the world point (x, y).
  engine::Vector2 Pixel(engine::Vector2 world) const;
  // Fingers, given in world units; each takes effect in the next frame.
  static void Begin(int finger, engine::Vector2 pixel) { engine::Input::source().BeginTouch(finger, pixel); }
  static void Move(int finger, engine::Vector2 pixel) { engine::Input::source().MoveTouch(finger, pixel); }
  static void End(int finger, engine::Vector2 pixel) { engine::Input::source().EndTouch(finger, pixel); }
  void BeginAt(int finger, engine::Vector2 world) { Begin(finger, Pixel(world)); }
  void MoveTo(int finger, engine::Vector2 world) { Move(finger, Pixel(world)); }
  void EndAt(int finger, engine::Vector2 world) { End(finger, Pixel(world)); }
  // A touch that begins and ends over the point, each in a frame of its own.
  void Tap(int finger, engine::Vector2 world);
  static void Step(int frames = 1) { engine::Application::StepFrames(frames); }

  static std::vector<std::string>& journal() { return TouchJournal::Lines(); }

  touch_hud::TouchInputBindings* bindings = nullptr;
  framework::PlayerEventHub* hub = nullptr;
  RotationProbe* rotation = nullptr;
  engine::GameObject* ui = nullptr;
  engine::Camera* camera = nullptr;
  touch_hud::TouchUiRoot* root = nullptr;

 private:
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

}  // namespace touch_rig
