#pragma once
// The number and angle helpers of the LOD tools (members of LodToolExtensions). Angles are in
// degrees unless a name says radians; headings run clockwise from the y axis.

#include <string>

namespace lod {

class LodNumberTools {
 public:
  // The class library's default text of the number.
  static std::string NumberText(float value);
  // Into [0, 360). A value that a step of 360 cannot move (not finite, or too large) comes back as
  // it is rather than looping for ever.
  static float WrapAngle360(float angle);
  // A counter-clockwise angle from the x axis, in radians, as a heading.
  static float RadiansToHeading(float radians);
  static float DegreesToHeading(float angle);
  static float AbsDifference(float a, float b);
  // Where the angle lies on the arc of at most 180 degrees between the two ends, from 0 at the end
  // of the smaller adjusted value to 1; -1 outside the arc or when the ends meet.
  static float ArcFraction(float angle, float from, float to);
  // Rounded to that many decimal places, halves to the even neighbour.
  static float RoundTo(float value, int decimals);
};

}  // namespace lod
