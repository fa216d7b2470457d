/*
 * Loads one scene file and reads its settings back through the components. The file's three root
 * objects hold, in this order, a particle emitter, a reflection probe, and a character motor with
 * an audio source, and the checks pick them by index.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/scene/SceneLoader.h"
#include "engine/standard/CharacterMotor.h"
#include "TestData.h"

#include <vector>

namespace stand_in_components_test {

using engine::GameObject;
using engine::Vector3;

// The platform components that only hold state: what a scene file sets is what the scripts read.
class StandInComponentsTest : public engine_test_data::AssetsTest {};

TEST_F(StandInComponentsTest, SettingsComeFromASceneFile) {
  std::vector<GameObject*> roots;
  ASSERT_TRUE(engine::SceneLoader::Load(engine_test_data::DataFile("scenes/stand_ins.json"), &roots));
  // Looks at lines of every level, before the values are read, so a complaint from the loader
  // fails the test even if the values happen to match.
  EXPECT_EQ(log.lines().size(), 0u) << "every field is known";
  // Asserted and not just expected, because the indexes 0 to 2 are used below.
  ASSERT_EQ(roots.size(), 3u);

  auto* emitter = roots[0]->GetComponent<engine::ParticleEmitter>();
  ASSERT_NE(emitter, nullptr);
  EXPECT_FALSE(emitter->emit());
  EXPECT_FLOAT_EQ(emitter->minSize(), 0.5f);
  EXPECT_FLOAT_EQ(emitter->maxSize(), 1.5f);
  EXPECT_FLOAT_EQ(emitter->minEnergy(), 1);
  EXPECT_FLOAT_EQ(emitter->maxEnergy(), 2);
  EXPECT_FLOAT_EQ(emitter->minEmission(), 10);
  EXPECT_FLOAT_EQ(emitter->maxEmission(), 20);
  EXPECT_EQ(emitter->worldVelocity(), Vector3(0, 1, 0));
  EXPECT_EQ(emitter->localVelocity(), Vector3(0, 0, 2));
  EXPECT_EQ(emitter->rndVelocity(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(emitter->angularVelocity(), 45);
  EXPECT_FLOAT_EQ(emitter->rndAngularVelocity(), 90);

  auto* probe = roots[1]->GetComponent<engine::ReflectionProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->transform()->position(), Vector3(3, -2, 1));
  probe->RenderProbe();
  probe->RenderProbe();
  // Two requests in a row count as two; they are not merged into one.
  EXPECT_EQ(probe->renderRequests(), 2);

  auto* motor = roots[2]->GetComponent<engine::CharacterMotor>();
  ASSERT_NE(motor, nullptr);
  EXPECT_FLOAT_EQ(motor->maxForwardSpeed, 6);
  EXPECT_FLOAT_EQ(motor->maxSidewaysSpeed, 5);
  EXPECT_FLOAT_EQ(motor->maxBackwardsSpeed, 4);
  // No frame is stepped and no input is given here, so the motor must be jumping straight after
  // the load.
  EXPECT_TRUE(motor->IsJumping());
  EXPECT_FLOAT_EQ(roots[2]->GetComponent<engine::AudioSource>()->dopplerLevel(), 0);
}

}  // namespace stand_in_components_test
