/*
 * Checks when particle effects count as finished, by stepping the application through short
 * timelines. One test follows ParticleSystem::IsAlive for a parent and its child, the other the
 * animator that destroys its object once its emitter falls silent. The times are chosen just
 * before and just after each expected end, so a change to one wait shifts all the checks after it.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace particle_clock_test {

using engine::Application;
using engine::GameObject;
using engine::ParticleSystem;

using ParticleClockTest = lantern_test::EngineTest;

// Steps are counted at 60 a second, and the added half rounds to the nearest frame: 1.2 s is 72
// frames even if the float product falls a little short.
void StepSeconds(float seconds) { Application::StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

// The first system emits for 1 s and its particles live 0.5 s, so it is done at 1.5 s: still alive
// at 1.2 s, gone at 1.7 s.
TEST_F(ParticleClockTest, ASystemStaysAliveUntilItsLastParticlesHaveLived) {
  auto* root = GameObject::Create("Effect");
  auto* once = root->AddComponent<ParticleSystem>();
  once->SetLoop(false);
  once->SetDuration(1);
  once->SetStartLifetime(0.5f);
  once->Play();
  auto* child = GameObject::Create("Smoke");
  child->transform()->SetParent(root->transform());
  auto* looping = child->AddComponent<ParticleSystem>();
  looping->SetDuration(1);
  looping->SetStartLifetime(2);

  StepSeconds(1.2f);
  EXPECT_FALSE(once->isPlaying()) << "a system that does not loop ends with its duration";
  EXPECT_TRUE(once->IsAlive(false)) << "its last particles still live";
  StepSeconds(0.5f);
  EXPECT_FALSE(once->IsAlive(false));
  // Without an argument IsAlive also asks the systems below the object; false asks this one alone.
  EXPECT_TRUE(once->IsAlive()) << "the looping child keeps the effect alive";

  // Switched off looping, the child ends with its current cycle (at 2 s) and lives 2 s more.
  looping->SetLoop(false);
  EXPECT_TRUE(looping->isPlaying());
  // This reaches 2.1 s, just past the end of the child's cycle. The last particles go at about 4
  // s, between the checks at 3.9 s and 4.2 s.
  StepSeconds(0.4f);
  EXPECT_FALSE(looping->isPlaying());
  StepSeconds(1.8f);
  EXPECT_TRUE(once->IsAlive());
  StepSeconds(0.3f);
  EXPECT_FALSE(once->IsAlive());

  auto* idle = GameObject::Create("Idle");
  auto* never = idle->AddComponent<ParticleSystem>();
  // It had begun to play when it was added to an active object, so stopping it at once still
  // leaves particles to wait for.
  never->Stop();
  EXPECT_TRUE(never->IsAlive()) << "stopped now, its particles live on";
  auto* unplayed = GameObject::Create("Unplayed");
  // Switched off before the component is added, so that playing on awake never happens.
  unplayed->SetActive(false);
  auto* quiet = unplayed->AddComponent<ParticleSystem>();
  EXPECT_FALSE(quiet->IsAlive()) << "never played";
}

TEST_F(ParticleClockTest, AnAutodestructAnimatorRemovesItsObjectOnceTheEmitterHasEmittedAndNothingLives) {
  auto* go = GameObject::Create("Burst");
  auto* emitter = go->AddComponent<engine::ParticleEmitter>();
  emitter->SetMaxEnergy(0.5f);
  go->AddComponent<engine::ParticleAnimator>()->SetAutodestruct(true);
  // The reference turns false once the object is destroyed, so it can be tested after that, unlike
  // `go`.
  engine::Ref<GameObject> burst = go;
  Application::Step();
  EXPECT_TRUE(emitter->emitted());
  EXPECT_GT(emitter->particleCount(), 0);
  StepSeconds(1);
  ASSERT_TRUE(burst) << "still emitting";
  // Particles live for up to 0.5 s, so the object must still be there after 0.4 s and be gone
  // after 0.6 s.
  emitter->SetEmit(false);
  StepSeconds(0.4f);
  EXPECT_TRUE(burst);
  StepSeconds(0.2f);
  EXPECT_FALSE(burst);

  // An emitter that never emitted keeps its object.
  auto* silent = GameObject::Create("Silent");
  // Kept inactive while it is set up, so that the emitter gets no frame in which it could emit
  // before it is switched off.
  silent->SetActive(false);
  silent->AddComponent<engine::ParticleEmitter>()->SetEmit(false);
  silent->AddComponent<engine::ParticleAnimator>()->SetAutodestruct(true);
  silent->SetActive(true);
  engine::Ref<GameObject> kept = silent;
  StepSeconds(1);
  EXPECT_TRUE(kept);
}

}  // namespace particle_clock_test
