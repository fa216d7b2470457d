#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace pointer_messages_test {

using engine::Application;
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

std::vector<std::string> heard;

// Notes each pointer message as "<object>.<message without OnMouse>".
class PointerProbe : public engine::Behaviour {
  LANTERN_OBJECT(PointerProbe, engine::Behaviour)
  void OnMouseEnter() { Note("Enter"); }
  void OnMouseOver() { Note("Over"); }
  void OnMouseExit() { Note("Exit"); }
  void OnMouseDown() { Note("Down"); }
  void OnMouseDrag() { Note("Drag"); }
  void OnMouseUp() { Note("Up"); }
  void OnMouseUpAsButton() { Note("UpAsButton"); }
  void Note(const char* what) {
    heard.push_back(name() + "." + what);
    if (destroyOn == what) engine::Object::DestroyImmediate(gameObject());
  }
  // The message on which it destroys its object at once; not registered.
  std::string destroyOn;
};
LANTERN_REGISTER(PointerProbe) {
  LANTERN_CALLABLE(OnMouseEnter);
  LANTERN_CALLABLE(OnMouseOver);
  LANTERN_CALLABLE(OnMouseExit);
  LANTERN_CALLABLE(OnMouseDown);
  LANTERN_CALLABLE(OnMouseDrag);
  LANTERN_CALLABLE(OnMouseUp);
  LANTERN_CALLABLE(OnMouseUpAsButton);
}

// Two boxes, A on the left and B on the right, in front of a camera at the origin.
class PointerMessagesTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }

  void Build() {
    heard.clear();
    auto* eye = GameObject::Create("Eye");
    camera = eye->AddComponent<Camera>();
    eye->SetTag(Camera::kMainCameraTag);
    a = Screen(Box("A", {-2, 0, 8}));
    b = Screen(Box("B", {2, 0, 8}));
  }

  static GameObject* Box(const char* name, const Vector3& at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<PointerProbe>();
    return go;
  }
  std::string Screen(GameObject* go) const {
    Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
    return fmt::format("mouse {} {}", p.x, p.y);
  }

  // Plays the script and answers what each frame heard.
  std::vector<std::vector<std::string>> Play(const std::string& script, int frames) {
    Application::Step();  // the probes start
    heard.clear();
    engine::Input::PlayScript(engine::InputScript::Parse(script));
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < frames; ++i) {
      Application::Step();
      out.push_back(std::exchange(heard, {}));
    }
    return out;
  }

  using Frames = std::vector<std::vector<std::string>>;
  Camera* camera = nullptr;
  std::string a, b;
};

TEST_F(PointerMessagesTest, CrossingPressingAndReleasingOverTwoBoxes) {
  const std::string script = fmt::format(R"(
@2 {}
@3 mousedown 0
@5 {}
@6 mouseup 0
@7 {}
@8 mousedown 0
@9 mouseup 0
@10 mouse 640 700
)", a, b, a);
  EXPECT_EQ(Play(script, 9), (Frames{
                                 {"A.Enter", "A.Over"},
                                 {"A.Over", "A.Down"},
                                 {"A.Over", "A.Drag"},
                                 {"A.Exit", "B.Enter", "B.Over", "A.Drag"},
                                 {"B.Over", "A.Up"},  // released over another box: no UpAsButton
                                 {"B.Exit", "A.Enter", "A.Over"},
                                 {"A.Over", "A.Down"},
                                 {"A.Over", "A.Up", "A.UpAsButton"},
                                 {"A.Exit"},
                             }));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PointerMessagesTest, APressOverNothingReachesNoBoxOnRelease) {
  const std::string script = fmt::format(R"(
@2 mouse 640 700
@3 mousedown 0
@4 {}
@5 mouseup 0
)", a);
  EXPECT_EQ(Play(script, 4), (Frames{{}, {}, {"A.Enter", "A.Over"}, {"A.Over"}}));
}

// The first finger is the pointer while it lasts, as a touch device reports it; a second finger
// that goes down meanwhile presses nothing.
TEST_F(PointerMessagesTest, TheFirstTouchPointsPressesAndReleasesAsTheMouse) {
  const auto at = [](const std::string& mouse) { return mouse.substr(std::string("mouse ").size()); };
  const std::string script = fmt::format(R"(
@2 mouse 640 700
@3 touch 4 began {}
@4 touch 5 began {}
@5 touch 4 moved {}
@6 touch 4 ended {}
@7 touch 5 ended {}
)", at(a), at(b), at(b), at(b), at(b));
  EXPECT_EQ(Play(script, 6), (Frames{
                                 {},
                                 {"A.Enter", "A.Over", "A.Down"},
                                 {"A.Over", "A.Drag"},
                                 {"A.Exit", "B.Enter", "B.Over", "A.Drag"},
                                 {"B.Over", "A.Up"},
                                 {"B.Over"},  // first now, the second finger never pressed: its end releases nothing
                             }));
}

// An object destroyed by what it heard hears nothing more: not the message that would follow in
// the same frame, nor any later one.
TEST_F(PointerMessagesTest, AnObjectDestroyedByAMessageHearsNoMore) {
  struct Case {
    const char* destroyOn;
    Frames frames;
  } cases[] = {
      {"Enter", {{"A.Enter"}, {}, {}}},
      {"Over", {{"A.Enter", "A.Over"}, {}, {}}},
      {"Up", {{"A.Enter", "A.Over", "A.Down"}, {"A.Over", "A.Up"}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyOn);
    engine::Statics::ResetAll();
    log.Clear();
    Build();
    GameObject::Find("A")->GetComponent<PointerProbe>()->destroyOn = c.destroyOn;
    EXPECT_EQ(Play(fmt::format("@2 {}\n@2 mousedown 0\n@3 mouseup 0\n@4 mouse 640 700\n", a), 3), c.frames);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
  }
}

TEST_F(PointerMessagesTest, NothingWithoutAMainCamera) {
  camera->gameObject()->SetTag(GameObject::kUntagged);
  const std::string script = fmt::format(R"(
@2 {}
@3 mousedown 0
@4 mouseup 0
)", a);
  EXPECT_EQ(Play(script, 3), (Frames{{}, {}, {}}));
}

}  // namespace pointer_messages_test
