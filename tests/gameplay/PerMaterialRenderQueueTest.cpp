/*
 * Checks that PerMaterialRenderQueue writes its list of queues, entry by entry, to a renderer's
 * own materials while the shared materials keep theirs.
 */
#include "gameplay/world/PerMaterialRenderQueue.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

#include <vector>

namespace per_material_render_queue_test {

class PerMaterialRenderQueueTest : public lantern_test::EngineTest {};

TEST_F(PerMaterialRenderQueueTest, EachEntrySetsItsOwnMaterialOnlyAndLeavesTheSharedOnesAlone) {
  struct Case {
    std::vector<int> queues;
    std::vector<int> expected;
  };
  // Fewer queues than materials leave the rest at 2000, a fourth queue has no material to go to,
  // and an empty list changes nothing.
  const Case cases[] = {
      {{3000}, {3000, 2000, 2000}},
      {{2450, 3100, 3200, 4000}, {2450, 3100, 3200}},
      {{}, {2000, 2000, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queues.size());
    std::vector<engine::Material*> shared;
    for (int i = 0; i < 3; ++i) {
      shared.push_back(new engine::Material());
      shared.back()->SetRenderQueue(2000);
    }
    auto* window = engine::GameObject::Create("Window");
    // Inactive until the queues are assigned, so that the component has them when it wakes.
    window->SetActive(false);
    auto* renderer = window->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(shared);
    window->AddComponent<gameplay::PerMaterialRenderQueue>()->RenderQueues = c.queues;
    window->SetActive(true);
    engine::Application::Step();
    // These are separate from the shared ones, so a queue written to the wrong set fails one of
    // the two checks.
    const std::vector<engine::Material*> own = renderer->materials();
    ASSERT_EQ(own.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(own[i]->renderQueue(), c.expected[i]) << i;
      EXPECT_EQ(shared[i]->renderQueue(), 2000) << i;
    }
    engine::GameObject::DestroyImmediate(window);
  }
}

}  // namespace per_material_render_queue_test
