/*
 * Builds the small world the touch tests play in and turns world points into touches. SetUp
 * creates the bindings, the player with its hub and probe, and an inactive camera object with the
 * root; tests then add controls under that camera and call Activate, which wakes them together.
 * From there, touches go in as pixels computed by Pixel, and the callbacks that reach a
 * TouchJournal end up as text lines in one shared list.
 */
#include "touch_hud/TouchRig.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/FirstPersonEventHub.h"

namespace touch_rig {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "touch_hud/data"; }

LANTERN_REGISTER(RotationProbe) {
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnSet_Rotation);
}

void RotationProbe::OnEnable() {
  // On an object without a hub the probe simply stays unattached.
  if (auto* h = GetComponent<framework::EventHub>()) h->AttachListener(this);
}

LANTERN_REGISTER(TouchJournal) {
  LANTERN_CALLABLE(OnTouchBegan);
  LANTERN_CALLABLE(OnTouchMoved);
  LANTERN_CALLABLE(OnTouchStationary);
  LANTERN_CALLABLE(OnTouchEnded);
  LANTERN_CALLABLE(OnTouchCanceled);
  LANTERN_CALLABLE(OnTouchEndedOrCanceled);
  LANTERN_CALLABLE(OnControlPress);
  LANTERN_CALLABLE(OnControlHold);
  LANTERN_CALLABLE(OnControlRelease);
  LANTERN_CALLABLE(OnControlDoubleTap);
  LANTERN_CALLABLE(OnControlDoubleTapRelease);
  LANTERN_CALLABLE(OnControlChanged);
  LANTERN_CALLABLE(Ping);
}

std::vector<std::string>& TouchJournal::Lines() {
  // One list serves every journal and outlives each test, which is why SetUp clears it.
  static std::vector<std::string> lines;
  return lines;
}

void TouchJournal::Note(const char* what, const touch_hud::UiTouch& touch) {
  // Gives lines such as "Pad Began 0"; the overload without a touch leaves out the finger, as in
  // "Pad Press".
  Lines().push_back(name() + " " + what + " " + std::to_string(touch.fingerId));
}

void TouchJournal::Note(const char* what) { Lines().push_back(name() + " " + what); }

void TouchTest::SetUp() {
  EngineTest::SetUp();
  journal().clear();
  engine::Screen::SetResolution(1024, 768, true);
  bindings = GameObject::Create("TouchBindings")->AddComponent<touch_hud::TouchInputBindings>();

  auto* player = GameObject::Create("Player");
  // The hub has to be added before the probe, whose OnEnable looks for it on the same object.
  hub = player->AddComponent<framework::FirstPersonEventHub>();
  rotation = player->AddComponent<RotationProbe>();

  ui = GameObject::Create("UiCamera");
  // Switched off before the root is added, so that the root's awake waits for Activate.
  ui->SetActive(false);
  camera = ui->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(1);
  // Pressed sticks move onto the camera's plane: the near plane lies behind it.
  camera->SetNearClipPlane(-1);
  root = ui->AddComponent<touch_hud::TouchUiRoot>();
}

GameObject* TouchTest::Box(const char* name, Vector2 centre, Vector2 size, GameObject* parent) {
  auto* object = GameObject::Create(name);
  object->transform()->SetParent((parent != nullptr ? parent : ui)->transform(), false);
  // A world position, set after the parent, so `centre` means the same under any parent.
  object->transform()->SetPosition(Vector3(centre.x, centre.y, 1));
  object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(size.x, size.y, 0.1f));
  return object;
}

touch_hud::TouchStick* TouchTest::Stick(const char* name, Vector2 centre, Vector2 area, float knob, int mode,
                                        bool renderers) {
  auto* stick = Control<touch_hud::TouchStick>(name, centre, area);
  auto* base = GameObject::Create("Base");
  base->transform()->SetParent(stick->transform(), false);
  auto part = [&](const char* partName, float scale) {
    auto* object = GameObject::Create(partName);
    object->transform()->SetParent(base->transform(), false);
    object->transform()->SetLocalScale(Vector3(scale, scale, 1));
    // A material for each part lets the knob and the ring fade separately.
    if (renderers) object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
    return object->transform();
  };
  stick->knob = part("Knob", knob);
  // The unit box takes the knob's scale: at 0.3 it is 0.3 wide and reaches 0.15 to each side.
  stick->knob->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
  stick->ring = part("Ring", knob * 2);
  // Written straight to the field, so it must happen before Activate: the stick applies it at its
  // awake.
  stick->stickMode = mode;
  return stick;
}

void TouchTest::Activate() {
  ui->SetActive(true);
  Step();
}

Vector2 TouchTest::Pixel(Vector2 world) const {
  // Half the screen height, 384 pixels, shows one world unit, so (0.6, 0) lands at (512 + 0.6 ×
  // 384, 384) = (742.4, 384).
  const Vector3 p = camera->WorldToScreenPoint(Vector3(world.x, world.y, 1));
  return Vector2(p.x, p.y);
}

void TouchTest::Tap(int finger, Vector2 world) {
  BeginAt(finger, world);
  Step();
  EndAt(finger, world);
  Step();
}

}  // namespace touch_rig
