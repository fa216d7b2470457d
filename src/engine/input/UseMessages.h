#pragma once
// The messages by which the player uses and acts on what they aim at. The game's interaction
// raycaster sends them; components of every layer answer them (a pickup's Take, a bench's Freeze,
// a puzzle's Enter), so the names stand here, beside the pointer messages, below all of them.

namespace engine {

struct UseMessages {
  static constexpr const char* kUse = "Use";
  // Each interaction tag's own action: A items, C, D passages, E inspect-only objects, F, H doors.
  static constexpr const char* kActionA = "ActionA";
  static constexpr const char* kActionC = "ActionC";
  static constexpr const char* kActionD = "ActionD";
  static constexpr const char* kActionE = "ActionE";
  static constexpr const char* kActionF = "ActionF";
  static constexpr const char* kActionH = "ActionH";
};

}  // namespace engine
