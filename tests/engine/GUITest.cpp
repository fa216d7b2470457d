/*
 * Runs immediate-mode GUI calls from a behaviour's OnGUI and reads back what they drew from the
 * record of the last pass. A test hands Script a lambda, lets Application::Step or GUIRecord's
 * Click and Drag run passes over it, and then checks both the captured variables and the recorded
 * calls. Rectangles are recorded in screen space, with groups and rotation applied. GUI y runs
 * down from the top while Input's mouse y runs up from the bottom, so positions given to the input
 * source are subtracted from the screen height.
 */
#include "engine/core/Application.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUIRecord.h"
#include "engine/gui/GUIUtility.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "support/EngineTest.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace gui_test {

using engine::Application;
using engine::GUI;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::Rect;
using engine::Vector2;

// Runs whatever the test gives it as its OnGUI.
class GuiScript : public engine::Behaviour {
  LANTERN_OBJECT(GuiScript, engine::Behaviour)
  void OnGUI() override {
    // Calling an empty std::function throws, so a script without a drawing is passed over.
    if (draw) draw();
  }
  std::function<void()> draw;
};
LANTERN_REGISTER(GuiScript) {}

class GUITest : public lantern_test::EngineTest {
 protected:
  // The lambda is kept and runs in later passes, so whatever it captures by reference has to live
  // until the last step of the test.
  GuiScript* Script(std::function<void()> draw, const char* name = "gui") {
    auto* s = engine::GameObject::Create(name)->AddComponent<GuiScript>();
    s->draw = std::move(draw);
    return s;
  }
  static const engine::GUIPassRecord& Last() { return GUIRecord::LastPass(); }
};

TEST_F(GUITest, GroupOffsetsWhatItHoldsAndAClickedButtonAnswersOnRelease) {
  int clicks = 0;
  Script([&] {
    GUI::BeginGroup(Rect(100, 50, 300, 200), "window");
    GUI::Box(Rect(0, 0, 300, 200), "title");
    if (GUI::Button(Rect(10, 150, 80, 30), "use")) ++clicks;
    GUI::EndGroup();
    GUI::Label(Rect(5, 5, 50, 20), "outside");
  });
  Application::Step();

  const auto& pass = Last();
  // Group, Box, Button and Label; EndGroup leaves no call of its own.
  ASSERT_EQ(pass.calls.size(), 4u);
  EXPECT_EQ(pass.calls[0].kind, GUICallKind::Group);
  EXPECT_EQ(pass.calls[0].rect, Rect(100, 50, 300, 200));
  const auto* box = pass.Find(GUICallKind::Box, "title");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->rect, Rect(100, 50, 300, 200));
  EXPECT_EQ(box->style.name(), "box");
  const auto* button = pass.Find(GUICallKind::Button, "use");
  ASSERT_NE(button, nullptr);
  // The group's corner is added to the button's: 100 + 10 = 110 and 50 + 150 = 200.
  EXPECT_EQ(button->rect, Rect(110, 200, 80, 30)) << "offset by the group";
  EXPECT_EQ(pass.Find(GUICallKind::Label, "outside")->rect, Rect(5, 5, 50, 20)) << "the group has ended";
  EXPECT_EQ(button->color, engine::Color::white());

  GUIRecord::Click(button->rect);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Last().Find(GUICallKind::Button, "use")->clicked);
  Application::Step();
  EXPECT_EQ(clicks, 1) << "true in the frame of the release only";
}

TEST_F(GUITest, APressOutsideOrAReleaseOutsideIsNoClick) {
  int clicks = 0;
  Script([&] {
    if (GUI::Button(Rect(10, 10, 100, 40), "ok")) ++clicks;
  });
  auto& source = engine::Input::source();
  const float h = static_cast<float>(engine::Screen::height());

  // In GUI space the press is at (500, 500) and the release at (50, 30), inside the button's 10 to
  // 110 by 10 to 50.
  source.SetMousePosition(Vector2(500, h - 500));  // pressed elsewhere, released over it
  source.PressMouseButton(0);
  Application::Step();
  source.SetMousePosition(Vector2(50, h - 30));
  source.ReleaseMouseButton(0);
  Application::Step();
  EXPECT_EQ(clicks, 0);

  // The pointer still rests at (50, 30) from the step before.
  source.PressMouseButton(0);  // pressed over it, released elsewhere
  Application::Step();
  source.SetMousePosition(Vector2(500, h - 500));
  source.ReleaseMouseButton(0);
  Application::Step();
  EXPECT_EQ(clicks, 0);

  GUIRecord::Click(Vector2(109, 49));  // the last pixel inside
  EXPECT_EQ(clicks, 1);
}

TEST_F(GUITest, ClipAndDisabledAndOverlapDecideWhichButtonTakesTheClick) {
  int clipped = 0, disabled = 0, under = 0, over = 0;
  Script([&] {
    GUI::BeginGroup(Rect(0, 0, 50, 50));
    // The button spans 40 to 80 both ways, but the group cuts it at 50, so only its first 10
    // pixels can be hit.
    if (GUI::Button(Rect(40, 40, 40, 40), "clipped")) ++clipped;  // reaches out of the group
    GUI::EndGroup();
    // The flag holds for every control that follows, so it is set back before the overlapping
    // pair.
    GUI::SetEnabled(false);
    if (GUI::Button(Rect(200, 0, 50, 50), "disabled")) ++disabled;
    GUI::SetEnabled(true);
    if (GUI::Button(Rect(300, 0, 50, 50), "under")) ++under;
    if (GUI::Button(Rect(300, 0, 50, 50), "over")) ++over;
  });
  GUIRecord::Click(Vector2(60, 60));  // inside "clipped" but outside its group
  GUIRecord::Click(Vector2(210, 10));
  GUIRecord::Click(Vector2(310, 10));
  EXPECT_EQ(clipped, 0);
  EXPECT_EQ(disabled, 0);
  EXPECT_FALSE(Last().Find(GUICallKind::Button, "disabled")->enabled);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1) << "the one drawn last is on top";
}

TEST_F(GUITest, LowerDepthIsDrawnLaterFromTheNextPassOn) {
  auto* fader = Script([] {
    // The depth becomes known only by running this code, so the first pass goes in creation order
    // and the second one puts "fader" after "hud".
    GUI::SetDepth(-1000);
    GUI::Label(Rect(0, 0, 10, 10), "fader");
  }, "fader");
  Script([] { GUI::Label(Rect(0, 0, 10, 10), "hud"); }, "hud");
  Application::Step();
  EXPECT_EQ(Last().calls[0].content.text, "fader") << "depths are known from the previous pass";
  // The call itself already carries the new depth, although the order does not follow it yet.
  EXPECT_EQ(Last().calls[0].depth, -1000);
  Application::Step();
  ASSERT_EQ(Last().calls.size(), 2u);
  EXPECT_EQ(Last().calls[0].content.text, "hud");
  EXPECT_EQ(Last().calls[1].content.text, "fader");
  EXPECT_EQ(Last().calls[1].owner.get(), fader);
}

TEST_F(GUITest, ColourCarriesAcrossBehavioursWithinAPassAndResetsEachPass) {
  Script([] {
    GUI::Label(Rect(0, 0, 1, 1), "before");
    // Set after the label, so the red can reach "before" only by leaking into the following pass.
    GUI::SetColor(engine::Color(1, 0, 0, 1));
  }, "a");
  Script([] {
    // Takes over the red left by "a" and changes only its alpha, giving (1, 0, 0, 0.25).
    engine::Color c = GUI::color();
    c.a = 0.25f;
    GUI::SetColor(c);
    GUI::DrawTexture(Rect(0, 0, 1280, 720), new engine::Texture2D(2, 2));
  }, "b");
  // One pass would not do: the label could turn red only in a second one.
  Application::StepFrames(2);
  EXPECT_EQ(Last().Find(GUICallKind::Label, "before")->color, engine::Color::white()) << "each pass starts white";
  EXPECT_EQ(Last().OfKind(GUICallKind::DrawTexture).at(0)->color, engine::Color(1, 0, 0, 0.25f));
}

TEST_F(GUITest, RotationTurnsTheRecordedRectangleAndTheHitTest) {
  int clicks = 0;
  Script([&] {
    GUI::BeginGroup(Rect(100, 100, 400, 400));
    engine::Matrix4x4 saved = GUI::matrix();
    engine::GUIUtility::RotateAroundPivot(90, Vector2(50, 50));  // pivot at (150, 150) on screen
    if (GUI::Button(Rect(50, 50, 100, 20), "arrow")) ++clicks;
    // Puts the matrix back as it was, so the turn applies to the button alone.
    GUI::SetMatrix(saved);
    GUI::EndGroup();
  });
  Application::Step();
  Rect r = Last().Find(GUICallKind::Button, "arrow")->rect;
  // Unturned, the button covers (150, 150) to (250, 170). With y downwards a clockwise quarter
  // takes an offset (x, y) to (-y, x), so the far corner (100, 20) goes to (-20, 100). The result
  // covers 130 to 150 across and 150 to 250 down.
  EXPECT_NEAR(r.x, 130, 1e-3);  // 100 × 20 turned a quarter clockwise about its top-left corner
  EXPECT_NEAR(r.y, 150, 1e-3);
  EXPECT_NEAR(r.width, 20, 1e-3);
  EXPECT_NEAR(r.height, 100, 1e-3);
  GUIRecord::Click(Vector2(140, 200));
  EXPECT_EQ(clicks, 1);
  GUIRecord::Click(Vector2(200, 155));  // where it lay before turning
  EXPECT_EQ(clicks, 1);
}

TEST_F(GUITest, TooltipIsThatOfTheControlUnderThePointer) {
  std::string seen;
  Script([&] {
    GUI::Button(Rect(0, 0, 20, 20), engine::GUIContent("", "first"));
    GUI::Button(Rect(30, 0, 20, 20), engine::GUIContent("", "second"));
    // Read after both buttons of the same pass, so that either of them can have set it.
    seen = GUI::tooltip();
  });
  auto& source = engine::Input::source();
  const float h = static_cast<float>(engine::Screen::height());
  // GUI position (35, 5), within the second button's 30 to 50.
  source.SetMousePosition(Vector2(35, h - 5));
  Application::Step();
  EXPECT_EQ(seen, "second");
  source.SetMousePosition(Vector2(500, h - 500));
  Application::Step();
  EXPECT_EQ(seen, "");
}

TEST_F(GUITest, ScrollViewFitsItsContentsAndMovesThemByTheScrollPosition) {
  // The position goes into BeginScrollView and its answer is stored back on each pass, so the
  // value lives here and not in the view.
  Vector2 scroll(0, 30);
  int lines = 2;
  Script([&] {
    GUI::BeginGroup(Rect(10, 20, 600, 600));
    // Without expansion the view is as high as its contents, up to 100: two lines of 20 make 40.
    scroll = engine::GUILayout::BeginScrollView(
        scroll, {engine::GUILayout::MaxHeight(100), engine::GUILayout::ExpandHeight(false), engine::GUILayout::Width(200)});
    for (int i = 0; i < lines; ++i) engine::GUILayout::Label(std::to_string(i));
    engine::GUILayout::EndScrollView();
    engine::GUILayout::Label("after");
    GUI::EndGroup();
  });
  Application::Step();
  EXPECT_EQ(Last().OfKind(GUICallKind::ScrollView).at(0)->rect, Rect(10, 20, 200, 40)) << "two lines, under the maximum";
  // The second line starts at 20 + 20 and moves up by 30 to y = 10, above the view's top edge at
  // 20. It is recorded there all the same.
  EXPECT_EQ(Last().Find(GUICallKind::Label, "1")->rect, Rect(10, 20 + 20 - 30, 200, 20));
  // The next control starts where the view ends, 20 + 40 = 60, and takes the group's full width.
  EXPECT_EQ(Last().Find(GUICallKind::Label, "after")->rect, Rect(10, 60, 600, 20));

  lines = 8;  // 160 pixels in a view of at most 100: it scrolls up to 60
  Application::Step();
  EXPECT_EQ(Last().OfKind(GUICallKind::ScrollView).at(0)->rect, Rect(10, 20, 200, 100));
  auto& source = engine::Input::source();
  // The pointer has to be over the view for the wheel to be tested: GUI (50, 30) lies inside it.
  source.SetMousePosition(Vector2(50, engine::Screen::height() - 30.0f));
  source.ScrollMouse(Vector2(0, 1));  // away from the user: towards the top
  Application::Step();
  // One notch is worth 20 pixels: 30 - 20 = 10.
  EXPECT_EQ(scroll, Vector2(0, 10));
  source.ScrollMouse(Vector2(0, -3));
  Application::Step();
  // Three notches back would give 10 + 60 = 70, and the limit is 160 - 100 = 60.
  EXPECT_EQ(scroll, Vector2(0, 60)) << "no further than the contents reach";
}

TEST_F(GUITest, EventCurrentIsTheFramesMouseEventInTheGroupsSpace) {
  engine::EventType type{};
  Vector2 at;
  Script([&] {
    GUI::BeginGroup(Rect(100, 100, 50, 50));
    type = engine::Event::current()->type();
    at = engine::Event::current()->mousePosition();
    GUI::EndGroup();
  });
  auto& source = engine::Input::source();
  // GUI position (120, 130); less the group's corner (100, 100) that is the (20, 30) expected
  // below.
  source.SetMousePosition(Vector2(120, engine::Screen::height() - 130.0f));
  source.PressMouseButton(0);
  Application::Step();
  EXPECT_EQ(type, engine::EventType::MouseDown);
  EXPECT_EQ(at, Vector2(20, 30));
  // The button is still held, but a press is an event only in the frame it happens.
  Application::Step();
  EXPECT_EQ(type, engine::EventType::Repaint);
  EXPECT_EQ(engine::Event::current(), nullptr) << "no event outside a pass";
}

TEST_F(GUITest, AFailingOnGUIEndsItsOwnDrawingOnlyAndDrawingOutsideAPassThrows) {
  Script([] {
    GUI::BeginGroup(Rect(0, 0, 10, 10));
    GUI::Label(Rect(0, 0, 1, 1), "before");
    throw std::runtime_error("broken");
  }, "broken");
  Script([] { GUI::Label(Rect(0, 0, 1, 1), "next"); }, "next");
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 1) << "the exception only; the unclosed group is not reported again";
  // What was drawn before the exception stays in the record.
  EXPECT_NE(Last().Find(GUICallKind::Label, "before"), nullptr);
  EXPECT_EQ(Last().Find(GUICallKind::Label, "next")->rect, Rect(0, 0, 1, 1)) << "the next behaviour starts ungrouped";
  // The test body runs outside OnGUI, so no pass is open here.
  EXPECT_THROW(GUI::Label(Rect(0, 0, 1, 1), "x"), engine::ArgumentException);
}

TEST_F(GUITest, ASliderTakesThePointersPlaceBetweenItsEndsFromThePressToTheRelease) {
  struct Case {
    float left, right, middle;
  };
  // The second and third ends run downwards, as some benches' ranges do.
  const Case cases[] = {{0, 10, 5}, {0.6f, -0.2f, 0.2f}, {-0.01f, -0.026f, -0.018f}, {0, 1530, 765}};
  const Rect track(10, 60, 200, 20);
  // A pointer, so that the one script can be switched from case to case.
  const Case* range = &cases[0];
  float value = 0;
  Script([&] { value = GUI::HorizontalSlider(track, value, range->left, range->right); });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " to " + std::to_string(c.right));
    range = &c;
    value = 123;  // outside the range: untouched, the slider leaves it
    Application::Step();
    EXPECT_EQ(value, 123);

    // Pressed at the left end and let go in the centre, the slider gives the mean of its ends: for
    // 0.6 and -0.2 that is 0.2.
    GUIRecord::Drag(Vector2(track.x, track.center().y), track.center());
    EXPECT_NEAR(value, c.middle, 1e-6);
    EXPECT_EQ(Last().OfKind(GUICallKind::HorizontalSlider).at(0)->value, value) << "recorded with its answer";

    // Once pressed on the track the slider keeps following, even with the pointer 50 pixels past
    // its end.
    GUIRecord::Drag(track.center(), Vector2(track.xMax() + 50, track.center().y));
    EXPECT_EQ(value, c.right) << "dragged beyond its end it stops there";
    // The press is one pixel left of the track, so moving onto it afterwards does not take hold.
    GUIRecord::Drag(Vector2(track.x - 1, track.center().y), track.center());
    EXPECT_EQ(value, c.right) << "a press beside it moves nothing";
  }
}

TEST_F(GUITest, AToggleFlipsOnAClickAndASelectionGridSelectsTheClickedCell) {
  bool on = false;
  int selected = 0;
  Script([&] {
    // Both controls return the new state and keep none of it, so the result has to be stored and
    // passed in again.
    on = GUI::Toggle(Rect(10, 200, 100, 20), on, "texture A");
    selected = GUI::SelectionGrid(Rect(300, 0, 200, 90), selected, {"a", "b", "c", "d", "e"}, 2);
  });
  Application::Step();
  const auto* toggle = Last().Find(GUICallKind::Toggle, "texture A");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->style.name(), "toggle");
  EXPECT_FALSE(toggle->on);

  const Rect at = toggle->rect;  // the record is replaced by the next pass
  GUIRecord::Click(at);
  EXPECT_TRUE(on);
  EXPECT_TRUE(Last().Find(GUICallKind::Toggle, "texture A")->on);
  GUIRecord::Click(at);
  EXPECT_FALSE(on);

  // Two to a row, three rows: the cells share the rectangle evenly.
  ASSERT_EQ(Last().Count(GUICallKind::SelectionGrid), 5);
  // "c" has index 2, so with two columns it is row 1, column 0: x = 300, y = 30, and each cell is
  // 200 / 2 by 90 / 3.
  const Rect c = Last().Find(GUICallKind::SelectionGrid, "c")->rect;
  EXPECT_EQ(c, Rect(300, 30, 100, 30));
  EXPECT_EQ(Last().Find(GUICallKind::SelectionGrid, "e")->rect, Rect(300, 60, 100, 30));
  EXPECT_TRUE(Last().Find(GUICallKind::SelectionGrid, "a")->on);
  GUIRecord::Click(c);
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(Last().Find(GUICallKind::SelectionGrid, "c")->clicked);
  EXPECT_TRUE(Last().Find(GUICallKind::SelectionGrid, "c")->on);
  EXPECT_FALSE(Last().Find(GUICallKind::SelectionGrid, "a")->on);
  GUIRecord::Click(Vector2(450, 85));  // below "e", where no sixth cell is
  EXPECT_EQ(selected, 2);
}

TEST_F(GUITest, TextIsMeasuredByTheFixedMetric) {
  engine::GUIStyle style;
  struct Case {
    const char* text;
    int styleSize;
    bool withFont;
    Vector2 size;
  };
  // The size comes from the style if set, else from its font, else from the skin. The longest line
  // gives the width: "cdé" counts as three characters, 3 × 8 = 24, though é takes two bytes in
  // UTF-8. Empty text is still one line high.
  const Case cases[] = {
      {"100", 28, false, {42, 35}},  // 0.5 × 28 per character, 1.25 × 28 a line
      {"100", 0, false, {24, 20}},   // the skin's 16
      {"100", 0, true, {30, 25}},    // the font's 20
      {"100", 12, true, {18, 15}},   // the style's own size wins
      {"ab\ncdé", 16, false, {24, 40}},
      {"", 16, false, {0, 20}},
  };
  std::string error;
  engine::Font* described = engine::Font::FromDescription(R"({"fontSize": 20})", "hud", error);
  ASSERT_NE(described, nullptr) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    style.SetFontSize(c.styleSize);
    style.SetFont(c.withFont ? described : nullptr);
    EXPECT_EQ(style.CalcSize(c.text), c.size);
  }

  style.SetFont(nullptr);
  style.SetFontSize(16);  // ten characters are 80 wide
  EXPECT_EQ(style.CalcHeight("abcdefghij", 30), 20) << "without word wrap a line stays one";
  style.SetWordWrap(true);
  // The lines come from the total width: 80 / 30 rounds up to 3, times 20 is 60. Filling lines
  // with whole characters, three to each, would need four.
  EXPECT_EQ(style.CalcHeight("abcdefghij", 30), 60);
  // The first line is exactly 80 wide and still fits, and the line break adds a second: 2 × 20.
  EXPECT_EQ(style.CalcHeight("abcdefghij\nab", 80), 40);
}

}  // namespace gui_test
