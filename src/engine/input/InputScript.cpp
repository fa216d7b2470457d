/*
 * Turns script text into a list of timed steps and hands them to an InputSource as they fall due.
 * Parse cuts the text into lines and has each one that holds more than a comment read into a step;
 * a line that fails throws its reason, which Parse logs before going on. ApplyDue is then called
 * once per frame and marks what it has fed, so a step reaches the source once.
 */
#include "engine/input/InputScript.h"

#include "engine/classlib/File.h"
#include "engine/core/Debug.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

// The pieces are views into `line`, whose text must outlive them. Runs of white space separate
// like a single one, and a carriage return counts as white space, so files with CRLF line ends
// need no special care.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Joins the tokens from `from` up to but not including `to`. Names with spaces come back with
// single spaces, however many the script had.
std::string Joined(const std::vector<std::string_view>& tokens, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += tokens[i];
  }
  return out;
}

// Throws the exception type that Parse catches, so a failure costs one line and not the whole
// script.
[[noreturn]] void Fail(const std::string& reason) { throw std::invalid_argument(reason); }

// The whole token must be used up, so '1.5x' fails. from_chars ignores the locale but accepts
// 'inf' and 'nan', which the finite test turns away.
float Number(std::string_view text) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    Fail("'" + Debug::Excerpt(text) + "' is not a number");
  return v;
}

// Reading stops at a decimal point, so '1.5' is refused; a number too large for int is refused
// too.
int Integer(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) Fail("'" + Debug::Excerpt(text) + "' is not a whole number");
  return v;
}

// Input's own key names are tried before the KeyCode names. None is refused, since there is no
// such key to press.
KeyCode Key(const std::string& name) {
  if (auto key = KeyCodeFromKeyName(name)) return *key;
  if (auto key = KeyCodeFromName(name); key && *key != KeyCode::None) return *key;
  Fail("unknown key '" + Debug::Excerpt(name) + "'");
}

// The count leaves out the time and the event word, hence the 2: '2.5 mouse 640 360' has four
// tokens and two values.
void ExpectArguments(const std::vector<std::string_view>& t, size_t count) {
  if (t.size() != count + 2)
    Fail("'" + Debug::Excerpt(t[1]) + "' takes " + std::to_string(count) + " value" + (count == 1 ? "" : "s"));
}

}  // namespace

// Returns a complete step or throws. Fields the event does not use keep their defaults.
InputScript::Step InputScript::ParseLine(std::string_view line) {
  std::vector<std::string_view> t = Tokens(line);
  if (t.size() < 2) Fail("a time and an event are needed");
  Step step;
  std::string_view stamp = t[0];
  if (stamp.front() == '@') {
    step.by_frame = true;
    // A lone '@' leaves an empty text, which Integer refuses.
    step.frame = Integer(stamp.substr(1));
    if (step.frame < 0) Fail("a negative frame");
  } else {
    // Tokens are never empty, so back() is valid; a lone 's' becomes empty here and fails in
    // Number.
    if (stamp.back() == 's') stamp.remove_suffix(1);
    step.seconds = Number(stamp);
    if (step.seconds < 0) Fail("a negative time");
  }

  std::string_view command = t[1];
  if (command == "down" || command == "up" || command == "tap") {
    if (t.size() < 3) Fail("a key name is needed");
    step.action = command == "down" ? Action::KeyDown : command == "up" ? Action::KeyUp : Action::KeyTap;
    // Everything after the event word belongs to the key name, so 'left shift' needs no quotes.
    step.key = Key(Joined(t, 2, t.size()));
  } else if (command == "mousedown" || command == "mouseup") {
    ExpectArguments(t, 1);
    int button = Integer(t[2]);
    if (button < 0 || button > 6) Fail("mouse buttons are 0 to 6");
    step.action = command == "mousedown" ? Action::KeyDown : Action::KeyUp;
    step.key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
  } else if (command == "axis") {
    if (t.size() < 4) Fail("an axis name and a value are needed");
    // The last token is the value and those before it are the name: 'axis Mouse X 0.5' sets 'Mouse
    // X' to 0.5. Whether such an axis exists is not checked here.
    step.axis = Joined(t, 2, t.size() - 1);
    if (t.back() == "off") {
      step.action = Action::AxisOff;
    } else {
      step.action = Action::Axis;
      step.vector.x = Number(t.back());
    }
  } else if (command == "mouse" || command == "mousemove") {
    ExpectArguments(t, 2);
    step.action = command == "mouse" ? Action::MousePosition : Action::MouseMove;
    step.vector = Vector3(Number(t[2]), Number(t[3]), 0);
  } else if (command == "scroll") {
    if (t.size() != 3 && t.size() != 4) Fail("'scroll' takes 1 or 2 values");
    step.action = Action::Scroll;
    // A single value is the vertical wheel, so it goes into y.
    step.vector = t.size() == 3 ? Vector3(0, Number(t[2]), 0) : Vector3(Number(t[2]), Number(t[3]), 0);
  } else if (command == "touch") {
    // A finger that goes down may say how many taps it makes: `touch 0 began 100 200 taps 2`.
    bool taps = t.size() == 8 && t[6] == "taps";
    // The form with taps has exactly eight tokens; any other must have six. A position is
    // therefore required even for 'canceled', although Feed does not pass it on.
    if (!taps) ExpectArguments(t, 4);
    step.action = Action::Touch;
    step.finger = Integer(t[2]);
    std::string_view phase = t[3];
    if (phase == "began")
      step.touch = InputEvent::Kind::TouchBegan;
    else if (phase == "moved")
      step.touch = InputEvent::Kind::TouchMoved;
    else if (phase == "ended")
      step.touch = InputEvent::Kind::TouchEnded;
    else if (phase == "canceled")
      step.touch = InputEvent::Kind::TouchCanceled;
    else
      Fail("unknown touch phase '" + Debug::Excerpt(phase) + "'");
    step.vector = Vector3(Number(t[4]), Number(t[5]), 0);
    if (taps) {
      if (step.touch != InputEvent::Kind::TouchBegan) Fail("'taps' goes with 'began' only");
      step.taps = Integer(t[7]);
      if (step.taps < 1) Fail("a touch makes at least 1 tap");
    }
  } else if (command == "tilt") {
    ExpectArguments(t, 3);
    step.action = Action::Tilt;
    step.vector = Vector3(Number(t[2]), Number(t[3]), Number(t[4]));
  } else {
    Fail("unknown event '" + Debug::Excerpt(command) + "'");
  }
  return step;
}

// Blank and comment lines are counted too, so the logged number matches the line in the file. A
// last line without a line break is taken whole.
InputScript InputScript::Parse(std::string_view text, std::string_view origin) {
  InputScript script;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // The comment is cut off before the tokens are read, which is why the '#' key must be written
    // as Hash.
    std::string_view content = line.substr(0, line.find('#'));
    if (Tokens(content).empty()) continue;
    try {
      script.steps_.push_back(ParseLine(content));
    } catch (const std::invalid_argument& e) {
      // Affects the logged text alone; the tokens were already free of the carriage return.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Debug::LogErrorf("{}:{}: {}; line skipped: {}", origin, number, e.what(), Debug::Excerpt(line));
    }
  }
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
  std::string text, error;
  if (!File::TryReadData(path, text, error)) {
    Debug::LogErrorf("input script {} cannot be read: {}", path.string(), error);
    return {};
  }
  return Parse(text, path.string());
}

// Events in the plane use the first two components; tilt passes all three.
void InputScript::Feed(const Step& step, InputSource& source) {
  Vector2 v(step.vector.x, step.vector.y);
  switch (step.action) {
    case Action::KeyDown: source.PressKey(step.key); break;
    case Action::KeyUp: source.ReleaseKey(step.key); break;
    // The source lets a key change once per frame, so the release lands in the next frame.
    case Action::KeyTap:
      source.PressKey(step.key);
      source.ReleaseKey(step.key);
      break;
    case Action::Axis: source.SetAxisOverride(step.axis, step.vector.x); break;
    case Action::AxisOff: source.ClearAxisOverride(step.axis); break;
    case Action::MousePosition: source.SetMousePosition(v); break;
    case Action::MouseMove: source.MoveMouse(v); break;
    case Action::Scroll: source.ScrollMouse(v); break;
    case Action::Touch:
      switch (step.touch) {
        case InputEvent::Kind::TouchBegan: source.BeginTouch(step.finger, v, step.taps); break;
        case InputEvent::Kind::TouchMoved: source.MoveTouch(step.finger, v); break;
        case InputEvent::Kind::TouchEnded: source.EndTouch(step.finger, v); break;
        // Canceled is the one phase left that ParseLine can set.
        default: source.CancelTouch(step.finger); break;
      }
      break;
    case Action::Tilt: source.SetAcceleration(step.vector); break;
  }
}

// Lines need not be sorted by time, so the scan goes on past steps that are not due. With a first
// line at 5 s and a second at 1 s, the second is fed at 1 s while next_ stays 0; at 5 s the first
// follows and next_ moves to 2. A step whose exact time or frame was passed over is fed at the
// next call.
void InputScript::ApplyDue(float unscaledTime, int frame, InputSource& source) {
  for (size_t i = next_; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    if (step.fed) continue;
    if (step.by_frame ? step.frame > frame : step.seconds > unscaledTime) continue;
    Feed(step, source);
    step.fed = true;
  }
  while (next_ < steps_.size() && steps_[next_].fed) ++next_;
}

}  // namespace engine
