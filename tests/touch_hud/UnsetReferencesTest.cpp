// The camera helpers and the third-person mover in a scene that left out what they need: each
// callback that needs the missing object ends with one error line naming the script and what it
// missed, every frame it runs, and the frames go on.

#include "touch_hud/CameraHelpers.h"
#include "touch_hud/ThirdPersonMover.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace unset_references_test {

using engine::GameObject;

constexpr int kFrames = 12;

class UnsetReferencesTest : public lantern_test::EngineTest {};

TEST_F(UnsetReferencesTest, EachCallbackThatNeedsWhatIsMissingLogsItAndTheFramesGoOn) {
  // How often each error line is written in kFrames frames: once for Start, once a frame for the
  // per-frame callbacks.
  using Lines = std::map<std::string, int>;
  struct Case {
    const char* row;
    void (*build)(GameObject& host);
    Lines lines;
  };
  const Case cases[] = {
      {"zoom without a parent",
       [](GameObject& host) { host.AddComponent<touch_hud::ClipAvoidingZoom>(); },
       {{"NullReferenceException: The game object 'Host' has no parent. [in Host (ClipAvoidingZoom).Update]", kFrames}}},
      {"zoom with a parent but no origin",
       [](GameObject& host) {
         host.transform()->SetParent(GameObject::Create("Rig")->transform(), false);
         host.AddComponent<touch_hud::ClipAvoidingZoom>();
       },
       {{"NullReferenceException: The variable of type 'Transform' has not been assigned. "
         "[in Host (ClipAvoidingZoom).Update]",
         kFrames}}},
      {"oblique clip without a camera",
       [](GameObject& host) { host.AddComponent<touch_hud::ObliqueClipCamera>(); },
       {{"NullReferenceException: The game object 'Host' has no Camera. [in Host (ObliqueClipCamera).LateUpdate]",
         kFrames}}},
      {"oblique clip with a camera but no level object",
       [](GameObject& host) {
         host.AddComponent<engine::Camera>();
         host.AddComponent<touch_hud::ObliqueClipCamera>();
       },
       {{"NullReferenceException: The variable of type 'Transform' has not been assigned. "
         "[in Host (ObliqueClipCamera).LateUpdate]",
         kFrames}}},
      {"mover without a character controller",
       [](GameObject& host) { host.AddComponent<touch_hud::ThirdPersonMover>(); },
       {{"NullReferenceException: The game object 'Host' has no CharacterController. "
         "[in Host (ThirdPersonMover).Update]",
         kFrames}}},
      // Start's failure leaves Update to run, as every frame after it.
      {"ball without a collider or a body",
       [](GameObject& host) { host.AddComponent<touch_hud::TiltBall>(); },
       {{"NullReferenceException: The game object 'Host' has no Collider. [in Host (TiltBall).Start]", 1},
        {"NullReferenceException: The game object 'Host' has no Rigidbody. [in Host (TiltBall).Update]", kFrames}}},
      {"ball with a collider but no body",
       [](GameObject& host) {
         host.AddComponent<engine::BoxCollider>();
         host.AddComponent<touch_hud::TiltBall>();
       },
       {{"NullReferenceException: The game object 'Host' has no Rigidbody. [in Host (TiltBall).Update]", kFrames}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    engine::Statics::ResetAll();
    log.Clear();
    c.build(*GameObject::Create("Host"));
    engine::Application::StepFrames(kFrames);
    EXPECT_EQ(engine::Time::frameCount(), kFrames);
    Lines written;
    for (const engine::LogLine& line : log.lines())
      if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception) ++written[line.text];
    EXPECT_EQ(written, c.lines);
  }
}

// The zoom's steps before it needs the parent are done, as they would be where the parent is.
TEST_F(UnsetReferencesTest, TheZoomWithoutAParentStillClampsItsZoom) {
  auto* zoom = GameObject::Create("Host")->AddComponent<touch_hud::ClipAvoidingZoom>();
  zoom->zoom = 9;
  zoom->zoomMax = 4;
  engine::Application::StepFrames(2);
  EXPECT_EQ(zoom->zoom, 4);
  EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace unset_references_test
