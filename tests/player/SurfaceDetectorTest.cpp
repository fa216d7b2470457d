/*
 * Walks a first-person player over a floor or a terrain and checks which surface type, clip and
 * pitch each camera step produces. A probe feeds the move input through the event hub, the motor
 * moves the body, and the camera's step callback reaches a recording subclass of the detector,
 * which logs the outcome of each sound. The fixture builds the floor first and a player on demand,
 * so a test can change the surface index, the time scale or the terrain around that call. Scene
 * loading and the shared identifier cache are checked without a player.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainData.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonMotor.h"
#include "player/FirstPersonRig.h"
#include "player/SurfaceDetector.h"
#include "player/SurfaceIdentifier.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace surface_detector_test {

using engine::Application;
using engine::AudioClip;
using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using player::SurfaceDetector;
using SurfaceType = player::SurfaceDetector::SurfaceType;

// Stands in for the first-person input: answers the move input.
class SurfaceInputProbe : public engine::Behaviour {
  LANTERN_OBJECT(SurfaceInputProbe, engine::Behaviour)
  Vector2 moveInput;

  // The hub is looked up on the probe's own object. Without one the probe stays unattached, and
  // its move input reaches nobody.
  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  Vector2 OnGet_MoveInput() { return moveInput; }
  void OnSet_MoveInput(Vector2 v) { moveInput = v; }
};
LANTERN_REGISTER(SurfaceInputProbe) {
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnSet_MoveInput);
}

// The detector, telling the test each step and each sound: the source's clip is cleared before
// every sound, so a sound that plays nothing shows as a null clip.
class RecordingSurfaceDetector : public SurfaceDetector {
  LANTERN_OBJECT(RecordingSurfaceDetector, player::SurfaceDetector)

  struct Sound {
    std::string type;
    AudioClip* clip;
    float pitch;
    float z;  // the body's position at the step
  };
  int steps = 0;
  std::vector<Sound> sounds;

  void OnStep() override {
    ++steps;
    SurfaceDetector::OnStep();
  }
  // The entry is taken after the base call, so clip and pitch are what this sound set, before a
  // second sound in the same step can replace them on the shared source. The name is copied, so
  // the entry does not depend on the type living on.
  void PlaySound(const SurfaceType& type) override {
    Audio()->SetClip(nullptr);
    SurfaceDetector::PlaySound(type);
    sounds.push_back({type.Name, Audio()->clip(), Audio()->pitch(), Motor()->transform()->position().z});
  }
  // A comparison adds 0 or 1, so three recorded sounds of which one has a clip give 1.
  int Played() const {
    int n = 0;
    for (const Sound& s : sounds) n += s.clip != nullptr;
    return n;
  }
};
LANTERN_REGISTER(RecordingSurfaceDetector) {}

SurfaceType Type(std::string name, std::vector<AudioClip*> clips, std::vector<engine::Texture*> textures = {}) {
  SurfaceType type;
  type.Name = std::move(name);
  for (AudioClip* c : clips) type.Clips.emplace_back(c);
  for (engine::Texture* t : textures) type.Textures.emplace_back(t);
  return type;
}

// One physics step per frame; a floor whose top is at y = 0 carrying surface 0; a 1.8 high player
// with hub, motor, detector and the camera on a child.
class SurfaceDetectorTest : public lantern_test::EngineTest {
 protected:
  // Each clip has 4410 samples at 44100 a second, which is 0.1 s.
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    floor_ = player_test_rig::Floor("floor", 400);
    floor_surface_ = floor_->AddComponent<player::SurfaceIdentifier>();
    a_ = AudioClip::Create("a", 4410, 1, 44100);
    b_ = AudioClip::Create("b", 4410, 1, 44100);
  }

  // The surface types are set before the player is activated, and the five frames that follow let
  // it start and settle on the ground. Tests call OnStep straight afterwards and rely on it
  // standing.
  RecordingSurfaceDetector* MakePlayer(std::vector<SurfaceType> types, Vector3 position = {0, 0, 0}) {
    auto rig = player_test_rig::FirstPersonRig::Begin("player");
    auto* go = rig.object;
    go->transform()->SetPosition(position);
    hub_ = rig.hub;
    input_ = go->AddComponent<SurfaceInputProbe>();
    motor_ = go->AddComponent<player::FirstPersonMotor>();
    detector_ = go->AddComponent<RecordingSurfaceDetector>();
    detector_->SurfaceTypes = std::move(types);
    camera_ = rig.AddEye("camera");
    go->SetActive(true);
    Application::StepFrames(5);
    return detector_;
  }

  // The input is zeroed at the end, so frames stepped after this call no longer ask for movement.
  void Walk(float seconds) {
    input_->moveInput = {0, 1};
    Application::StepSeconds(seconds);
    input_->moveInput = {0, 0};
  }

  GameObject* floor_ = nullptr;
  player::SurfaceIdentifier* floor_surface_ = nullptr;
  AudioClip* a_ = nullptr;
  AudioClip* b_ = nullptr;
  // These pointers follow the latest MakePlayer call and own nothing. Once a test destroys the
  // player they are stale until the next call.
  framework::FirstPersonEventHub* hub_ = nullptr;
  SurfaceInputProbe* input_ = nullptr;
  player::FirstPersonMotor* motor_ = nullptr;
  RecordingSurfaceDetector* detector_ = nullptr;
  player::FirstPersonCamera* camera_ = nullptr;
};

TEST_F(SurfaceDetectorTest, WakingFindsThePlayersPartsAndJoinsTheStepCallbackOnce) {
  auto* detector = MakePlayer({Type("floor", {a_})});
  EXPECT_EQ(detector->PlayerHub(), hub_);
  EXPECT_EQ(detector->Camera(), camera_);
  EXPECT_EQ(detector->Motor(), motor_);
  ASSERT_NE(detector->Audio(), nullptr);
  EXPECT_EQ(detector->Audio()->gameObject(), detector->gameObject());
  EXPECT_EQ(camera_->StepCallback.Count(), 1u) << "the start must not add a second handler";

  // Disabling must take the handler off the camera, not just ignore it: the callback is empty and
  // two seconds of walking count no step. Enabling puts back exactly one.
  detector->SetEnabled(false);
  EXPECT_TRUE(camera_->StepCallback.IsEmpty());
  Walk(2);
  EXPECT_EQ(detector->steps, 0);
  detector->SetEnabled(true);
  EXPECT_EQ(camera_->StepCallback.Count(), 1u);
  Walk(2);
  EXPECT_GT(detector->steps, 0);
}

// A silent surface still counts as a sound: PlaySound runs once a step and records a null clip,
// which is how the last two cases differ from a step that was never handled.
TEST_F(SurfaceDetectorTest, EachCameraStepPlaysAClipOfTheGroundsSurface) {
  AudioClip* none = nullptr;
  struct Case {
    const char* name;
    std::vector<AudioClip*> clips;
    std::vector<AudioClip*> allowed;  // empty: nothing plays
    // Set only for two distinct clips, where avoiding the last one leaves a single choice, so
    // neighbouring sounds must differ.
    bool alternates;
  } cases[] = {
      {"one clip", {a_}, {a_}, false},
      {"two clips", {a_, b_}, {a_, b_}, true},
      {"one clip listed thrice", {a_, a_, a_}, {a_}, false},  // must not draw forever
      {"no clips", {}, {}, false},
      {"a null clip", {none}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Surface 1 of the floor; 0 is a decoy that must not sound.
    auto* detector = MakePlayer({Type("decoy", {b_}), Type("floor", c.clips)});
    // The index selects an entry of SurfaceTypes. In the two-clip case b_ is also the decoy's
    // clip, so only the check on the type name tells the two apart.
    floor_surface_->index = 1;
    Walk(4);
    // Five steps give the alternation check at least four pairs to compare.
    ASSERT_GE(detector->steps, 5);
    ASSERT_EQ(detector->sounds.size(), static_cast<size_t>(detector->steps)) << "one sound a step";
    for (size_t i = 0; i < detector->sounds.size(); ++i) {
      const auto& s = detector->sounds[i];
      EXPECT_EQ(s.type, "floor");
      if (c.allowed.empty()) {
        EXPECT_EQ(s.clip, nullptr);
        continue;
      }
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), s.clip), c.allowed.end());
      EXPECT_GE(s.pitch, 1.0f);
      EXPECT_LE(s.pitch, 1.5f);
      if (c.alternates && i > 0) {
        EXPECT_NE(s.clip, detector->sounds[i - 1].clip);
      }
    }
    if (!c.allowed.empty()) {
      EXPECT_EQ(detector->LastClip(), detector->sounds.back().clip);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
    // The old player has to go before the next case builds its own, or two bodies would share the
    // spot.
    GameObject::DestroyImmediate(detector->gameObject());
  }
}

TEST_F(SurfaceDetectorTest, OnATerrainTheTexturesUnderTheBodyChooseTheTypes) {
  auto* grass = new engine::Texture2D();
  // The names match the splat prototypes in the JSON below, which ties the terrain's layers to the
  // textures listed by the surface types.
  grass->SetName("Grass");
  auto* rock = new engine::Texture2D();
  rock->SetName("Rock");
  AudioClip* c = AudioClip::Create("c", 4410, 1, 44100);

  // Two cells along z, each 20 long, over a collider 0.2 above the floor: grass, then rock.
  engine::Object::DestroyImmediate(floor_surface_);
  // With the identifier gone, the types can come only from the terrain's textures.
  floor_surface_ = nullptr;
  auto* terrainObject = GameObject::Create("terrain");
  // The terrain starts at z = -2, so grass covers z from -2 to 18 and rock from 18 to 38. The box
  // spans y from -0.8 to 0.2, and the player starts just above it at 0.25.
  terrainObject->transform()->SetPosition({-5, -0.8f, -2});
  auto* box = terrainObject->AddComponent<engine::BoxCollider>();
  box->SetSize({10, 1, 40});
  box->SetCenter({5, 0.5f, 20});
  auto* terrain = terrainObject->AddComponent<engine::Terrain>();
  terrain->SetTerrainData(engine::TerrainData::FromJsonText(
      R"({"size": [10, 1, 40], "alphamapWidth": 1, "alphamapHeight": 2,
          "splatPrototypes": [{"texture": "Grass"}, {"texture": "Rock"}],
          "alphamaps": [0.8, 0.2,  0.1, 0.9]})",
      "test"));
  // These points lie 0.1 either side of the border at 18. The heavier weight wins: 0.8 against 0.2
  // gives layer 0, 0.1 against 0.9 gives layer 1.
  ASSERT_EQ(SurfaceDetector::GetTerrainTextureIndex(terrain, 0, 0, 17.9f), 0);
  ASSERT_EQ(SurfaceDetector::GetTerrainTextureIndex(terrain, 0, 0, 18.1f), 1);

  // Rock is listed by two types (and twice in the second, which still plays it once).
  auto* detector = MakePlayer({Type("grass", {a_}, {grass}), Type("stone", {b_}, {rock}),
                               Type("loose", {c}, {grass, rock, rock})},
                              {0, 0.25f, 0});
  Walk(6);
  // The walk must end well past 18, or there would be too few steps on rock to judge.
  ASSERT_GT(motor_->Position().z, 25.0f);
  std::vector<std::string> onGrass, onRock;
  // Building the text reads the clip's name, so every sound here needs a clip.
  for (const auto& s : detector->sounds) (s.z < 18 ? onGrass : onRock).push_back(s.type + ":" + s.clip->name());
  ASSERT_FALSE(onGrass.empty());
  ASSERT_FALSE(onRock.empty());
  // Each step sounds its matching types in list order, so even entries belong to the first match
  // and odd ones to "loose".
  for (size_t i = 0; i < onGrass.size(); ++i) EXPECT_EQ(onGrass[i], i % 2 == 0 ? "grass:a" : "loose:c");
  for (size_t i = 0; i < onRock.size(); ++i) EXPECT_EQ(onRock[i], i % 2 == 0 ? "stone:b" : "loose:c");
  // Two sounds a step in both halves; playing the doubled rock twice would make three on each rock
  // step.
  EXPECT_EQ(detector->sounds.size(), 2u * static_cast<size_t>(detector->steps));
  EXPECT_EQ(log.ErrorCount(), 0);
}

// PlaySound is called directly and the player has no types of its own. At scale 0.5 the range is
// 0.5 to 0.75, and the draws must get below 0.55 and above 0.7.
TEST_F(SurfaceDetectorTest, ThePitchIsDrawnInTheRangeTimesTheTimeScale) {
  auto* detector = MakePlayer({});
  SurfaceType type = Type("floor", {a_, b_});
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    // Starting outside the range on the wrong sides makes the first draw replace both values.
    float low = 10, high = -10;
    for (int i = 0; i < 200; ++i) {
      detector->PlaySound(type);
      low = std::min(low, detector->Audio()->pitch());
      high = std::max(high, detector->Audio()->pitch());
    }
    EXPECT_GE(low, 1.0f * scale);
    EXPECT_LE(high, 1.5f * scale);
    EXPECT_LT(low, 1.1f * scale) << "the draw spreads over the range";
    EXPECT_GT(high, 1.4f * scale);
  }
}

// With two types, 2 is the first index past the end and -1 lies before the start. Several steps
// give one warning, and a new detector warns again.
TEST_F(SurfaceDetectorTest, ASurfaceIndexOutsideTheListWarnsOnceAndPlaysNothing) {
  for (int index : {2, -1}) {
    SCOPED_TRACE(index);
    log.Clear();
    auto* detector = MakePlayer({Type("one", {a_}), Type("two", {b_})});
    floor_surface_->index = index;
    Walk(4);
    ASSERT_GE(detector->steps, 3);
    // Unlike a type without clips, a bad index must not reach PlaySound at all.
    EXPECT_TRUE(detector->sounds.empty());
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("has no surface type " + std::to_string(index)));
    EXPECT_EQ(log.ErrorCount(), 0);
    GameObject::DestroyImmediate(detector->gameObject());
  }
}

TEST_F(SurfaceDetectorTest, NothingSoundsWhileDeadOrOffTheGround) {
  auto* detector = MakePlayer({Type("floor", {a_})});
  detector->OnStep();
  ASSERT_EQ(detector->Played(), 1) << "standing on the floor, a step sounds";

  hub_->Dead->TryBegin();
  ASSERT_TRUE(hub_->Dead->IsRunning());
  Walk(3);
  // More than the one step made by hand shows that the camera went on stepping while dead, so the
  // silence comes from the detector.
  ASSERT_GT(detector->steps, 1);
  detector->OnStep();
  EXPECT_EQ(detector->Played(), 1);
  // Death is ended first, so that only being airborne can silence the next step.
  hub_->Dead->TryEnd();

  motor_->SetPosition({0, 20, 0});
  // One frame lets the motor notice that there is no ground beneath it.
  Application::Step();
  ASSERT_FALSE(motor_->Grounded());
  detector->OnStep();
  EXPECT_EQ(detector->Played(), 1);
}

// One malformed entry rejects the whole list: "bad" loses its valid "Mud" entry too, with a single
// warning that names the key.
TEST_F(SurfaceDetectorTest, SurfaceTypesReadFromASceneFile) {
  auto roots = engine::SceneLoader::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "good", "components": [{"type": "SurfaceDetector", "fields": {"SurfaceTypes": [
          {"Name": "Gravel", "PitchRange": [0.8, 1.2], "Flag2": false}, {}]}}]},
      {"name": "bad", "components": [{"type": "SurfaceDetector", "fields": {"SurfaceTypes": [
          {"Name": "Mud"}, {"PitchRange": [1]}]}}]}]})"),
                                                 "surfaces.json");
  ASSERT_EQ(roots.size(), 2u);
  const auto& good = roots[0]->GetComponent<SurfaceDetector>()->SurfaceTypes;
  ASSERT_EQ(good.size(), 2u);
  EXPECT_EQ(good[0].Name, "Gravel");
  EXPECT_EQ(good[0].PitchRange, Vector2(0.8f, 1.2f));
  // The JSON leaves this flag out, so true is its default.
  EXPECT_TRUE(good[0].Flag1);
  EXPECT_FALSE(good[0].Flag2);
  EXPECT_EQ(good[1].PitchRange, Vector2(1.0f, 1.5f)) << "missing keys keep the defaults";
  EXPECT_TRUE(good[1].Clips.empty());
  EXPECT_TRUE(roots[1]->GetComponent<SurfaceDetector>()->SurfaceTypes.empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("PitchRange"));
}

// The list and its flag are static, shared by all detectors. The first read fills the list and
// clears the flag; the identifier on "mud" does not raise it, so the count stays 1 until the flag
// is set by hand.
TEST_F(SurfaceDetectorTest, TheCachedSurfaceIdentifiersAreFoundAgainOnlyWhenARefreshIsDue) {
  EXPECT_TRUE(SurfaceDetector::NeedsRefresh());
  ASSERT_EQ(SurfaceDetector::CachedObjects().size(), 1u);
  EXPECT_EQ(SurfaceDetector::CachedObjects()[0].get(), floor_surface_);
  EXPECT_FALSE(SurfaceDetector::NeedsRefresh());
  GameObject::Create("mud")->AddComponent<player::SurfaceIdentifier>();
  EXPECT_EQ(SurfaceDetector::CachedObjects().size(), 1u);
  SurfaceDetector::SetNeedsRefresh(true);
  EXPECT_EQ(SurfaceDetector::CachedObjects().size(), 2u);
}

}  // namespace surface_detector_test
