#pragma once
// What the drawing aids drew: the lines of Gizmos and of Debug.DrawLine / DrawRay. Nothing is
// drawn headless; each call is kept for the frame in which it was made, so tests read the lines.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

enum class LineSource { Gizmo, Debug };

struct DrawnLine {
  LineSource source = LineSource::Debug;
  Vector3 start;
  Vector3 end;
  Color color;
  float duration = 0;  // seconds the line would stay on screen; 0 for one frame
};

class LineRecord {
 public:
  // The lines drawn in the current frame (the one running, or the last one stepped), in drawing
  // order; a new frame starts with none.
  static const std::vector<DrawnLine>& Lines();
  static void Add(const DrawnLine& line);
};

}  // namespace engine
