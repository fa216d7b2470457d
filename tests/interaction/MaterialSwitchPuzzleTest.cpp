/*
 * Checks a puzzle in which arrow keys choose and turn one of three pieces while trigger sensors
 * report markers resting at their goals. A sensor changes placedCount on the puzzle whenever its
 * expected marker enters or leaves, whether the view is open or not. The puzzle compares that
 * count with requiredCount only while its view is open, and solves once. The tests place markers
 * by hand instead of turning pieces into position, so selection and placement are covered
 * separately.
 */
#include "InteractionFixture.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/puzzles/MaterialSwitchPuzzle.h"
#include "interaction/puzzles/PlacementSensor.h"

namespace material_puzzle_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using engine::Quaternion;
using interaction::MaterialSwitchPuzzle;

// The puzzle with its three pieces, and one goal position at x = 10 whose sensor expects piece 1's
// marker.
class MaterialSwitchPuzzleTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    // One frame then lasts exactly one physics step, so a count of frames is also a count of
    // chances for the sensors to notice a move.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    MakeViewObjects();
    GameObject* go = GameObject::Create("Statue");
    go->AddComponent<engine::BoxCollider>();
    puzzle = go->AddComponent<MaterialSwitchPuzzle>();
    puzzle->viewObject = view;
    puzzle->playerObject = player;
    // A single marker is enough, as the fixture has just one goal.
    puzzle->requiredCount = 1;
    puzzle->normalMaterial = new engine::Material();
    puzzle->highlightMaterial = new engine::Material();
    for (int i = 0; i < MaterialSwitchPuzzle::kPieceCount; ++i) {
      GameObject* piece = GameObject::Create("Piece " + std::to_string(i));
      // Stands the pieces 3 units apart at x = 0, well away from the goal at x = 10.
      piece->transform()->SetPosition({0, 3.0f * static_cast<float>(i), 0});
      puzzle->pieces[static_cast<size_t>(i)] = piece;
      puzzle->pieceRenderers[static_cast<size_t>(i)] = piece->AddComponent<engine::MeshRenderer>();
    }
    marker = Marker("Marker 1");
    GameObject* goal = GameObject::Create("Goal 1");
    goal->transform()->SetPosition({10, 0, 0});
    goal->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* sensor = goal->AddComponent<interaction::PlacementSensor>();
    sensor->expectedObject = marker;
    sensor->puzzle = puzzle;
    Application::Step();
  }
  // A marker carried by a kinematic body, out of every sensor.
  static GameObject* Marker(const char* name) {
    GameObject* m = GameObject::Create(name);
    m->transform()->SetPosition({-10, 0, 0});
    m->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    m->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return m;
  }
  // Jumps straight to x without touching anything on the way. Two frames let physics report the
  // contact and the puzzle act on the new count.
  static void MoveTo(GameObject* m, float x) {
    m->transform()->SetPosition({x, 0, 0});
    Application::StepFrames(2);
  }
  // Returns the first piece drawn with the highlight material, or -1 when none is.
  int Highlighted() const {
    for (int i = 0; i < MaterialSwitchPuzzle::kPieceCount; ++i)
      if (puzzle->pieceRenderers[static_cast<size_t>(i)]->sharedMaterial() == puzzle->highlightMaterial.get()) return i;
    return -1;
  }

  MaterialSwitchPuzzle* puzzle = nullptr;
  GameObject* marker = nullptr;
};

TEST_F(MaterialSwitchPuzzleTest, ArrowsSelectAPieceRoundTheThreeAndTurnItAtTwoRates) {
  puzzle->keyboardControl = true;
  puzzle->Enter();
  Application::Step();
  EXPECT_EQ(Highlighted(), 0);
  // Up adds one and down takes one, modulo three: down from 0 gives 2 and up from 2 gives 0. The
  // three taps further down go 2, 1, 2, so the middle piece is passed as well.
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(puzzle->selectedPiece, 2);
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(puzzle->selectedPiece, 0);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(puzzle->selectedPiece, 2);
  EXPECT_EQ(Highlighted(), 2);

  // A key given before a frame is held from that frame on.
  engine::Transform* piece = puzzle->pieces[2]->transform();
  const Quaternion start = piece->rotation();
  Press(KeyCode::LeftArrow);
  Application::StepSeconds(1);
  EXPECT_NEAR(Quaternion::Angle(start, piece->rotation()), 40, 0.05f);
  // The angle between two rotations has no sign, so the direction is read from where the piece's
  // up vector leans.
  EXPECT_GT((piece->rotation() * engine::Vector3::up()).z, 0) << "about its own x axis, top towards +z";
  Release(KeyCode::LeftArrow);
  // Right turns at 50 degrees a second against 40 for left. After one second of each the piece is
  // 10 degrees from its start, where two turns the same way would give 90.
  Press(KeyCode::RightArrow);
  const Quaternion turned = piece->rotation();
  Application::StepSeconds(1);
  EXPECT_NEAR(Quaternion::Angle(turned, piece->rotation()), 50, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(start, piece->rotation()), 10, 0.1f) << "back past the start";
  Release(KeyCode::RightArrow);
  EXPECT_EQ(puzzle->pieces[0]->transform()->rotation(), Quaternion::identity());
}

// The view is never entered here. Reaching requiredCount therefore changes placedCount alone, and
// the stranger stays inside the sensor throughout without being counted.
TEST_F(MaterialSwitchPuzzleTest, OnlyTheExpectedMarkerCountsWhileItIsInPlace) {
  GameObject* stranger = Marker("Another piece's marker");
  MoveTo(stranger, 10);
  EXPECT_EQ(puzzle->placedCount, 0);
  MoveTo(marker, 10);
  EXPECT_EQ(puzzle->placedCount, 1);
  MoveTo(marker, 20);
  EXPECT_EQ(puzzle->placedCount, 0) << "a marker passing through";
  EXPECT_FALSE(puzzle->solved) << "counted while the view was closed, never solved then";
}

TEST_F(MaterialSwitchPuzzleTest, ItSolvesOnceInTheViewWhenEnoughMarkersRestInPlace) {
  puzzle->keyboardControl = true;
  puzzle->Enter();
  Application::StepFrames(3);
  EXPECT_FALSE(puzzle->solved);
  MoveTo(marker, 10);
  EXPECT_TRUE(puzzle->solved);
  ExpectPlayerBack();
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_FALSE(puzzle->usableCollider->enabled()) << "not kept usable";

  // The marker is still in place, so the count is already sufficient when the view opens again.
  // The solved flag alone keeps the view open over these frames.
  puzzle->Enter();
  Application::StepFrames(3);
  EXPECT_TRUE(view->activeSelf()) << "latched: entered again, it does not solve again";
  // Leaving by hand enables the collider again even though the puzzle is solved, and sets the
  // selection back to the first piece.
  puzzle->Exit();
  EXPECT_TRUE(puzzle->usableCollider->enabled());
  EXPECT_EQ(puzzle->selectedPiece, 0);
}

}  // namespace material_puzzle_test
