/*
 * Checks that an object whose position, size or speed takes it past the edge of the physics world
 * drops out of it with a single error line, while everything else goes on, and that it takes part
 * again once brought back. Build fills a world with a floor, crates, a falling ball and one object
 * read from JSON. The tests then step the application, read the log and look down with rays
 * through SeenAt. Each case resets the engine's statics and the log before it calls Build, because
 * the expected error lists are exact.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>

namespace lantern_test {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

class WorldExtentTest : public PhysicsTest {
 protected:
  // A floor with a level's worth of crates (enough that the bounds tree is rebuilt whole once the
  // file is in), a ball falling onto it, and `object`, built from a file as a level would be.
  GameObject* Build(const std::string& object) {
    // The floor's top lies at y = 0: the crates and the ball are expected to rest with their
    // centres at 0.5.
    Floor();
    // The crates run from x = -15 to -1 and from z = -15 to -7, so they stay clear of the ball at
    // (5, 3, 5) and of the column over the origin that SeenAt probes.
    for (int i = 0; i < 40; ++i) Box({-15.0f + static_cast<float>(i % 8) * 2, 0.5f, -15.0f + static_cast<float>(i / 8) * 2}, {1, 1, 1});
    auto* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({5, 3, 5});
    ball->AddComponent<engine::SphereCollider>();
    ball_ = ball->AddComponent<engine::Rigidbody>();
    // `object` must be one JSON object named "Far", since both SeenAt and Left rely on that name.
    std::vector<GameObject*> roots =
        engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({"objects": [)" + object + "]}"), "far.json");
    // Null when the file gave no root object, which the caller has to check before using it.
    return roots.empty() ? nullptr : roots.front();
  }

  // Formats the engine's own message template, so the comparison covers the object's name, the
  // component's name and the extent exactly.
  static std::string Left(const char* part) {
    return fmt::format(engine::PhysicsWorld::kLeftWorldError, "Far", part, Physics::kWorldExtent);
  }

  // What the rest of the world sees: whether a ray down onto `at` from above meets the far object.
  static bool SeenAt(const Vector3& at) {
    // Takes all hits along 40 units, from 20 above the point to 20 below it, so that a crate or
    // the floor in between can't hide the object. At y = -3e38 the added 20 is lost to float
    // rounding and the ray starts at the point itself.
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3(0, 20, 0), Vector3::down(), 40))
      if (hit.collider()->name() == "Far") return true;
    return false;
  }

  // Set anew by each Build, so it points to the ball of the current case.
  engine::Rigidbody* ball_ = nullptr;
};

struct FarCase {
  const char* what;
  const char* object;  // the far object as its file gives it
  // A body that also has a collider is reported by its collider; "Rigidbody" is expected just
  // where there is no collider.
  const char* part;    // the component the error line names
  // Has to undo whatever put the object out, so a size or scale is mended as well as the position.
  void (*bring_back)(GameObject* far);
};

// Three units above the floor on the origin's column, where the later ray looks and where a body
// has room to fall.
void ToTheMiddle(GameObject* far) { far->transform()->SetPosition({0, 3, 0}); }

// Straight from the files the game reads (a saved position is another): every one of them once
// aborted the program inside Bullet's trees.
const FarCase kFarCases[] = {
    {"a box far along z", R"({"name": "Far", "position": [0, 0, 3e38], "components": [{"type": "BoxCollider"}]})",
     "BoxCollider", ToTheMiddle},
    {"a body far along z",
     R"({"name": "Far", "position": [0, 0, 3e38], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]})",
     "BoxCollider", ToTheMiddle},
    {"a box longer than the world",
     R"({"name": "Far", "components": [{"type": "BoxCollider", "fields": {"size": [3e38, 1, 1]}}]})", "BoxCollider",
     [](GameObject* far) {
       // Moving alone would not help: a box 3e38 long crosses the edge wherever it stands.
       far->GetComponent<engine::BoxCollider>()->SetSize({2, 1, 1});
       ToTheMiddle(far);
     }},
    {"a box scaled past the world",
     R"({"name": "Far", "scale": [1, 1e6, 1], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]})",
     "BoxCollider",
     [](GameObject* far) {
       // The scale goes back first for the same reason, as 1e6 along y would keep the box too tall
       // at any position.
       far->transform()->SetLocalScale(Vector3::one());
       ToTheMiddle(far);
     }},
    {"a trigger far below",
     R"({"name": "Far", "position": [0, -3e38, 0], "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}}]})",
     "SphereCollider", ToTheMiddle},
    {"a controller just past the edge",
     R"({"name": "Far", "position": [100001, 0, 0], "components": [{"type": "CharacterController"}]})",
     "CharacterController", ToTheMiddle},
    {"a body without colliders",
     R"({"name": "Far", "position": [-3e38, 0, 0], "components": [{"type": "Rigidbody"}]})", "Rigidbody", ToTheMiddle},
};

// Every case goes through the same two halves, 90 frames outside and 90 frames back inside, and
// the log is cleared only at the start, so the last count covers both.
TEST_F(WorldExtentTest, WhatLeavesTheWorldIsToldOnceTakesNoPartAndComesBack) {
  for (const FarCase& c : kFarCases) {
    SCOPED_TRACE(c.what);
    engine::Statics::ResetAll();
    log.Clear();
    GameObject* far = Build(c.object);
    ASSERT_NE(far, nullptr);
    // The rays are cast after each frame, so an object that showed up for a single step would fail
    // too.
    for (int frame = 0; frame < 90; ++frame) {
      engine::Application::Step();
      EXPECT_FALSE(SeenAt(far->transform()->position()));
      // The oversized boxes are centred here, so this is where a box would be met if it were still
      // in the tree.
      EXPECT_FALSE(SeenAt(Vector3::zero()));
    }
    // One element means exactly one line over all 90 frames, not one for each frame spent outside.
    EXPECT_THAT(log.Texts(engine::LogType::Error), ::testing::ElementsAre(Left(c.part)));
    // From y = 3 the ball drops 2.5 units in about 0.7 s, well within the 90 frames, and comes to
    // rest on its radius of 0.5.
    EXPECT_NEAR(ball_->transform()->position().y, 0.5f, 0.05f) << "the rest of the world goes on";
    if (auto* cc = far->GetComponent<engine::CharacterController>()) cc->Move({0, -1, 0});  // nothing to meet

    c.bring_back(far);
    engine::Application::StepFrames(90);
    // The body without colliders has no shape that a ray could meet.
    if (far->GetComponent<engine::Collider>() != nullptr) {
      EXPECT_TRUE(SeenAt(Vector3::zero())) << "back inside";
    }
    if (auto* cc = far->GetComponent<engine::CharacterController>()) {
      // A controller moves when told to, so ten steps of one unit carry it down from y = 3 with
      // plenty to spare.
      for (int i = 0; i < 10; ++i) cc->Move({0, -1, 0});
      EXPECT_TRUE(cc->isGrounded()) << "it meets the floor again";
    }
    if (far->GetComponent<engine::Rigidbody>() != nullptr) {
      // Holds for both kinds of body: a box comes to rest near 0.5, and a body without colliders
      // falls through the floor.
      EXPECT_LT(far->transform()->position().y, 1.5f) << "the body falls again";
    }
    EXPECT_EQ(log.ErrorCount(), 1) << "coming back is not an error";
  }
}

// Here the object starts inside and leaves while running, by speed, by a kinematic move or by its
// transform. Each way out must end in the same single line, which names the collider even though
// the body was what moved.
TEST_F(WorldExtentTest, ABodyThatFliesOutOrIsSentOutLeavesWithOneLine) {
  struct Exit {
    const char* what;
    void (*send)(engine::Rigidbody* body);
  };
  const Exit exits[] = {
      {"flung at the top speed a float holds", [](engine::Rigidbody* b) { b->SetVelocity({0, 3e38f, 0}); }},
      {"moved there by its script", [](engine::Rigidbody* b) {
         b->SetIsKinematic(true);
         b->MovePosition({0, 0, 3e38f});
       }},
      {"put there through its transform", [](engine::Rigidbody* b) { b->transform()->SetPosition({0, 2e5f, 0}); }},
  };
  for (const Exit& e : exits) {
    SCOPED_TRACE(e.what);
    engine::Statics::ResetAll();
    log.Clear();
    GameObject* far = Build(R"({"name": "Far", "position": [0, 3, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]})");
    // Some frames inside first, so that the body is already simulated when it is sent out.
    engine::Application::StepFrames(10);
    e.send(far->GetComponent<engine::Rigidbody>());
    engine::Application::StepFrames(60);
    EXPECT_THAT(log.Texts(engine::LogType::Error), ::testing::ElementsAre(Left("BoxCollider")));
    // The object started on this column, so a hit here would mean it had stayed behind in the
    // world.
    EXPECT_FALSE(SeenAt(Vector3::zero()));
    EXPECT_NEAR(ball_->transform()->position().y, 0.5f, 0.05f);
  }
}

}  // namespace
}  // namespace lantern_test
