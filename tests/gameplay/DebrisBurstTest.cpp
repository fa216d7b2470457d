/*
 * Activates a crate of two pieces that was built inactive, which sets off the burst, then steps
 * simulated time to check how the pieces fly, when they vanish and when the root follows them. The
 * fixture holds the root twice: as a raw pointer to drive it, and as an engine reference to ask
 * whether it still exists. The last test leaves the crate aside and checks the kick component on a
 * single part.
 */
#include "gameplay/world/DebrisBurst.h"
#include "gameplay/world/RigidbodyKick.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

namespace debris_burst_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay::DebrisBurst;
using gameplay_test::Box;
using gameplay_test::Floating;

class DebrisBurstTest : public lantern_test::EngineTest {
 protected:
  // A broken crate of two floating pieces on either side of its centre, still inactive.
  DebrisBurst* Crate(float lifetime) {
    root = GameObject::Create("Broken Crate");
    // Inactive until the test says so, which leaves time to set the lifetime and the sounds before
    // activation starts the burst.
    root->SetActive(false);
    for (float x : {-0.6f, 0.6f}) {
      GameObject* piece = Box("Piece", {x, 0, 0}, {1, 1, 1});
      Floating(piece);
      piece->transform()->SetParent(root->transform());
      pieces.push_back(piece);
    }
    // The reference turns false once the object is destroyed; the raw pointer would dangle and
    // tell nothing.
    rootRef = root;
    auto* burst = root->AddComponent<DebrisBurst>();
    burst->PieceLifetime = lifetime;
    return burst;
  }
  GameObject* root = nullptr;
  engine::Ref<GameObject> rootRef;
  std::vector<engine::Ref<GameObject>> pieces;
};

TEST_F(DebrisBurstTest, APooledBurstBlowsApartAgainFromItsFirstArrangement) {
  // A lifetime of 100 s keeps expiry out of this test.
  Crate(100);
  root->SetActive(true);
  Application::StepFrames(10);
  EXPECT_LT(pieces[0]->transform()->localPosition().x, -0.6f);
  EXPECT_GT(pieces[1]->transform()->localPosition().x, 0.6f);

  // Back from the pool: both pieces start where they were and fly apart at the same speed again.
  root->SetActive(false);
  root->SetActive(true);
  // No step lies between activation and this check, so the arrangement has to be restored during
  // activation itself.
  EXPECT_EQ(pieces[0]->transform()->localPosition(), Vector3(-0.6f, 0, 0));
  EXPECT_EQ(pieces[1]->transform()->localPosition(), Vector3(0.6f, 0, 0));
  Application::StepFrames(10);
  EXPECT_LT(pieces[0]->transform()->localPosition().x, -0.6f);
  EXPECT_GT(pieces[1]->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f);
}

TEST_F(DebrisBurstTest, PiecesGoWithinTheirShareOfTheLifetimeAndSilentDebrisAtItsEnd) {
  Crate(2);
  root->SetActive(true);
  Application::StepSeconds(0.95f);
  for (const auto& piece : pieces) EXPECT_TRUE(piece);
  Application::StepSeconds(1.0f);  // 1.95 s: past 95 % of the lifetime
  for (const auto& piece : pieces) EXPECT_FALSE(piece);
  EXPECT_TRUE(rootRef);
  // 0.95 + 1.0 + 0.1 = 2.05 s: the root outlives its pieces at 1.95 s and is gone just past the
  // lifetime of 2 s.
  Application::StepSeconds(0.1f);
  EXPECT_FALSE(rootRef);
}

TEST_F(DebrisBurstTest, DebrisWithASoundWaitsForIt) {
  DebrisBurst* burst = Crate(1);
  root->AddComponent<engine::AudioSource>();
  burst->BurstSounds = {gameplay_test::Clip("Crash", 1.5f)};
  root->SetActive(true);
  Application::StepSeconds(1.1f);
  EXPECT_TRUE(burst->Expired);
  EXPECT_TRUE(rootRef);
  // 1.5 ÷ 0.8 = 1.875 s, and 1.1 + 1.0 = 2.1 s have passed by now.
  Application::StepSeconds(1.0f);  // the sound lasts at most 1.5 s ÷ 0.8
  EXPECT_FALSE(rootRef);
}

TEST_F(DebrisBurstTest, AKickGivesOneImpulseAndASpin) {
  GameObject* part = Box("Part", {0, 0, 0}, {1, 1, 1});
  part->SetActive(false);
  engine::Rigidbody* body = Floating(part);
  part->AddComponent<gameplay::RigidbodyKick>();
  part->SetActive(true);
  Application::StepFrames(3);
  // Still 5 after three frames: an impulse repeated on later frames would have added to it.
  EXPECT_NEAR(body->velocity().y, 5.0f, 1e-3f);
  EXPECT_GT(body->angularVelocity().magnitude(), 0.0f);
}

}  // namespace debris_burst_test
