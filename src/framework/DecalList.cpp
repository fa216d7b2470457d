/*
 * Keeps decals in order of age, oldest first, and fades the oldest as new ones arrive. Add appends
 * a decal at full opacity and calls FadeOldest, which lowers the alpha of the entries beyond
 * fadeStart and removes at most one from the front. The functions share one static State whose
 * fadeStart and fadeStep are derived, so Derive must follow a change to maximum or fadeCount.
 */
#include "framework/DecalList.h"

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/core/Statics.h"
#include "framework/FrameworkUtility.h"

#include <algorithm>

namespace framework {
namespace {

struct State {
  std::vector<engine::Ref<engine::GameObject>> decals;
  float maximum = DecalList::kDefaultMaximum;
  float fadeCount = DecalList::kDefaultFadeCount;
  float fadeStart = 0;
  float fadeStep = 0;
};

// A maximum of 100 and a fade count of 20 give a start of 80 and a step of 0.05. Raising the
// maximum to the fade count keeps the start from going negative.
void Derive(State& s) {
  if (s.maximum < s.fadeCount) s.maximum = s.fadeCount;
  s.fadeStart = s.maximum - s.fadeCount;
  s.fadeStep = 1.0f / s.fadeCount;
}

State Initial() {
  State s;
  Derive(s);
  return s;
}

State& S() {
  static State state = Initial();
  return state;
}

// The decal's material, its own copy; null for a decal without a renderer or material.
engine::Material* MaterialOf(engine::GameObject* decal) {
  auto* renderer = decal->GetComponent<engine::Renderer>();
  return renderer != nullptr ? renderer->material() : nullptr;
}

}  // namespace

// Empties the list as well as restoring the settings; the decals themselves are not destroyed
// here.
LANTERN_STATIC_RESET(DecalList) { S() = Initial(); }

void DecalList::Add(engine::GameObject* decal) {
  if (!engine::Object::IsAlive(decal)) return;
  auto& decals = S().decals;
  // A decal already listed is taken out first, so adding it again makes it the newest instead of a
  // duplicate.
  decals.erase(std::remove_if(decals.begin(), decals.end(), [decal](const auto& d) { return d.get() == decal; }),
               decals.end());
  if (engine::Material* m = MaterialOf(decal)) {
    engine::Color c = m->color();
    // Undoes any fading left from an earlier time on the list.
    c.a = 1;
    m->SetColor(c);
  }
  decals.push_back(decal);
  FadeOldest();
}

void DecalList::FadeOldest() {
  State& s = S();
  auto& decals = s.decals;
  // With a start of 80 and 83 decals this is 3, so entries 0, 1 and 2 lose one step.
  const float beyond = static_cast<float>(decals.size()) - s.fadeStart;
  for (size_t i = 0; static_cast<float>(i) < beyond; ++i) {
    if (!decals[i]) continue;
    if (engine::Material* m = MaterialOf(decals[i].get())) {
      engine::Color c = m->color();
      c.a -= s.fadeStep;
      m->SetColor(c);
    }
  }
  if (decals.empty()) return;
  engine::GameObject* oldest = decals.front().get();
  // A front decal that is already gone uses up this call's one removal.
  if (oldest == nullptr) {
    decals.erase(decals.begin());
    return;
  }
  engine::Material* m = MaterialOf(oldest);
  if (m != nullptr && m->color().a <= 0) {
    // The bare pointer in oldest still names the decal once its entry is erased.
    decals.erase(decals.begin());
    // Through the framework, so that a pool takes it back when there is one.
    FrameworkUtility::Destroy(oldest);
  }
}

float DecalList::Maximum() { return S().maximum; }

void DecalList::SetMaximum(float maximum) {
  S().maximum = maximum;
  Derive(S());
}

float DecalList::FadeCount() { return S().fadeCount; }

void DecalList::SetFadeCount(float fadeCount) {
  // Refused with an error and no change, whereas SetMaximum raises a value that is too low.
  if (fadeCount > S().maximum) {
    engine::Debug::LogError(kFadeCountError);
    return;
  }
  S().fadeCount = fadeCount;
  Derive(S());
}

float DecalList::FadeStart() { return S().fadeStart; }
float DecalList::FadeStep() { return S().fadeStep; }
const std::vector<engine::Ref<engine::GameObject>>& DecalList::Decals() { return S().decals; }

void DecalList::Report() {
  const auto& decals = S().decals;
  size_t opaque = 0;
  for (const auto& decal : decals) {
    // A decal gone or without a material has no opacity to read: it counts with the others.
    engine::Material* m = decal ? MaterialOf(decal.get()) : nullptr;
    // The exact comparison works because Add sets alpha to exactly 1.
    if (m != nullptr && m->color().a == 1.0f) ++opaque;
  }
  engine::Debug::Logf(kReportFormat, decals.size(), opaque, decals.size() - opaque);
}

}  // namespace framework
