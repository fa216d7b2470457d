// The touch crosshair: gliding home, locking on a target in plain sight and keeping it with the
// wider cast, aim assist, fades, icon scales and the global callbacks it answers.

#include "touch_hud/UiControlVisual.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/GlobalEventChannel.h"
#include "player/FirstPersonCamera.h"
#include "player/InputBindings.h"
#include "touch_hud/HudRig.h"
#include "touch_hud/TouchRig.h"
#include "touch_hud/UiToolkitAdapters.h"

#include <gtest/gtest.h>

namespace ui_control_visual_test {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::UiControlVisual;

// Puts a crosshair in front of the UI camera and a separate player's eye 100 units to the side, so
// that targets placed around x = 100 are met by the eye's casts and not mixed up with the UI boxes
// near the origin. The probe stands in for the player's interaction state: what is being carried
// and whether interacting needs a hold.
class CrosshairTest : public touch_rig::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    fpHub = dynamic_cast<framework::FirstPersonEventHub*>(hub);
    probe = hub->gameObject()->AddComponent<hud_rig::PlayerProbe>();
    // The player's eye stands apart from the UI boxes, looking along +z.
    auto* eye = GameObject::Create("Eye");
    // The object stays inactive while it is put together, so FirstPersonCamera is already disabled
    // when the object wakes. The crosshair finds its eye camera all the same, as the locking tests
    // show.
    eye->SetActive(false);
    eye->transform()->SetParent(hub->transform(), false);
    eyeCamera = eye->AddComponent<engine::Camera>();
    eye->AddComponent<player::FirstPersonCamera>()->SetEnabled(false);
    eye->SetActive(true);
    // Set in world space after the parent, so the hub's own place does not shift the eye.
    eye->transform()->SetPosition(Vector3(100, 0, 0));
  }
  // The crosshair tells icons apart by their names, so the texture's content does not matter and
  // the name is all a test chooses.
  static engine::Texture2D* Icon(const char* name) {
    auto* icon = new engine::Texture2D(4, 4);
    icon->SetName(name);
    return icon;
  }
  // T may be a class derived from UiControlVisual. The material starts with the icon "Dot" in
  // opaque white, so changes of colour and alpha can be read back through ColorOf. Tests call this
  // before Activate, which means the renderer is there when the crosshair wakes.
  template <typename T = UiControlVisual>
  T* Crosshair(Vector2 at = Vector2(0, 0)) {
    T* visual = Control<T>("Crosshair", at, Vector2(0.1f, 0.1f));
    auto* material = new engine::Material();
    material->SetMainTexture(Icon("Dot"));
    material->SetColor(Color(1, 1, 1, 1));
    visual->gameObject()->template AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return visual;
  }
  // A box 0.2 units wide on the layer that the crosshair searches. Its small size keeps the
  // distance from the eye's axis close to the position given here.
  GameObject* Target(Vector3 at) {
    auto* target = GameObject::Create("Target");
    target->SetLayer(UiControlVisual::kDefaultTargetLayer);
    target->transform()->SetPosition(at);
    target->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
    return target;
  }
  Color ColorOf(UiControlVisual* visual) { return visual->GetComponent<engine::Renderer>()->material()->color(); }

  framework::FirstPersonEventHub* fpHub = nullptr;
  hud_rig::PlayerProbe* probe = nullptr;
  engine::Camera* eyeCamera = nullptr;
};

TEST_F(CrosshairTest, WithoutATargetItGlidesBackToTheScreenCentreAtTheFollowRate) {
  UiControlVisual* visual = Crosshair(Vector2(0.6f, 0.3f));
  Activate();
  EXPECT_NEAR((visual->homePosition() - Vector3(0, 0, 1)).magnitude(), 0, 1e-4f);
  const Vector3 before = visual->transform()->position();
  Step();
  // One frame of 1/60 s at a rate of 20 covers 20 / 60, a third of the way home, so x 0.6 would
  // become 0.4. After 60 more frames the rest is (2/3)^60 of that, which is far below the
  // tolerance.
  EXPECT_NEAR(visual->transform()->position().x, before.x * (1 - 20.0f / 60), 1e-4f);
  Step(60);
  EXPECT_NEAR(visual->transform()->position().x, 0, 1e-4f);
  EXPECT_EQ(visual->target(), nullptr);
}

TEST_F(CrosshairTest, ATargetFoundByTheNarrowCastStaysLockedWhileTheWideCastMeetsIt) {
  UiControlVisual* visual = Crosshair();
  Activate();
  // Ten units straight ahead of the eye, in the middle of the narrow cast that a first lock needs.
  GameObject* target = Target(Vector3(100, 0, 10));
  Step();
  ASSERT_EQ(visual->target(), target->transform());
  EXPECT_TRUE(visual->TargetLocked());
  EXPECT_TRUE(framework::GlobalEventChannel<bool()>::Send(UiControlVisual::kCrosshairLockedEvent));

  target->transform()->SetPosition(Vector3(101.5f, 0, 10));  // beyond the search radius, inside the tracking one
  Step(5);
  EXPECT_EQ(visual->target(), target->transform());
  EXPECT_TRUE(visual->TargetLocked());
  // Gives the colour change time to finish, since the check below asks for the exact locked
  // colour.
  Step(30);
  EXPECT_EQ(ColorOf(visual), Color(1, 0, 0, 1)) << "the locked colour";
  EXPECT_GT(visual->transform()->position().x, 0.01f) << "glides toward the target's place on the screen";

  // Four units off the axis even the wide cast misses the target, and a single frame is enough to
  // drop it.
  target->transform()->SetPosition(Vector3(104, 0, 10));
  Step();
  EXPECT_EQ(visual->target(), nullptr);
  EXPECT_FALSE(visual->TargetLocked());
}

TEST_F(CrosshairTest, ABlockedLineOfSightFindsNoTarget) {
  UiControlVisual* visual = Crosshair();
  Activate();
  Target(Vector3(100, 0, 10));
  auto* wall = GameObject::Create("Wall");
  // Halfway between the eye at z 0 and the target at z 10, and wide enough to cover the straight
  // line between them. The wall is not put on the target layer, so the sight check has to see more
  // than targets.
  wall->transform()->SetPosition(Vector3(100, 0, 5));
  wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.1f));
  Step();
  EXPECT_EQ(visual->target(), nullptr);
}

TEST_F(CrosshairTest, AimAssistTurnsTheViewUnlessTheLookAxesMove) {
  Crosshair();
  Activate();
  Target(Vector3(101, 0.5f, 10));
  // A known start, so that the exact comparison with (0, 0) shows that no assist was applied at
  // all.
  rotation->rotation = Vector2(0, 0);
  float look = 0.5f;
  // The provider gives the same value for whatever axis it is asked about. It reads the variable
  // by reference, so changing look below changes the axes without registering again.
  touch_hud::TouchInputBindings::lookAxisProvider() += touch_hud::AxisValueCallback::Lambda([&look](std::string_view) { return look; });
  // A finger down elsewhere: the look axes come from the touch controls.
  Begin(3, Vector2(5, 5));
  Step(3);
  EXPECT_EQ(rotation->rotation, Vector2(0, 0)) << "the player aims by hand";
  look = 0;
  Step(2);
  // The target is 1 unit to the right at a distance of 10, about 5.7 degrees. Two frames need not
  // get there, so only the direction and a small minimum are checked.
  EXPECT_GT(rotation->rotation.y, 0.1f) << "turned toward the target on the right";
}

TEST_F(CrosshairTest, HidingIsImmediateAndShowingFadesInOverAQuarterSecond) {
  UiControlVisual* visual = Crosshair();
  Activate();
  Step(20);
  framework::GlobalEventChannel<void(bool)>::Send(UiControlVisual::kCrosshairShownEvent, false);
  Step();
  EXPECT_EQ(ColorOf(visual).a, 0);
  visual->SetVisible(true);
  // A quarter second is 15 frames. After 8 the fade is about half done, which the wide bounds
  // allow for, and after 10 more it is over and alpha is exactly 1.
  Step(8);
  EXPECT_GT(ColorOf(visual).a, 0.2f);
  EXPECT_LT(ColorOf(visual).a, 0.8f);
  Step(10);
  EXPECT_EQ(ColorOf(visual).a, 1);
}

TEST_F(CrosshairTest, IconsScaleTheCrosshairAtOnce) {
  UiControlVisual* visual = Crosshair();
  Activate();
  const Vector3 rest = visual->restScale();
  struct Case {
    const char* icon;
    bool carrying;
    float factor;
    bool visible;
  };
  // "Hand" doubles the scale and "Dot" leaves it at rest. An empty name hides the crosshair and
  // also doubles it, or makes it six times as large while something is carried. Carrying has no
  // effect on "Dot".
  for (const Case& c : {Case{"Hand", false, 2, true}, Case{"Dot", false, 1, true}, Case{"", false, 2, false},
                        Case{"", true, 6, false}, Case{"Dot", true, 1, true}}) {
    // The interactable is set before the icon, because the scale is worked out while the icon is
    // being set and no frame is stepped before the check. An empty Value means that nothing is
    // carried.
    probe->interactable = c.carrying ? engine::Value(engine::Ref<engine::Object>(
                                           GameObject::Create("Crate")->AddComponent<hud_rig::GrabInteractable>()))
                                     : engine::Value();
    fpHub->Crosshair->Set(engine::Value(engine::Ref<engine::Object>(Icon(c.icon))));
    EXPECT_EQ(visual->transform()->localScale(), rest * c.factor) << "'" << c.icon << "'";
    EXPECT_EQ(visual->visibleNow(), c.visible);
  }
  EXPECT_EQ(fpHub->Crosshair->Get().AsObject()->name(), "Dot");
}

TEST_F(CrosshairTest, WhileLockedTheLockedIconIsForcedAndPressFeedbackFollowsHoldToInteract) {
  UiControlVisual* visual = Crosshair();
  visual->lockedIcon = Icon("Locked");
  Activate();
  Target(Vector3(100, 0, 10));
  Step(2);
  // Setting another icon while locked does not stick: the value read back is the locked icon. The
  // later scale checks also show no doubling from "Hand".
  fpHub->Crosshair->Set(engine::Value(engine::Ref<engine::Object>(Icon("Hand"))));
  EXPECT_EQ(fpHub->Crosshair->Get().AsObject()->name(), "Locked");

  visual->OnControlPress();
  Step(15);
  EXPECT_EQ(visual->transform()->localScale(), visual->restScale() * visual->pressScale);
  // Switched on between press and release, so the release is the call that gets no feedback, and
  // the crosshair stays at its pressed scale instead of returning to rest.
  probe->holdToInteract = true;
  visual->OnControlRelease();
  Step(15);
  EXPECT_EQ(visual->transform()->localScale(), visual->restScale() * visual->pressScale) << "held to interact: no feedback";
}

TEST_F(CrosshairTest, TheGlobalCallbacksAreRegisteredOnceWhileEnabledAndRemovedOnDisable) {
  UiControlVisual* visual = Crosshair();
  Activate();
  visual->SetEnabled(false);
  visual->SetEnabled(true);
  // Off, on and off again: had a registration been made twice and removed once, the leftover would
  // answer the event below and hide the crosshair.
  visual->SetEnabled(false);
  framework::GlobalEventChannel<void(bool)>::Send(UiControlVisual::kCrosshairShownEvent, false);
  EXPECT_TRUE(visual->visibleNow()) << "a disabled crosshair does not answer";
  visual->SetEnabled(true);
  framework::GlobalEventChannel<void(bool)>::Send(UiControlVisual::kCrosshairShownEvent, false);
  EXPECT_FALSE(visual->visibleNow());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(CrosshairTest, WithoutAFirstPersonCameraItWarnsOnceAndNeitherSearchesNorTracks) {
  // Destroyed before the crosshair is created, so the crosshair never sees a first-person camera.
  engine::Object::DestroyImmediate(eyeCamera->gameObject());
  log.Clear();  // the camera's own farewell
  UiControlVisual* visual = Crosshair();
  Activate();
  Target(Vector3(0, 0, 10));
  // Three frames, so a warning given in every frame would be counted three times.
  Step(3);
  EXPECT_EQ(visual->target(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(CrosshairTest, TheToolkitButtonShowsIconsBySpriteName) {
  auto* button = Control<touch_hud::UiButtonAdapter>("Button", Vector2(0, 0), Vector2(0.1f, 0.1f));
  auto* sprite = button->gameObject()->AddComponent<engine::UISprite>();
  button->defaultIcon = Icon("Dot");
  Activate();
  const Vector3 rest = button->restScale();
  // The adapter takes icons through its own setter and shows them by the sprite's name. Scale and
  // name change at once, without a frame in between.
  button->SetCrosshairIcon(Icon("Dot"));
  EXPECT_EQ(button->transform()->localScale(), rest);
  EXPECT_EQ(sprite->spriteName(), "Dot");
  button->SetCrosshairIcon(Icon("Hand"));
  EXPECT_EQ(button->transform()->localScale(), rest * 2);
  EXPECT_EQ(button->CrosshairIcon()->name(), "Hand");
  // The empty name clears the icon, so it reads back as null. The visible state changes
  // immediately, but the sprite's alpha only follows in the next frame.
  button->SetCrosshairIcon(Icon(""));
  EXPECT_FALSE(button->visibleNow());
  EXPECT_EQ(button->CrosshairIcon(), nullptr);
  Step();
  EXPECT_EQ(sprite->color().a, 0);
}

}  // namespace ui_control_visual_test
