/*
 * Checks the on-screen buttons that leave a puzzle or step an object through a list of materials.
 * Pointer messages arrive as Press and Release: a press swaps to the down sprite and does the
 * work, a release only brings the up sprite back. The leave buttons either hand over to their
 * puzzle or restore the player, the view and the collider themselves. The next and previous
 * buttons share one index, which the next button holds.
 */
#include "InteractionFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "interaction/buttons/SpriteMaterialButton.h"
#include "interaction/buttons/SpriteToggleButton.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"

#include <utility>

namespace sprite_buttons_test {

using engine::Application;
using engine::GameObject;
using engine::Material;
using interaction::InteractionVocabulary;
using interaction::PuzzleLeaveButton;
using interaction::SpriteMaterialButton;

// Each call makes a new sprite, because the tests tell the up and the down sprite apart by address
// and not by their pixels.
engine::Sprite* NewSprite() { return engine::Sprite::Create(new engine::Texture2D(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f}); }

class SpriteButtonsTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    MakeViewObjects();
  }
  // Builds a button with all its parts. The audio source is added to the object but not assigned,
  // so the button has to find it by itself when it starts; callers therefore run a frame before
  // using the sound.
  template <typename Button>
  Button* AButton(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::AudioSource>();
    auto* button = go->AddComponent<Button>();
    button->spriteRenderer = go->AddComponent<engine::SpriteRenderer>();
    button->upSprite = NewSprite();
    button->downSprite = NewSprite();
    return button;
  }
  // Joins a puzzle to the fixture's view and player, which SetUp makes beforehand. The collider is
  // the one that a puzzle switches back on when the player leaves.
  template <typename P>
  P* Puzzle(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::BoxCollider>();
    auto* puzzle = go->AddComponent<P>();
    puzzle->viewObject = view;
    puzzle->playerObject = player;
    return puzzle;
  }
  static const engine::Sprite* Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r->sprite(); }
};

TEST_F(SpriteButtonsTest, PuzzleLeaveButtonsLeaveTheirPuzzleWithTheirSound) {
  auto* statue = Puzzle<interaction::MaterialSwitchPuzzle>("Statue");
  auto* statueButton = AButton<interaction::SpriteToggleButton>("Leave statue");
  statueButton->puzzle = statue;
  auto* lock = Puzzle<interaction::CombinationWheelLock>("Lock");
  lock->hiddenWithPlayerA = GameObject::Create("Arm");
  lock->hiddenWithPlayerB = GameObject::Create("Hand");
  auto* lockButton = AButton<interaction::SpriteToggleButtonB>("Leave lock");
  lockButton->puzzle = lock;
  // Runs the starts of the puzzles and the buttons, which must have found their colliders and
  // audio sources before the first Enter.
  Application::Step();

  // Both button types are driven through their common base, so the same steps and expectations
  // hold for each pair.
  const std::pair<PuzzleLeaveButton*, interaction::PuzzleView*> cases[] = {{statueButton, statue}, {lockButton, lock}};
  for (auto [button, puzzle] : cases) {
    SCOPED_TRACE(puzzle->name());
    button->pressSound = engine::AudioClip::Create("click", 10, 1, 100);
    puzzle->Enter();
    // Pressed by mouse and released by touch: both kinds of pointer message have to lead to the
    // same Press and Release.
    button->gameObject()->SendMessage(InteractionVocabulary::kMouseDown);
    EXPECT_EQ(Shown(button->spriteRenderer), button->downSprite.get());
    ExpectPlayerBack();
    EXPECT_TRUE(puzzle->usableCollider->enabled());
    EXPECT_EQ(button->audioSource->oneShotHistory().size(), 1u);
    button->gameObject()->SendMessage(InteractionVocabulary::kTouchEnded);
    EXPECT_EQ(Shown(button->spriteRenderer), button->upSprite.get());
  }
  // Only the wheel lock has these extra objects, so this stands outside the loop. Leaving must
  // show again what was hidden along with the player.
  EXPECT_TRUE(lock->hiddenWithPlayerA->activeSelf());
}

TEST_F(SpriteButtonsTest, AButtonWithoutItsPartsDoesTheRest) {
  // No renderer, sprites, audio source or puzzle, and no frame has run either, so even what a
  // start would look up is absent. Each part has to be checked for null where it is used.
  auto* bare = GameObject::Create("Bare")->AddComponent<interaction::SpriteToggleButton>();
  bare->pressSound = engine::AudioClip::Create("click", 10, 1, 100);
  bare->Press();
  bare->Release();
  auto* chooser = GameObject::Create("Bare chooser")->AddComponent<SpriteMaterialButton>();
  for (int mode : {SpriteMaterialButton::kNext, SpriteMaterialButton::kPrevious, SpriteMaterialButton::kLeave}) {
    chooser->mode = mode;
    chooser->Press();
    chooser->Release();
  }
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_TRUE(progress::KeyBindingsController::gameplayActive) << "the leave steps that need nothing still run";
}

TEST_F(SpriteButtonsTest, NextAndPreviousStepThroughTheMaterials) {
  GameObject* chair = GameObject::Create("Chair");
  auto* renderer = chair->AddComponent<engine::MeshRenderer>();
  const std::vector<engine::Ref<Material>> materials = {new Material(), new Material(), new Material()};
  auto* next = GameObject::Create("Next")->AddComponent<SpriteMaterialButton>();
  auto* previous = GameObject::Create("Previous")->AddComponent<SpriteMaterialButton>();
  for (SpriteMaterialButton* b : {next, previous}) {
    b->materialTarget = chair;
    b->materials = materials;
  }
  previous->mode = SpriteMaterialButton::kPrevious;
  // The previous button steps the index of the button it points to, so the checks below read
  // next->materialIndex for both.
  previous->nextButton = next;
  // A value left over from editing; the start puts it back to 0.
  next->materialIndex = 2;
  Application::Step();
  EXPECT_EQ(next->materialIndex, 0) << "start";

  // Going forward wraps: from 0 to 1, to 2 and back to 0.
  for (int expected : {1, 2, 0}) {
    next->gameObject()->SendMessage(InteractionVocabulary::kTouchBegan);
    EXPECT_EQ(next->materialIndex, expected);
    EXPECT_EQ(renderer->sharedMaterial(), materials[static_cast<size_t>(expected)].get());
  }
  next->materialIndex = 2;
  // Going back does not wrap. From 2 it reaches 1, then 0, and a further press stays at 0 and
  // shows the first material again.
  for (int expected : {1, 0, 0}) {
    previous->gameObject()->SendMessage(InteractionVocabulary::kMouseDown);
    EXPECT_EQ(next->materialIndex, expected);
    EXPECT_EQ(renderer->sharedMaterial(), materials[static_cast<size_t>(expected)].get());
  }

  // An index beyond the list stays, and changes nothing on the renderer; one at the end wraps.
  next->materialIndex = 5;
  // With three materials, 5 is past the end and the press leaves it alone. An index of exactly 3
  // counts as the end and goes to 0, so the wrap tests for equality and not for "at least".
  next->Press();
  EXPECT_EQ(next->materialIndex, 5);
  EXPECT_EQ(renderer->sharedMaterial(), materials[0].get());
  next->materialIndex = 3;
  next->Press();
  EXPECT_EQ(next->materialIndex, 0);
  // With no materials there is nothing to index, and the press must return before it touches the
  // list.
  next->materials.clear();
  next->Press();
  EXPECT_EQ(renderer->sharedMaterial(), materials[0].get()) << "an empty list changes nothing";
}

TEST_F(SpriteButtonsTest, TheChoosersLeaveButtonGivesThePlayerBackWithoutASound) {
  GameObject* chair = GameObject::Create("Chair");
  auto* collider = chair->AddComponent<engine::BoxCollider>();
  collider->SetEnabled(false);
  auto* leave = AButton<SpriteMaterialButton>("Leave chooser");
  leave->mode = SpriteMaterialButton::kLeave;
  leave->playerObject = player;
  leave->viewObject = view;
  leave->colliderObject = chair;
  Application::Step();
  // Sets up by hand the state of an open chooser: player away, view shown, collider off. This
  // comes after the frame so that the starts run with the objects in their usual state.
  player->SetActive(false);
  view->SetActive(true);

  leave->Release();
  EXPECT_EQ(Shown(leave->spriteRenderer), leave->upSprite.get()) << "a release without a press only swaps the sprite";
  EXPECT_TRUE(view->activeSelf());
  leave->Press();
  EXPECT_EQ(Shown(leave->spriteRenderer), leave->downSprite.get());
  ExpectPlayerBack();
  EXPECT_TRUE(collider->enabled());
  // The object does have an audio source, so the empty history means that leaving plays nothing,
  // not that there was nothing to play it with.
  EXPECT_TRUE(leave->GetComponent<engine::AudioSource>()->oneShotHistory().empty());
}

}  // namespace sprite_buttons_test
