#include "engine/core/LineRecord.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
  int frame = -1;
  std::vector<DrawnLine> lines;
};
State& S() {
  static State s;
  return s;
}

// Lines belong to the frame they were drawn in; the first look from a later frame drops them.
// Keeping this lazy spares the frame a tick of its own.
std::vector<DrawnLine>& CurrentFrame() {
  State& s = S();
  if (s.frame != Time::frameCount()) {
    s.lines.clear();
    s.frame = Time::frameCount();
  }
  return s.lines;
}

}  // namespace

const std::vector<DrawnLine>& LineRecord::Lines() { return CurrentFrame(); }
void LineRecord::Add(const DrawnLine& line) { CurrentFrame().push_back(line); }

LANTERN_STATIC_RESET(LineRecord) { S() = State{}; }

}  // namespace engine
