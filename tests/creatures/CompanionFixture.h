#pragma once
// The world of the passive creature and the companions: the roaming creatures' world, with the
// family's prefabs copied from the resources folder, roaming creatures on a layer of their own
// that the companions scan, and the companions on another that roaming creatures scan.

#include "RoamingFixture.h"
#include "creatures/FollowerCreatureAI.h"
#include "creatures/PassiveCreatureAI.h"
#include "creatures/RangedCreatureAI.h"
#include "engine/input/Input.h"

namespace creatures_test {

class CompanionTest : public RoamingTest {
 protected:
  using Follower = creatures::FollowerCreatureAI;
  using Ranged = creatures::RangedCreatureAI;
  using Passive = creatures::PassiveCreatureAI;
  static constexpr int kCompanionLayer = 10;
  static constexpr int kCreatureLayer = 11;  // the ranged prefab's creature mask
  static constexpr engine::KeyCode kFollowKey = engine::KeyCode::F;  // the prefabs' keys
  static constexpr engine::KeyCode kStayKey = engine::KeyCode::G;

  // A copy of the family prefab at `at`, facing +z; `set` runs before its start.
  template <class T>
  T* SpawnFrom(const char* prefab, const engine::Vector3& at, const std::function<void(T&)>& set = {}) {
    auto* asset = engine::Resources::Load<engine::GameObject>(prefab);
    EXPECT_NE(asset, nullptr) << prefab;
    auto* go = engine::Object::Instantiate(asset, at, engine::Quaternion::identity());
    auto* creature = go->GetComponent<T>();
    if (set) set(*creature);
    engine::Application::Step();
    return creature;
  }
  Follower* SpawnFollower(const engine::Vector3& at, const std::function<void(Follower&)>& set = {}) {
    Follower* f = SpawnFrom<Follower>("creatures/FollowerCreature", at, set);
    f->gameObject()->SetLayer(kCompanionLayer);
    return f;
  }
  Ranged* SpawnRanged(const engine::Vector3& at, const std::function<void(Ranged&)>& set = {}) {
    Ranged* r = SpawnFrom<Ranged>("creatures/RangedCreature", at, set);
    r->gameObject()->SetLayer(kCompanionLayer);
    return r;
  }
  Passive* SpawnPassive(const engine::Vector3& at, const std::function<void(Passive&)>& set = {}) {
    return SpawnFrom<Passive>("creatures/PassiveCreature", at, set);
  }
  // A roaming creature that scans the companions' layer and stands on the layer they scan.
  Creature* SpawnHostile(const engine::Vector3& at, const std::function<void(Creature&)>& set = {}) {
    Creature* c = Spawn(at, [&](Creature& k) {
      k.masks.creatureMask = 1 << kCompanionLayer;
      if (set) set(k);
    });
    c->gameObject()->SetLayer(kCreatureLayer);
    return c;
  }

  // The key goes down in one frame and up in the next.
  static void Tap(engine::KeyCode key) {
    engine::Input::source().PressKey(key);
    engine::Application::Step();
    engine::Input::source().ReleaseKey(key);
    engine::Application::Step();
  }
  // Both keys go down in the same frame.
  static void TapBoth(engine::KeyCode a, engine::KeyCode b) {
    engine::Input::source().PressKey(a);
    engine::Input::source().PressKey(b);
    engine::Application::Step();
    engine::Input::source().ReleaseKey(a);
    engine::Input::source().ReleaseKey(b);
    engine::Application::Step();
  }

  template <class T>
  static bool PlaysClip(const T* c, const char* clip) {
    return c->model->template GetComponent<engine::Animation>()->IsPlaying(clip);
  }
  template <class T>
  static bool SoundsClip(const T* c, const char* sound) {
    auto* s = c->template GetComponent<engine::AudioSource>();
    return s->isPlaying() && s->clip() != nullptr && s->clip()->name() == sound;
  }
};

}  // namespace creatures_test
