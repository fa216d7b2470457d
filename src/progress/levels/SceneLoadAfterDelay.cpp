/*
 * Waits, optionally fades, and loads the scene named in a table row. Start finds the row for
 * variant and hands it to the WaitAndLoad coroutine, whose order of fade and load depends on the
 * row's then value. FadeOut is a separate entry that looks the row up again and starts the same
 * kind of fade if the row allows it; it neither waits nor loads.
 */
#include "progress/levels/SceneLoadAfterDelay.h"

#include "engine/core/Debug.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

namespace progress {

using Then = SceneLoadAfterDelay::Then;

// number, first wait, then, scene, fade handler
const std::array<SceneLoadAfterDelay::Variant, 16> SceneLoadAfterDelay::kVariants = {{
    {1, 8, Then::FadeWaitLoad, FlowScenes::kMainMenu, false},
    {2, 1, Then::LoadThenFade, FlowScenes::kMainMenu, false},
    {3, 15, Then::LoadThenFade, FlowScenes::kMainMenu, false},
    {4, 1, Then::Load, FlowScenes::kLevels[2], false},
    {5, 1, Then::Load, FlowScenes::kLevels[3], false},
    {6, 1, Then::Load, FlowScenes::kLevels[4], false},
    {7, 1, Then::Load, FlowScenes::kLevels[5], false},
    {8, 1, Then::Load, FlowScenes::kLevels[6], false},
    {9, 1, Then::Load, FlowScenes::kLevels[7], false},
    {10, 1, Then::Load, FlowScenes::kLevels[8], false},
    {11, 1, Then::Load, FlowScenes::kLevels[9], false},
    {12, 1, Then::Load, FlowScenes::kLevels[10], false},
    {13, 1, Then::Load, FlowScenes::kLevels[11], false},
    {14, 1, Then::Load, FlowScenes::kScenesG[0], false},
    {15, 1, Then::Load, FlowScenes::kScenesG[1], false},
    {16, 1, Then::Load, FlowScenes::kScenesG[2], true},
}};

const SceneLoadAfterDelay::Variant* SceneLoadAfterDelay::Find(int number) {
  for (const Variant& v : kVariants)
    if (v.number == number) return &v;
  return nullptr;
}

void SceneLoadAfterDelay::Start() {
  const Variant* row = Find(variant);
  if (row == nullptr) {
    engine::Debug::LogError(fmt::format(kNoVariantFormat, ToString(), variant));
    return;
  }
  // The coroutine keeps a reference to the row across its waits, which holds because the row lives
  // in the static table.
  StartCoroutine(WaitAndLoad(*row));
}

engine::Coroutine SceneLoadAfterDelay::WaitAndLoad(const Variant& row) {
  co_await engine::WaitForSeconds(row.firstWait);
  // Variant 1 waits 8 seconds, starts the fade, waits 1 more and asks for the load after about 9.
  if (row.then == Then::FadeWaitLoad) {
    SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
    co_await engine::WaitForSeconds(kFadeWaitSeconds);
  }
  auto load = SceneFlow::LoadAsync(*this, row.scene);
  // Placed after the request and before the await, so that the fade runs while the scene loads.
  if (row.then == Then::LoadThenFade) SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  co_await load;
}

void SceneLoadAfterDelay::FadeOut() {
  const Variant* row = Find(variant);
  if (row == nullptr || !row->fadeHandler) {
    engine::Debug::LogWarning(fmt::format(kNoFadeHandlerFormat, ToString(), variant));
    return;
  }
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
}

LANTERN_REGISTER(SceneLoadAfterDelay) {
  LANTERN_FIELD(variant);
  LANTERN_CALLABLE(FadeOut);
}

}  // namespace progress
