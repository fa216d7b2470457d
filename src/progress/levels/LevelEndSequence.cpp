/*
 * Ends a level as one row of a table describes: which collectible flags to reset, which objects to
 * hide or destroy, whether to fade, how long to wait and which scene to load. Start finds the row
 * by `variant`, resets flags and, for some rows, looks up the objects to destroy by tag. The
 * Sequence coroutine then carries out the timed part, so a new ending of this kind needs just a
 * row.
 */
#include "progress/levels/LevelEndSequence.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

#include <utility>

namespace progress {
namespace {

// Packs one or two collectible numbers into a mask, number n at bit n - 1: Flags(3, 4) is 4 + 8 =
// 12 and Flags(5) is 16. Numbers must stay within 1 to 8 to fit the byte; b = 0 means no second
// flag.
constexpr uint8_t Flags(int a, int b = 0) {
  return static_cast<uint8_t>((1u << (a - 1)) | (b > 0 ? 1u << (b - 1) : 0u));
}
constexpr uint8_t kNone = 0;
constexpr const char* kMenu = FlowScenes::kMainMenu;
constexpr const char* kA = FlowScenes::kSceneA;

}  // namespace

// number, cleared before, cleared after, tag search, hidden, fade, first wait, wait, destroys, scene
const std::array<LevelEndSequence::Variant, 27> LevelEndSequence::kVariants = {{
    {1, kNone, kNone, false, 0, true, 0, 1, false, kMenu},
    {2, kNone, kNone, false, 0, true, 0, 1, false, FlowScenes::kLevels[0]},
    {3, kNone, kNone, false, 2, true, 0, 1, false, FlowScenes::kSceneE},
    {4, kNone, kNone, false, 0, true, 1, 1, false, FlowScenes::kSceneF},
    {5, kNone, Flags(3, 4), false, 0, true, 0, 2, false, kMenu},
    {6, kNone, kNone, false, 0, true, 0, 1.5f, false, FlowScenes::kSceneC},
    {7, kNone, Flags(1, 2), true, 0, true, 0, 3, true, kA},
    {8, kNone, Flags(3, 4), true, 0, true, 0, 2, true, kA},
    {9, kNone, kNone, true, 0, true, 0, 2, true, kA},
    {10, Flags(5), kNone, true, 0, true, 0, 2.5f, true, kA},
    {11, Flags(6), kNone, true, 0, true, 0, 2.5f, true, kA},
    {12, kNone, kNone, true, 0, true, 0, 2.5f, true, FlowScenes::kSceneB},
    {13, kNone, kNone, true, 0, true, 0, 2.5f, true, kA},
    {14, kNone, kNone, false, 0, true, 0, 1.5f, true, FlowScenes::kSceneC},
    {15, kNone, Flags(1, 2), false, 0, true, 0, 3, true, kMenu},
    {16, kNone, Flags(3, 4), false, 0, true, 0, 2, true, kMenu},
    {17, kNone, kNone, false, 0, true, 0, 2, true, kMenu},
    {18, kNone, Flags(5), false, 0, true, 0, 2, true, kMenu},
    {19, kNone, Flags(6), false, 0, true, 0, 2, true, kMenu},
    {20, kNone, kNone, false, 1, true, 0, 2, true, FlowScenes::kScenesD[0]},
    {21, kNone, kNone, false, 0, false, 0, 2, true, FlowScenes::kScenesD[1]},
    {22, kNone, kNone, false, 0, true, 0, 2, true, FlowScenes::kScenesD[2]},
    {23, kNone, kNone, false, 0, true, 0, 2, true, FlowScenes::kScenesD[3]},
    {24, kNone, kNone, false, 0, false, 0, 2, true, FlowScenes::kScenesD[4]},
    {25, kNone, kNone, false, 0, false, 0, 2, true, FlowScenes::kScenesD[5]},
    {26, kNone, kNone, false, 0, false, 0, 2, true, FlowScenes::kScenesD[6]},
    {27, kNone, kNone, false, 0, true, 0, 2, true, FlowScenes::kLevels[1]},
}};

// Matches the row's own number, not its position, and gives null for a number without a row, such
// as 0 or 28.
const LevelEndSequence::Variant* LevelEndSequence::Find(int number) {
  for (const Variant& v : kVariants)
    if (v.number == number) return &v;
  return nullptr;
}

// Undoes the packing of Flags: a mask of 12 writes 0 for collectibles 3 and 4 and leaves the
// others untouched.
void LevelEndSequence::ClearFlags(uint8_t flags) {
  for (int n = 1; n <= LevelFlowKeys::kCollectibleCount; ++n)
    if (flags & (1u << (n - 1))) engine::PlayerPrefs::SetInt(LevelFlowKeys::CollectibleFlagKey(n), 0);
}

void LevelEndSequence::Start() {
  const Variant* row = Find(variant);
  if (row == nullptr) {
    engine::Debug::LogError(fmt::format(kNoVariantFormat, ToString(), variant));
    return;
  }
  // These flags are reset whatever the tag search finds, unlike `clearedAfter` below.
  ClearFlags(row->clearedBefore);
  bool found = true;
  if (row->tagSearch) {
    // The search replaces whatever the scene assigned to these two fields; rows without a search
    // use the assigned objects.
    destroyFirst = engine::GameObject::FindWithTag(kPlayerTag);
    destroySecond = engine::GameObject::FindWithTag(kSecondTag);
    for (auto [object, tag] : {std::pair{destroyFirst.get(), kPlayerTag}, std::pair{destroySecond.get(), kSecondTag}})
      if (object == nullptr) {
        engine::Debug::LogError(fmt::format(kMissingTaggedFormat, ToString(), tag, row->scene));
        found = false;
      }
  }
  // A failed search keeps these flags: variant 7 resets 1 and 2 only if both tagged objects exist.
  // The sequence runs either way, so the level still ends.
  if (found) ClearFlags(row->clearedAfter);
  // The coroutine holds the row by reference across its waits. That works because the row lives in
  // the static table; a local copy passed here would be gone by the first resume.
  StartCoroutine(Sequence(*row));
}

engine::Coroutine LevelEndSequence::Sequence(const Variant& row) {
  // `hidden` is a count: 1 hides the first object, 2 hides both.
  if (row.hidden >= 1) hideFirst->SetActive(false);
  if (row.hidden >= 2) hideSecond->SetActive(false);
  // This wait delays the fade itself. Variant 4 fades at 1 s and loads at 2 s, while variant 5
  // fades at once and also loads at 2 s.
  if (row.firstWait > 0) co_await engine::WaitForSeconds(row.firstWait);
  if (row.fade) SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  // Applies to rows without a fade too, so variant 21 still stays 2 seconds.
  co_await engine::WaitForSeconds(row.wait);
  if (row.destroys) {
    if (row.tagSearch) {
      // What the search did not find has been reported already.
      engine::Object::Destroy(destroyFirst.get());
      engine::Object::Destroy(destroySecond.get());
    } else {
      engine::Object::Destroy(destroyFirst.operator->());
      engine::Object::Destroy(destroySecond.operator->());
    }
  }
  SceneFlow::Load(*this, row.scene);
}

LANTERN_REGISTER(LevelEndSequence) {
  LANTERN_FIELD(variant);
  LANTERN_FIELD(destroyFirst);
  LANTERN_FIELD(destroySecond);
  LANTERN_FIELD(hideFirst);
  LANTERN_FIELD(hideSecond);
}

}  // namespace progress
