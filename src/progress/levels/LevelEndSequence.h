#pragma once
// Ends a stretch of play: when it starts it may clear collectible flags and look up the player and
// a second tagged object, then fades out, waits, destroys two objects and loads a fixed scene with
// the synchronous load. A scene triggers it by activating its object. The game's 27 configurations
// are the rows of kVariants; `variant` picks one.
//
// When a tagged object is missing the sequence reports it and still loads its scene (removing what
// it did find), so a level never ends on a screen that stays black; the flags that come after the
// search are not cleared then.

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progress/saved/GameTags.h"

#include <array>
#include <cstdint>

namespace progress {

class LevelEndSequence : public engine::Behaviour {
  LANTERN_OBJECT(LevelEndSequence, engine::Behaviour)

  static constexpr const char* kPlayerTag = GameTags::kPlayer;
  // Used only by these sequences: the second object removed before the load.
  static constexpr const char* kSecondTag = "RemovedAtLevelEnd";
  static constexpr const char* kNoVariantFormat = "{}: no level end variant {}; nothing happens";
  static constexpr const char* kMissingTaggedFormat = "{}: no object tagged '{}' to remove; {} loads all the same";

  struct Variant {
    int number;
    uint8_t clearedBefore;  // bit n-1 for collectible flag n, cleared before the tag search
    uint8_t clearedAfter;   // after it (all of them in variants without a search)
    bool tagSearch;
    int hidden;             // 0, 1 (hideFirst) or 2 (hideFirst, then hideSecond)
    bool fade;
    float firstWait;        // seconds before the fade starts
    float wait;             // seconds from the fade to the removals and the load
    bool destroys;
    const char* scene;
  };
  static const std::array<Variant, 27> kVariants;
  static const Variant* Find(int number);

  // 1 to 27.
  int variant = 1;
  // Set at start to the player in the tag-search variants.
  engine::Ref<engine::GameObject> destroyFirst;
  // Set at start to the object with the second tag in the tag-search variants.
  engine::Ref<engine::GameObject> destroySecond;
  engine::Ref<engine::GameObject> hideFirst;
  engine::Ref<engine::GameObject> hideSecond;

  void Start() override;

 private:
  static void ClearFlags(uint8_t flags);
  engine::Coroutine Sequence(const Variant& row);
};

}  // namespace progress
