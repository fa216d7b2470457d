// Every registered component class as a level designer might drop it into a scene with nothing
// set: alone on a bare object, then on the main camera's object beside a character controller,
// through frames of keys, mouse and touches, and its object's end. Whatever a class misses must
// end the one message it was needed in, with an error line; the process lives through all of them.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "support/ComponentClasses.h"
#include "support/EngineTest.h"

#include <ostream>
#include <string>
#include <vector>

namespace unset_references_test {
namespace {

using engine::GameObject;
using engine::Type;

constexpr int kFrames = 40;

// A bit of everything a player does within kFrames frames: walk, run, jump, crouch, use, reload,
// pause, look with the mouse and click, scroll, two fingers on the screen, a tilt of the device.
constexpr const char* kPlay = R"(
@1   down w
@1   mouse 640 360
@2   mousedown 0
@3   mousemove 30 -12
@4   touch 0 began 160 200
@5   tap space
@5   down left shift
@6   touch 0 moved 220 260
@6   touch 1 began 900 400
@7   mouseup 0
@8   tap e
@9   axis Horizontal 0.7
@10  touch 1 moved 960 380
@11  mousedown 1
@12  scroll 1
@13  touch 0 ended 220 260
@14  tilt 0.3 -0.8 0
@15  up left shift
@16  tap f
@17  mouseup 1
@18  touch 1 ended 960 380
@20  touch 2 began 640 360 taps 2
@21  touch 2 ended 640 360
@22  axis Horizontal off
@23  tap r
@24  up w
@25  down s
@27  tap escape
@28  tap escape
@30  up s
@31  mousemove -40 25
@32  tap return
@33  tap tab
@34  tap 1
@35  tap 2
@36  tap l
@37  tap k
@38  tap c
@39  tap y
@40  tap p
)";

// Where the component goes: a bare object, or the main camera's object with a body to move.
enum class Host { Bare, MainCameraWithController };

std::string HostName(Host host) { return host == Host::Bare ? "Bare" : "MainCameraWithController"; }
void PrintTo(Host host, std::ostream* out) { *out << HostName(host); }

GameObject* MakeHost(Host host) {
  GameObject* o = GameObject::Create("Host");
  if (host == Host::MainCameraWithController) {
    o->SetTag(engine::Camera::kMainCameraTag);
    o->AddComponent<engine::Camera>();
    o->AddComponent<engine::CharacterController>();
  }
  return o;
}

class UnsetReferencesTest : public lantern_test::EngineTest, public ::testing::WithParamInterface<Host> {};

TEST_P(UnsetReferencesTest, EveryComponentWithNothingSetLivesThroughFramesOfInput) {
  const std::vector<const Type*> classes = lantern_test::ComponentClasses();
  // The registry holds the game's classes too: an empty list would pass for the wrong reason.
  ASSERT_GT(classes.size(), 400u);
  const engine::InputScript play = engine::InputScript::Parse(kPlay, "play");
  ASSERT_EQ(log.ErrorCount(), 0);
  for (const Type* t : classes) {
    SCOPED_TRACE(std::string(t->Name()));
    engine::Statics::ResetAll();
    log.Clear();
    engine::Input::PlayScript(play);
    const engine::Ref<GameObject> host = MakeHost(GetParam());
    host->AddComponent(*t);
    EXPECT_NO_THROW(engine::Application::StepFrames(kFrames));
    ASSERT_TRUE(engine::Input::playing() != nullptr && engine::Input::playing()->finished()) << "the input was fed";
    // As a scene's end would: OnDisable and OnDestroy with nothing set either (unless it went already).
    if (host) engine::Object::Destroy(host.get());
    EXPECT_NO_THROW(engine::Application::Step());
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnsetReferencesTest,
                         ::testing::Values(Host::Bare, Host::MainCameraWithController),
                         [](const ::testing::TestParamInfo<Host>& info) { return HostName(info.param); });

}  // namespace
}  // namespace unset_references_test
