/*
 * Plays an effect loaded from a resource through a whole life: flight, hit, fade-out, switch-off,
 * then a second flight of the same object that ends at its range. The order matters, since each
 * stage starts from the state that the one before it left, and reports_ collects both flights.
 */
#include "effects/EffectScene.h"
#include "effects/movers/EffectProjectileMover.h"
#include "effects/surface/MaterialOnHit.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/scene/Resources.h"

#include <string>
#include <vector>

namespace effects_test {

using effects::MaterialOnHit;
using effects::ProjectileEffectConfig;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

class EffectPrefabTest : public EffectTest {};

TEST_F(EffectPrefabTest, TheFireBoltFromItsFileFliesHitsMarksTheWallAndIsReused) {
  GameObject* wall = Box("Wall", Vector3(0, 0, 5), Vector3(4, 4, 1));
  auto* prefab = engine::Resources::Load<GameObject>("effects/FireBolt");
  ASSERT_NE(prefab, nullptr);
  GameObject* bolt = engine::Object::Instantiate(prefab);
  // Counted before the first frame, so this covers loading and instantiating, not the effect's
  // run.
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
  auto* config = bolt->GetComponent<ProjectileEffectConfig>();
  Listen(config);
  engine::Light* glow = bolt->transform()->Find("Glow")->gameObject()->GetComponent<engine::Light>();
  GameObject* trail = bolt->transform()->Find("Trail")->gameObject();
  GameObject* burst = bolt->transform()->Find("Burst")->gameObject();

  Application::Step();
  EXPECT_FALSE(burst->activeSelf());
  Run(0.3f);
  EXPECT_FLOAT_EQ(glow->intensity(), 2);
  EXPECT_TRUE(reports_.empty());
  Run(0.2f);
  EXPECT_EQ(reports_, (std::vector<std::string>{"Wall"}));
  EXPECT_NEAR(bolt->transform()->position().z, 4.3f, 1e-4f);
  // The wall is drawn once more with the burn mark; the burst faces back along the wall's normal.
  auto* scorch = wall->GetComponentInChildren<MaterialOnHit>();
  ASSERT_NE(scorch, nullptr);
  // The cube brings no material of its own to this list: the one entry is the mark's, and the list
  // is empty once the mark has gone.
  ASSERT_EQ(wall->GetComponent<engine::Renderer>()->sharedMaterials().size(), 1u);
  EXPECT_EQ(wall->GetComponent<engine::Renderer>()->sharedMaterials()[0], scorch->instanceMaterial());
  EXPECT_EQ(scorch->instanceMaterial()->renderQueue(), 3001);
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_NEAR(burst->transform()->forward().z, -1, 1e-4f);

  // The waits add up from here: the trail is gone by 0.3 s, the light is out by 0.6 s and the
  // whole bolt is off by 1.1 s.
  Run(0.3f);
  EXPECT_FALSE(trail->activeSelf());
  EXPECT_LT(glow->intensity(), 2);
  Run(0.3f);
  EXPECT_FLOAT_EQ(glow->intensity(), 0);
  Run(0.5f);
  EXPECT_FALSE(bolt->activeSelf());

  // Reused: prepared parts are back, and it flies on from where it stopped, until its range ends.
  bolt->transform()->SetPosition(Vector3(0, 0, 6));
  bolt->SetActive(true);
  // Checked before any frame: switching the bolt on must restore its parts at once.
  EXPECT_TRUE(trail->activeSelf());
  EXPECT_FALSE(burst->activeSelf());
  // Starting at 6 clears the wall, whose far side is at 5.5; 20 units of flight then end at 26.
  Run(2.2f);
  EXPECT_EQ(reports_, (std::vector<std::string>{"Wall", "empty"}));
  EXPECT_NEAR(bolt->transform()->position().z, 26, 1e-3f);
  // The mark's lifetime ends it and takes its material away.
  Run(1);
  EXPECT_EQ(wall->GetComponentInChildren<MaterialOnHit>(), nullptr);
  EXPECT_TRUE(wall->GetComponent<engine::Renderer>()->sharedMaterials().empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace effects_test
