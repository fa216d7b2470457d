#pragma once
// The preferences keys of the level flow: the level reached, the started and first-run marks, the
// variant choice, the quality setting and the six collectible flags. All are plain integers; the
// flags hold 1 when set and are tested for equality with 1, as SaveFlags does.

#include <array>
#include <string_view>

namespace progress {

struct LevelFlowKeys {
  static constexpr int kLevelCount = 12;
  static constexpr int kCollectibleCount = 6;

  // 1 to 12: the level scene most recently started.
  static constexpr const char* kLevelNumberKey = "LevelNumber";
  // 1 once level 1 has been started.
  static constexpr const char* kGameStartedKey = "GameStarted";
  // 1 once the first-run set-up has been completed.
  static constexpr const char* kFirstRunDoneKey = "FirstRunDone";
  // 1 or 2: which of two alternative scene objects the menus show.
  static constexpr const char* kVariantChoiceKey = "VariantChoice";
  // 1 (best) to 4 (lowest); the charge list reads it too.
  static constexpr const char* kQualityKey = "QualitySetting";

  static constexpr std::array<const char*, kCollectibleCount> kCollectibleFlagKeys = {
      "Collectible1", "Collectible2", "Collectible3", "Collectible4", "Collectible5", "Collectible6"};

  // Flag n counts from 1; an n outside 1 to 6 has no key (empty view).
  static constexpr std::string_view CollectibleFlagKey(int n) {
    return n >= 1 && n <= kCollectibleCount ? kCollectibleFlagKeys[n - 1] : std::string_view{};
  }
};

}  // namespace progress
