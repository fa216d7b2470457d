#pragma once
// Every level scene records its number when it starts, for the continue loader. Level 1 also marks
// the game as started; level 2 and the new-game reset (which carries level 1's number) also clear
// collectible flags. One row of kVariants per configuration, written in the row's order.

#include "engine/core/Behaviour.h"

#include <array>

namespace progress {

class LevelNumberSetter : public engine::Behaviour {
  LANTERN_OBJECT(LevelNumberSetter, engine::Behaviour)

  static constexpr const char* kRecordedFormat = "{}: level {} recorded";
  static constexpr const char* kNewGameFormat = "{}: new game, collectibles cleared, level {} recorded";
  static constexpr const char* kNoVariantFormat = "{}: no level number variant for level {}{}; nothing recorded";

  struct Write {
    const char* key;
    int value;
  };
  struct Variant {
    int level;
    bool newGameReset;
    int count;
    std::array<Write, 7> writes;
  };
  static const std::array<Variant, 13> kVariants;

  // 1 to 12.
  int level = 1;
  // Level 1 only: clears every collectible flag instead of marking the game as started.
  bool newGameReset = false;

  // Null when the pair names no configuration.
  static const Variant* Find(int level, bool newGameReset);

  void Start() override;
};

}  // namespace progress
