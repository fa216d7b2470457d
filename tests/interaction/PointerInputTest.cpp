/*
 * Drives TouchRaycastInput and CursorFacingRotator with simulated touches and mouse input, and
 * checks the messages that come out. A test changes the input source, steps an engine frame and
 * compares what a recorder holds with an expected list. Two recorders keep the routes apart: the
 * board under the pointer takes touch and mouse messages, while the object in the static
 * swipeReceiver takes swipes and drags. Reading a recorder also empties it, so a comparison covers
 * just the frames since that recorder was last read. The angle test needs no scene and calls its
 * static function directly.
 */
#include "InteractionFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "interaction/input/CursorFacingRotator.h"
#include "interaction/input/TouchRaycastInput.h"

#include <string>
#include <vector>

namespace pointer_input_test {

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using interaction::TouchRaycastInput;

// Records the pointer messages its object receives.
class PointerRecorder : public engine::Behaviour {
  LANTERN_OBJECT(PointerRecorder, engine::Behaviour)

  std::vector<std::string> received;

  void TouchBegan() { received.emplace_back("TouchBegan"); }
  // The x coordinate is cut to a whole number and put in the text, so one string comparison covers
  // both the message and its argument: a touch at 640 + 3 gives "TouchMoved 643".
  void TouchMoved(Vector2 at) { received.push_back("TouchMoved " + std::to_string(static_cast<int>(at.x))); }
  void TouchEnded() { received.emplace_back("TouchEnded"); }
  void MouseDown() { received.emplace_back("MouseDown"); }
  void MouseUp() { received.emplace_back("MouseUp"); }
  void MouseHeld(Vector3) { received.emplace_back("MouseHeld"); }
  void SwipeRight() { received.emplace_back("SwipeRight"); }
  void SwipeLeft() { received.emplace_back("SwipeLeft"); }
  void SwipeUp() { received.emplace_back("SwipeUp"); }
  void SwipeDown() { received.emplace_back("SwipeDown"); }
  void DragUp() { received.emplace_back("DragUp"); }
  void DragLeft() { received.emplace_back("DragLeft"); }
  void DragDown() { received.emplace_back("DragDown"); }
  void DragRight() { received.emplace_back("DragRight"); }

  // Hands over the list and leaves an empty one behind. Without the reset, messages from earlier
  // frames would show up again in the next comparison.
  std::vector<std::string> Take() { return std::exchange(received, {}); }
};

// Binds the methods to the message names that TouchRaycastInput itself defines. The recorded
// strings are separate literals, so the expectations stay the same if a message name changes.
LANTERN_REGISTER(PointerRecorder) {
  t.Method<&PointerRecorder::TouchBegan>(TouchRaycastInput::kTouchBegan);
  t.Method<&PointerRecorder::TouchMoved>(TouchRaycastInput::kTouchMoved);
  t.Method<&PointerRecorder::TouchEnded>(TouchRaycastInput::kTouchEnded);
  t.Method<&PointerRecorder::MouseDown>(TouchRaycastInput::kMouseDown);
  t.Method<&PointerRecorder::MouseUp>(TouchRaycastInput::kMouseUp);
  t.Method<&PointerRecorder::MouseHeld>(TouchRaycastInput::kMouseHeld);
  t.Method<&PointerRecorder::SwipeRight>(TouchRaycastInput::kSwipeRight);
  t.Method<&PointerRecorder::SwipeLeft>(TouchRaycastInput::kSwipeLeft);
  t.Method<&PointerRecorder::SwipeUp>(TouchRaycastInput::kSwipeUp);
  t.Method<&PointerRecorder::SwipeDown>(TouchRaycastInput::kSwipeDown);
  t.Method<&PointerRecorder::DragUp>(TouchRaycastInput::kDragUp);
  t.Method<&PointerRecorder::DragLeft>(TouchRaycastInput::kDragLeft);
  t.Method<&PointerRecorder::DragDown>(TouchRaycastInput::kDragDown);
  t.Method<&PointerRecorder::DragRight>(TouchRaycastInput::kDragRight);
}

const Vector2 kCentre(640, 360);

// A camera (not the main one, so the engine's own pointer messages stay out) 10 units before a
// large box that fills the middle of the screen, and a swipe receiver.
class PointerInputTest : public interaction_test::InteractionFixture {
 protected:
  // The base SetUp comes first, before any object is created. swipeReceiver is static and outlives
  // a test, so it is pointed at this test's own receiver each time; that also undoes the null that
  // one test leaves in it. The closing step gives the new components a frame before any input
  // arrives.
  void SetUp() override {
    InteractionFixture::SetUp();
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition(Vector3(0, 0, -10));
    GameObject* board = GameObject::Create("Board");
    board->AddComponent<engine::BoxCollider>()->SetSize(Vector3(8, 8, 1));
    target = board->AddComponent<PointerRecorder>();
    input = eye->AddComponent<TouchRaycastInput>();
    input->rayCamera = eye->AddComponent<engine::Camera>();
    receiver = GameObject::Create("Receiver")->AddComponent<PointerRecorder>();
    TouchRaycastInput::swipeReceiver = receiver->gameObject();
    Application::Step();
  }
  static void Frame() { Application::Step(); }

  TouchRaycastInput* input = nullptr;
  PointerRecorder* target = nullptr;
  PointerRecorder* receiver = nullptr;
};

using Messages = std::vector<std::string>;

// Both fingers rest on the same board, and each is reported separately, so one frame can bring two
// equal messages. A finger that neither moves nor changes phase is silent, which is why moving
// finger 0 alone yields a single TouchMoved although finger 1 is still down.
TEST_F(PointerInputTest, EachTouchGivesAtMostOneMessageAFrameByItsPhase) {
  Input::source().BeginTouch(0, kCentre);
  Input::source().BeginTouch(1, kCentre + Vector2(5, 0));
  Frame();
  EXPECT_EQ(target->Take(), (Messages{"TouchBegan", "TouchBegan"}));
  Frame();
  EXPECT_EQ(target->Take(), Messages{}) << "stationary";
  Input::source().MoveTouch(0, kCentre + Vector2(3, 0));
  Frame();
  EXPECT_EQ(target->Take(), Messages{"TouchMoved 643"});
  Input::source().EndTouch(0, kCentre);
  Input::source().EndTouch(1, kCentre);
  Frame();
  EXPECT_EQ(target->Take(), (Messages{"TouchEnded", "TouchEnded"}));

  // This point near the screen corner lies outside the box, so the ray finds no object to send
  // TouchBegan to.
  Input::source().BeginTouch(2, {5, 5});
  Frame();
  EXPECT_EQ(target->Take(), Messages{}) << "nothing under the finger";
}

// A length of exactly 20 is not enough: (12, -16) measures 20 and (14, 14) about 19.8, while (15,
// 15) measures about 21.2 and counts. When x and y are equally large the vertical direction wins,
// so (15, 15) is SwipeUp and (-15, -15) is SwipeDown.
TEST_F(PointerInputTest, ASwipeMustBeLongerThanTheThresholdAndADiagonalIsVertical) {
  input->detectSwipes = true;
  struct Case {
    Vector2 short_;  // not longer than the threshold of 20
    Vector2 delta;
    const char* swipe;
  };
  for (Case c : {Case{{20, 0}, {21, 0}, "SwipeRight"}, Case{{-20, 0}, {-21, 0}, "SwipeLeft"},
                 Case{{0, 20}, {0, 21}, "SwipeUp"}, Case{{0, -20}, {0, -21}, "SwipeDown"},
                 Case{{12, -16}, {15, 15}, "SwipeUp"}, Case{{14, 14}, {-15, -15}, "SwipeDown"}}) {
    SCOPED_TRACE(c.swipe);
    Input::source().BeginTouch(0, kCentre);
    Frame();
    Input::source().MoveTouch(0, kCentre + c.short_);
    Frame();
    EXPECT_EQ(receiver->Take(), Messages{}) << "not beyond the threshold";
    // Distance is taken from where the touch began, not from the previous frame. Going from (20,
    // 0) to (21, 0) is a step of one pixel, yet it completes the swipe.
    Input::source().MoveTouch(0, kCentre + c.delta);
    Frame();
    EXPECT_EQ(receiver->Take(), Messages{c.swipe});
    EXPECT_EQ(input->swipeFinger, -1);
    // The finger is now at three times the distance, but swipeFinger went back to -1 when the
    // swipe was sent, so no finger is being followed. A new swipe takes a new touch, which is why
    // the case ends by lifting finger 0.
    Input::source().MoveTouch(0, kCentre + c.delta * 3);
    Frame();
    EXPECT_EQ(receiver->Take(), Messages{}) << "one swipe per tracked touch";
    Input::source().EndTouch(0, kCentre);
    Frame();
  }
}

TEST_F(PointerInputTest, OnlyTheFirstFingerIsTrackedUntilItLifts) {
  input->detectSwipes = true;
  Input::source().BeginTouch(0, kCentre);
  Frame();
  Input::source().BeginTouch(1, kCentre);
  Frame();
  // Forty pixels would be a swipe for the tracked finger, but finger 1 came down while finger 0
  // was held and is ignored. When finger 0 lifts, tracking ends at -1 and does not pass to finger
  // 1, which is still down.
  Input::source().MoveTouch(1, kCentre + Vector2(40, 0));
  Frame();
  EXPECT_EQ(receiver->Take(), Messages{});
  Input::source().EndTouch(0, kCentre);
  Frame();
  EXPECT_EQ(input->swipeFinger, -1);
}

// The press frame brings both MouseDown and MouseHeld, in that order, and the release frame brings
// MouseUp without another MouseHeld. Drag detection is on, but the pointer stays where it was
// pressed, so no drag is sent or logged.
TEST_F(PointerInputTest, AClickGivesDownHeldAndUpAndNoDrag) {
  input->detectDrags = true;
  Input::source().SetMousePosition(kCentre);
  Input::source().PressMouseButton(0);
  Frame();
  EXPECT_EQ(target->Take(), (Messages{"MouseDown", "MouseHeld"}));
  Frame();
  EXPECT_EQ(target->Take(), Messages{"MouseHeld"});
  Input::source().ReleaseMouseButton(0);
  Frame();
  EXPECT_EQ(target->Take(), Messages{"MouseUp"});
  EXPECT_EQ(receiver->Take(), Messages{});
  EXPECT_FALSE(log.Contains("drag"));
}

// Ten pixels do not arm a drag and eleven do. The tied diagonals here go to the vertical side:
// (-30, 30) is DragUp and (30, -30) is DragDown, whereas (-30, 10) and (30, -10) are closer to the
// x axis and count as left and right.
TEST_F(PointerInputTest, ADragArmsBeyondTenPixelsAndGoesByItsDirection) {
  input->detectDrags = true;
  struct Case {
    Vector2 move;
    const char* drag;  // null: not armed
    const char* word;
  };
  for (Case c : {Case{{10, 0}, nullptr, ""}, Case{{11, 0}, "DragRight", TouchRaycastInput::kRightWord},
                 Case{{0, 30}, "DragUp", TouchRaycastInput::kUpWord},
                 Case{{-30, 30}, "DragUp", TouchRaycastInput::kUpWord}, Case{{-30, 10}, "DragLeft", TouchRaycastInput::kLeftWord},
                 Case{{0, -30}, "DragDown", TouchRaycastInput::kDownWord},
                 Case{{30, -30}, "DragDown", TouchRaycastInput::kDownWord}, Case{{30, -10}, "DragRight", TouchRaycastInput::kRightWord}}) {
    SCOPED_TRACE(::testing::Message() << c.move.x << ", " << c.move.y);
    // Log lines pile up across the cases, so the log is emptied first; the comparison below
    // expects exactly one line for an armed drag and none otherwise.
    log.Clear();
    Input::source().SetMousePosition(kCentre);
    Input::source().PressMouseButton(0);
    Frame();
    Input::source().SetMousePosition(kCentre + c.move);
    Frame();
    Input::source().ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(receiver->Take(), c.drag ? Messages{c.drag} : Messages{});
    const std::vector<std::string> lines = log.Texts(engine::LogType::Log);
    if (c.drag) EXPECT_EQ(lines, Messages{fmt::format(TouchRaycastInput::kDragFormat, c.word)});
    else EXPECT_TRUE(lines.empty());
  }
}

TEST_F(PointerInputTest, WithoutAReceiverNoSwipeOrDragIsSentButDragsAreLogged) {
  input->detectSwipes = input->detectDrags = true;
  TouchRaycastInput::swipeReceiver = nullptr;
  Input::source().BeginTouch(0, kCentre);
  Frame();
  Input::source().MoveTouch(0, kCentre + Vector2(50, 0));
  Frame();
  // The move of 50 pixels is well past the swipe threshold, but with no receiver the swipe is not
  // completed and finger 0 stays tracked instead of going back to -1.
  EXPECT_EQ(input->swipeFinger, 0) << "not tracked to completion";
  Input::source().SetMousePosition(kCentre);
  Input::source().PressMouseButton(0);
  Frame();
  Input::source().SetMousePosition(kCentre + Vector2(0, 40));
  Frame();
  Input::source().ReleaseMouseButton(0);
  Frame();
  EXPECT_EQ(receiver->Take(), Messages{});
  EXPECT_EQ(log.Texts(engine::LogType::Log), Messages{fmt::format(TouchRaycastInput::kDragFormat, TouchRaycastInput::kUpWord)});
}

// Results lie from 0 up to 360, so straight down is 270 and not -90, and a zero vector gives 0.
// For (-3, 4) the angle is 180 - 53.13 = 126.87 degrees.
TEST(DirectionAngleTest, AnglesRunCounterClockwiseFromThePositiveXAxis) {
  struct Case {
    float x, y, degrees;
  };
  for (Case c : {Case{0, 5, 90}, Case{0, -5, 270}, Case{0, 0, 0}, Case{-5, 0, 180}, Case{5, 0, 0}, Case{1, 1, 45},
                 Case{1, -1, 315}, Case{-1, 1, 135}, Case{-1, -1, 225}, Case{-3, 4, 126.869896f}}) {
    EXPECT_NEAR(TouchRaycastInput::DirectionAngle(c.x, c.y), c.degrees, 1e-4) << c.x << ", " << c.y;
  }
}

// The fixture's camera is untagged, so this test adds one with the main camera tag. The arrow sits
// at the origin, in the middle of that camera's view, and the pointer is 100 pixels right and 100
// up from there: a direction of 45 degrees, which appears as the pitch of -45 in the expected
// rotation. The drag message is sent by hand, so no mouse button is involved.
TEST_F(PointerInputTest, TheCursorFacingRotatorPointsAtThePointerWhileDragged) {
  GameObject* eye = GameObject::Create("Main eye");
  eye->SetTag(engine::Camera::kMainCameraTag);
  eye->transform()->SetPosition(Vector3(0, 0, -10));
  eye->AddComponent<engine::Camera>();
  GameObject* arrow = GameObject::Create("Arrow");
  arrow->AddComponent<interaction::CursorFacingRotator>();
  Input::source().SetMousePosition(kCentre + Vector2(100, 100));
  Frame();
  arrow->SendMessage(engine::PointerMessages::kDrag);
  const engine::Quaternion expected = engine::Quaternion::Euler(-45, 90, 0);
  EXPECT_NEAR(engine::Quaternion::Angle(arrow->transform()->localRotation(), expected), 0, 0.01f);
}

}  // namespace pointer_input_test
