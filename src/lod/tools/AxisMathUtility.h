#pragma once
// Small vector helpers that sit with the mesh tools: axis masks (bit 1 x, 2 y, 4 z) and the
// dominant or a perpendicular axis of a vector, snapping to a grid, length units, a colour read
// from text and a point-in-view test. Single precision throughout.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace lod {

class AxisMathUtility {
 public:
  // What survives of a colour text before it is split at commas and read as numbers.
  static constexpr const char* kColourCharacters = "0123456789.,-+";
  // The colour of a text with fewer than four numbers.
  static constexpr engine::Color kFallbackColour{1, 0, 1, 1};
  // A mask component counts from this size on; so does a direction component of SelectByAxis.
  static constexpr float kAxisThreshold = 0.0001f;

  // Codes 1 and 8 name x, 2 and 22 y, 4 and 50 z; any other code names no axis and leaves the
  // vector as it is.
  static engine::Vector3 RemoveAxis(int code, const engine::Vector3& v);
  static engine::Vector3 KeepAxis(int code, const engine::Vector3& v);
  // To metres for units 0 to 4 (metre, centimetre, millimetre, inch, foot), 1.09361 for 5, 5 for
  // 6, and 1 for any other number.
  static float UnitFactor(int unit);
  // The first four numbers of the text, kept to kColourCharacters and split at commas, as red,
  // green, blue and alpha, read in the invariant form whatever the culture; kFallbackColour for
  // fewer. A part that is no number throws FormatException.
  static engine::Color ColorFromText(std::string_view text);
  // 1 for each component whose size is above the smallest normal float.
  static engine::Vector3 AxisMaskVector(float x, float y, float z);
  static int AxisMask(float x, float y, float z);
  // 1 or 2 for a strictly largest x or y; 4 otherwise, ties included.
  static int DominantAxis(float x, float y, float z);
  // The axis left when two are set; for one, the other axis of the pair least along the
  // transform's forward direction (the earlier on a tie); 0 for none or all three.
  static int PerpendicularAxis(const engine::Transform& transform, float x, float y, float z);
  // a, b or c by the first of the direction's components that is not about zero.
  static float SelectByAxis(float a, float b, float c, const engine::Vector3& direction);
  // Halves go to the even multiple.
  static float RoundToMultiple(float value, float step);
  static float CeilToMultiple(float value, float step);
  static float FloorToMultiple(float value, float step);
  static engine::Vector3 SnapVector(const engine::Vector3& v, float step);
  static engine::Vector3 FloorVector(const engine::Vector3& v, float step);
  // Only the components whose mask component is at least kAxisThreshold in size.
  static engine::Vector3 SnapVectorMasked(const engine::Vector3& v, const engine::Vector3& mask, float step);
  static engine::Vector3 CeilVectorMasked(const engine::Vector3& v, const engine::Vector3& mask, float step);
  static engine::Vector3 FloorVectorMasked(const engine::Vector3& v, const engine::Vector3& mask, float step);
  // -1 for a negative component, else 1.
  static engine::Vector3 SignVector(float x, float y, float z);
  static float ComponentSum(const engine::Vector3& v);
  // A destroyed entry equals a missing object.
  static bool ContainsObject(const std::vector<engine::Object*>& list, const engine::Object* object);
  static bool IsPointInView(const engine::Camera& camera, const engine::Vector3& point);
};

}  // namespace lod
