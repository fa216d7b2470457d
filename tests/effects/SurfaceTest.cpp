/*
 * Attaches impact effects, texture sheets and render queue components to a wall of one material,
 * then reads the renderer's material list or the material's values to see what they did. SetUp
 * builds the wall and an impact prefab. Hit() casts a ray at the wall, and AttachImpactEffect or
 * EffectSpawnHelper turns that hit into a copy of the prefab whose MaterialOnHit appends its own
 * material instance to the renderer. The prefab must be configured before it is attached, because
 * the tests look at the copies. Steps of the frame clock then drive lifetimes, fades and tiles.
 */
#include "effects/EffectScene.h"
#include "effects/faders/MaterialFaders.h"
#include "effects/surface/EffectSpawnHelper.h"
#include "effects/surface/MaterialOnHit.h"
#include "effects/surface/RenderQueueSetter.h"
#include "effects/surface/TextureSheetAnimator.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace effects_test {

using namespace effects;
using engine::Application;
using engine::GameObject;
using engine::Material;
using engine::Vector2;
using engine::Vector3;

// A wall drawn with one material, and an impact prefab that marks what it hits.
class SurfaceTest : public EffectTest {
 protected:
  // The base SetUp runs first, and the wall stands at z = 5 so that the ray from the origin along
  // forward meets it. Lifetime and burn material are set on the prefab, which passes them on to
  // its copies.
  void SetUp() override {
    EffectTest::SetUp();
    wall_ = Box("Wall", Vector3(0, 0, 5));
    renderer_ = wall_->GetComponent<engine::Renderer>();
    stone_ = new Material();
    stone_->SetName("Stone");
    renderer_->SetSharedMaterial(stone_);
    impact_ = Prefab("Scorch");
    auto* mark = impact_->AddComponent<MaterialOnHit>();
    mark->lifetime = 2;
    burn_ = new Material();
    burn_->SetName("Burn");
    mark->effectMaterial = burn_;
  }

  // Casts afresh on each call and drops Raycast's result, so a test that moves the wall out of the
  // way gets a hit that names no surface.
  engine::RaycastHit Hit() const {
    engine::RaycastHit hit;
    engine::Physics::Raycast(Vector3::zero(), Vector3::forward(), hit);
    return hit;
  }

  GameObject* wall_ = nullptr;
  engine::Renderer* renderer_ = nullptr;
  Material* stone_ = nullptr;
  // The source material for impacts. The renderer receives instances of it, so tests compare
  // against instanceMaterial() and not this pointer.
  Material* burn_ = nullptr;
  GameObject* impact_ = nullptr;
};

TEST_F(SurfaceTest, EachImpactAddsItsOwnMaterialAndTakesOnlyThatAway) {
  GameObject* first = AttachImpactEffect(Hit(), impact_);
  GameObject* second = AttachImpactEffect(Hit(), impact_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), wall_->transform());
  // A snapshot of the list, so it has to be read again after the first mark is destroyed.
  std::vector<Material*> materials = renderer_->sharedMaterials();
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(materials[0], stone_);
  Material* first_instance = first->GetComponent<MaterialOnHit>()->instanceMaterial();
  EXPECT_EQ(materials[1], first_instance);
  EXPECT_NE(materials[2], burn_);

  // Removing the earlier of two marks shows that the instance is taken out by identity: the later
  // one moves from index 2 to index 1 and the stone stays at 0.
  GameObject::DestroyImmediate(first);
  materials = renderer_->sharedMaterials();
  EXPECT_EQ(materials, (std::vector<Material*>{stone_, second->GetComponent<MaterialOnHit>()->instanceMaterial()}));
  // Its lifetime ends the other one.
  Run(2.1f);
  EXPECT_EQ(renderer_->sharedMaterials(), (std::vector<Material*>{stone_}));
}

TEST_F(SurfaceTest, AnImpactOutlivingItsSurfaceGoesQuietly) {
  GameObject* mark = AttachImpactEffect(Hit(), impact_);
  mark->transform()->SetParent(nullptr);
  // Only the renderer component goes, and the mark has already left the wall, so the mark's own
  // removal has to cope with a renderer that no longer exists.
  GameObject::DestroyImmediate(renderer_);
  GameObject::DestroyImmediate(mark);
  EXPECT_EQ(log.ErrorCount(), 0);
  // Nothing to draw on: nothing is placed.
  EXPECT_EQ(AttachImpactEffect(Hit(), impact_), nullptr);
}

TEST_F(SurfaceTest, TheImpactHandsItsInstanceToItsFadersAndItsSheet) {
  auto* fader = impact_->AddComponent<MaterialFloatFader>();
  fader->fadeInTime = 1;
  impact_->AddComponent<TextureSheetAnimator>();
  GameObject* mark = AttachImpactEffect(Hit(), impact_);
  Material* instance = mark->GetComponent<MaterialOnHit>()->instanceMaterial();
  EXPECT_EQ(mark->GetComponent<MaterialFloatFader>()->material(), instance);
  // Read before a frame has run: the sheet sets its scale while the impact is being attached. A
  // quarter each way means four columns and four rows.
  EXPECT_EQ(instance->GetTextureScale(TextureSheetAnimator::kMainTexture), Vector2(0.25f, 0.25f));
  Run(0.5f);
  // Half of a one-second fade gives about 0.5, and 0.4 leaves room for frame rounding. The stone
  // below stays at 0 because the fader writes to the instance alone.
  EXPECT_GT(instance->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 0.4f);
  EXPECT_NE(instance->GetTextureOffset(TextureSheetAnimator::kMainTexture), Vector2(0.75f, 1));
  EXPECT_EQ(stone_->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 0);
}

TEST_F(SurfaceTest, ASheetWithoutLoopShowsEachTileOnceThenStops) {
  // Frames a hair longer than the 0.05 s interval of a 20-frames-a-second sheet: each wait is one
  // frame, whatever the clock's rounding.
  Application::SetFrameDelta(0.0501f);
  auto* sheet = wall_->AddComponent<TextureSheetAnimator>();
  sheet->loop = false;
  Application::Step();
  Material* drawn = renderer_->material();
  // The first step shows the top-left tile.
  EXPECT_EQ(sheet->framesShown(), 1);
  EXPECT_EQ(drawn->GetTextureOffset(TextureSheetAnimator::kMainTexture), Vector2(0, 0.75f));
  // Fifteen more steps in 0.75 s.
  Application::StepFrames(14);
  EXPECT_EQ(sheet->framesShown(), 15);
  Application::Step();
  EXPECT_EQ(sheet->framesShown(), 16);
  EXPECT_EQ(drawn->GetTextureOffset(TextureSheetAnimator::kMainTexture), Vector2(0.75f, 1));
  // With sixteen tiles shown the sheet stays on its last one, so further frames leave the count
  // alone.
  Application::StepFrames(20);
  EXPECT_EQ(sheet->framesShown(), 16);

  // Every re-enable starts it over.
  wall_->SetActive(false);
  wall_->SetActive(true);
  // The count restarts and runs one ahead of the first run: four frames give five tiles here,
  // where the first run had one tile after one frame.
  Application::StepFrames(4);
  EXPECT_EQ(sheet->framesShown(), 5);
}

TEST_F(SurfaceTest, TileOffsetsWalkTheSheetRowByRowAndBackwardsPastZero) {
  auto* sheet = wall_->AddComponent<TextureSheetAnimator>();
  struct Case {
    int frame;
    Vector2 offset;
  };
  // The column is frame % 4 and the row is frame / 4, with offset (column * 0.25, 1 - row * 0.25).
  // Frame 7 is column 3, row 1: (0.75, 0.75). Below zero C++ division truncates towards zero, so
  // -5 gives column -1, row -1: (-0.25, 1.25).
  for (const Case& c : {Case{4, {0, 0.75f}}, Case{7, {0.75f, 0.75f}}, Case{15, {0.75f, 0.25f}}, Case{0, {0, 1}},
                        Case{-1, {-0.25f, 1}}, Case{-5, {-0.25f, 1.25f}}}) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(sheet->TileOffset(c.frame), c.offset);
  }
}

TEST_F(SurfaceTest, SpawnHelperQueuesCycleAndMarkTheHitObject) {
  auto* helper = wall_->AddComponent<EffectSpawnHelper>();
  helper->decalPrefab = impact_;
  EffectCollisionInfo info{Hit()};
  helper->renderQueue = 3999;
  std::vector<int> queues;
  for (int i = 0; i < 4; ++i) {
    helper->SpawnAt(info);
    queues.push_back(helper->renderQueue);
  }
  // Each spawn uses the current queue and then advances it. The third spawn takes 4001, after
  // which the counter returns to 3001 instead of reaching 4002.
  EXPECT_EQ(queues, (std::vector<int>{4000, 4001, 3001, 3002}));
  const std::vector<Material*> materials = renderer_->sharedMaterials();
  // The stone and four marks; no frame has run, so no mark has reached the end of its lifetime.
  ASSERT_EQ(materials.size(), 5u);
  EXPECT_EQ(materials[1]->renderQueue(), 3999);
  EXPECT_EQ(materials[3]->renderQueue(), 4001);

  // An empty report places nothing.
  helper->SpawnAt({});
  EXPECT_EQ(helper->renderQueue, 3002);
}

TEST_F(SurfaceTest, RenderQueueSettersShiftASharedMaterialOnceFromItsOwnQueue) {
  stone_->SetRenderQueue(3000);
  GameObject* twin = Box("Twin", Vector3(3, 0, 5));
  twin->GetComponent<engine::Renderer>()->SetSharedMaterial(stone_);
  wall_->AddComponent<RenderQueueSetter>();
  Application::Step();
  EXPECT_EQ(stone_->renderQueue(), 3001);
  auto* second = twin->AddComponent<RenderQueueSetter>();
  second->queueOffset = 2;
  Application::Step();
  // The second setter counts from the material's own 3000, not from the shifted 3001, so an offset
  // of 2 gives 3002 and not 3003.
  EXPECT_EQ(stone_->renderQueue(), 3002);
  // Removed, a setter gives the material back to its shader's queue.
  GameObject::DestroyImmediate(second);
  EXPECT_EQ(stone_->renderQueue(), engine::Shader::kGeometryQueue);
}

}  // namespace effects_test
