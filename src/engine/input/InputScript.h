#pragma once
// Timed input for tests and the command line's `--input FILE`: one event a line, fed to an
// InputSource by the frame loop at the start of each frame.
//
//   # walk forward for a second, then jump      <- '#' starts a comment, anywhere on a line
//   0       down w                               <- at 0 s of unscaled time
//   1.0s    up w                                 <- an optional 's' after the seconds
//   @90     tap space                            <- at frame 90; down now, up one frame later
//   1.5     down left shift                      <- key names as Input.GetKey takes them,
//   1.6     up LeftShift                            or KeyCode names (Hash for the '#' key)
//   2       axis Horizontal 0.5                  <- an axis value set directly …
//   3       axis Horizontal off                  <- … until switched off; names may have spaces
//   2       mousemove 40 -10                     <- pointer moved by pixels (drives Mouse X/Y)
//   2.5     mouse 640 360                        <- pointer placed at pixels, origin bottom-left
//   2.5     mousedown 0                          <- also: mouseup 0, or down/up/tap mouse 0
//   3       scroll 1                             <- wheel; `scroll dx dy` for both directions
//   4       touch 0 began 100 200                <- finger, phase (began, moved, ended,
//   4.1     touch 0 moved 120 200                   canceled), pixels
//   4.15    touch 1 began 300 200 taps 2         <- a finger's tap count (Touch.tapCount, 1 unless given)
//   4.2     touch 0 ended 120 200
//   5       tilt 0 -1 0                          <- the accelerometer, in g
//
// A line is due when its time has come (seconds) or its frame has been reached (frames); due lines
// are fed in the order of the file. A bad line is reported by one error line with its line number
// and skipped; the others still run.

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript {
 public:
  // `origin` names the script in error lines (its file, usually).
  static InputScript Parse(std::string_view text, std::string_view origin = "input script");
  // An unreadable file is one error line and an empty script.
  static InputScript Load(const std::filesystem::path& path);

  // Feeds every line not yet fed whose stamp is at or before `unscaledTime` seconds or `frame`.
  // The frame loop calls it at the start of each frame, before Input::Update, with that frame's
  // unscaled time and number (Time::frameCount of the frame about to run).
  void ApplyDue(float unscaledTime, int frame, InputSource& source);

  bool finished() const { return next_ == steps_.size(); }
  size_t size() const { return steps_.size(); }

 private:
  enum class Action {
    KeyDown, KeyUp, KeyTap, Axis, AxisOff, MousePosition, MouseMove, Scroll, Touch, Tilt,
  };
  struct Step {
    bool by_frame = false;
    float seconds = 0;
    int frame = 0;
    Action action = Action::KeyDown;
    KeyCode key = KeyCode::None;
    std::string axis;
    Vector3 vector;  // position, movement, scroll, tilt; x is the axis value
    int finger = 0;
    int taps = 1;
    InputEvent::Kind touch = InputEvent::Kind::TouchBegan;
    bool fed = false;
  };

  static Step ParseLine(std::string_view line);  // throws std::invalid_argument with the reason
  static void Feed(const Step& step, InputSource& source);

  std::vector<Step> steps_;
  size_t next_ = 0;  // every step before this one has been fed
};

}  // namespace engine
