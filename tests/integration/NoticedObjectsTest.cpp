#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "lantern/NoticedObjects.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace noticed_objects_test {

using engine::GameObject;
using engine::SphereCollider;
using lantern_app::NoticedObjects;

class NoticedObjectsTest : public lantern_test::EngineTest {
 protected:
  static SphereCollider* Make(const char* name) { return GameObject::Create(name)->AddComponent<SphereCollider>(); }

  // The names offered, taking those of `take`.
  static std::vector<std::string> Offer(NoticedObjects<SphereCollider>& noticed, const std::vector<SphereCollider*>& take = {}) {
    std::vector<std::string> offered;
    noticed.TakeFindable([&](SphereCollider* s) {
      offered.push_back(s->name());
      return std::find(take.begin(), take.end(), s) != take.end();
    });
    return offered;
  }
};

// The account's stand-in for a search each frame: it must offer what the search would find, in its
// order, whether the objects were there before it or came after.
TEST_F(NoticedObjectsTest, OffersWhatASearchWouldFindUntilTakenAndAgainOncePutBack) {
  Make("a");
  GameObject::CreateAsset("prefab")->AddComponent<SphereCollider>();
  NoticedObjects<SphereCollider> noticed;
  SphereCollider* hidden = Make("hidden");
  hidden->gameObject()->SetActive(false);
  SphereCollider* b = Make("b");
  SphereCollider* c = Make("c");

  std::vector<std::string> found;
  for (const SphereCollider* s : engine::Object::FindObjectsOfType<SphereCollider>()) found.push_back(s->name());
  EXPECT_EQ(Offer(noticed), found);
  EXPECT_EQ(Offer(noticed, {b}), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Offer(noticed), (std::vector<std::string>{"a", "c"}));

  hidden->gameObject()->SetActive(true);
  engine::Object::DestroyImmediate(c->gameObject());
  noticed.Put(b);
  EXPECT_EQ(Offer(noticed), (std::vector<std::string>{"a", "hidden", "b"}));
}

}  // namespace noticed_objects_test
