/*
 * Turns a level number and a reset switch into preference writes, carried out once when the
 * component starts. Start asks Find for the matching row of the constant table and stores that
 * row's key and value pairs in order. A pair without a row logs an error and writes nothing.
 */
#include "progress/levels/LevelNumberSetter.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/LevelFlowKeys.h"

#include <fmt/core.h>

namespace progress {
namespace {

using K = LevelFlowKeys;
constexpr const char* kLevel = K::kLevelNumberKey;
// Counts from 1 like the flags: C(1) is element 0. Nothing here checks the range, so keep n within
// 1 to 6.
constexpr const char* C(int n) { return K::kCollectibleFlagKeys[n - 1]; }

}  // namespace

const std::array<LevelNumberSetter::Variant, 13> LevelNumberSetter::kVariants = {{
    {1, false, 2, {{{K::kGameStartedKey, 1}, {kLevel, 1}}}},
    {1, true, 7, {{{C(1), 0}, {C(2), 0}, {C(3), 0}, {C(4), 0}, {C(5), 0}, {C(6), 0}, {kLevel, 1}}}},
    {2, false, 3, {{{kLevel, 2}, {C(1), 0}, {C(2), 0}}}},
    {3, false, 1, {{{kLevel, 3}}}},
    {4, false, 1, {{{kLevel, 4}}}},
    {5, false, 1, {{{kLevel, 5}}}},
    {6, false, 1, {{{kLevel, 6}}}},
    {7, false, 1, {{{kLevel, 7}}}},
    {8, false, 1, {{{kLevel, 8}}}},
    {9, false, 1, {{{kLevel, 9}}}},
    {10, false, 1, {{{kLevel, 10}}}},
    {11, false, 1, {{{kLevel, 11}}}},
    {12, false, 1, {{{kLevel, 12}}}},
}};

const LevelNumberSetter::Variant* LevelNumberSetter::Find(int level, bool newGameReset) {
  for (const Variant& v : kVariants)
    if (v.level == level && v.newGameReset == newGameReset) return &v;
  return nullptr;
}

void LevelNumberSetter::Start() {
  const Variant* variant = Find(level, newGameReset);
  if (variant == nullptr) {
    engine::Debug::LogError(fmt::format(kNoVariantFormat, ToString(), level, newGameReset ? " with the new-game reset" : ""));
    return;
  }
  // Bounded by count, because the slots past it hold null keys: the level 2 row fills 3 of its 7.
  for (int i = 0; i < variant->count; ++i) engine::PlayerPrefs::SetInt(variant->writes[i].key, variant->writes[i].value);
  engine::Debug::Log(newGameReset ? fmt::format(kNewGameFormat, ToString(), level)
                                  : fmt::format(kRecordedFormat, ToString(), level));
}

LANTERN_REGISTER(LevelNumberSetter) {
  LANTERN_FIELD(level);
  LANTERN_FIELD(newGameReset);
}

}  // namespace progress
