#pragma once
// Tags the game's scripts test objects against.

namespace progress {

struct GameTags {
  static constexpr const char* kPlayer = "Player";
};

}  // namespace progress
