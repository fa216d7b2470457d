/*
 * Builds a crawling creature by hand in front of simple boxes, steps the engine frame by frame,
 * and compares its pose, clips, strand and log lines with worked numbers. What the creature does
 * is chosen by how its four sensors are turned: one that points at a box touches it, one that
 * points into empty space does not. Size and speed are pinned by the shared helper, so distances
 * and angles can be computed in advance. Tests that run several cases destroy the creature after
 * each one, because the next is built in or near the same place.
 */
#include "CreatureFixture.h"
#include "creatures/enemies/CrawlingCreature.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"

#include <gmock/gmock.h>

namespace creatures_test {
namespace {

using creatures::CrawlingCreature;
using engine::Application;
using engine::Quaternion;
using engine::Vector3;

const Vector3 kDown(90, 0, 0);     // a sensor's rotation pointing its forward down
const Vector3 kUp(-90, 0, 0);      // and up
const Vector3 kAhead(0, 0, 0);

// The defaults touch nothing in an empty world: the front sensor looks ahead and the other three
// look up. A test turns down, or puts a ceiling over, just the sensors that should make contact.
struct Sensors {
  Vector3 front = kAhead, step = kUp, surface = kUp, edge = kUp;
};

class CrawlingCreatureTest : public lantern_test::EngineTest {
 protected:
  // A creature of size `scale` and speed `speed` at `at`, its sensors turned as given and no
  // random actions (the draw of 1 in a million never comes in a test's frames).
  CrawlingCreature* MakeCrawler(const Vector3& at, const Sensors& sensors, float scale = 1, float speed = 1) {
    auto* go = engine::GameObject::Create("Crawler");
    // The object stays inactive while it is put together, so the creature does not start before
    // its model, sensors and ranges are set; SetActive(true) at the end releases it.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<CrawlingCreature>();
    c->model = Model(go->transform(), {CrawlingCreature::kWalkClip, CrawlingCreature::kHangClip});
    auto sensor = [go](const char* name, const Vector3& euler) {
      auto* s = engine::GameObject::Create(name);
      // Passing false keeps the sensor's local pose, so it sits at the creature's own origin and
      // moves and turns with it. The angles below are therefore relative to the creature.
      s->transform()->SetParent(go->transform(), false);
      s->transform()->SetLocalEulerAngles(euler);
      return s;
    };
    c->frontSensor = sensor("Front", sensors.front);
    c->stepSensor = sensor("Step", sensors.step);
    c->surfaceSensor = sensor("Surface", sensors.surface);
    c->edgeSensor = sensor("Edge", sensors.edge);
    // Equal minimum and maximum leave the random draw a single outcome, which is what lets the
    // tests expect exact sizes, distances and clip speeds.
    c->minScale = c->maxScale = scale;
    c->minSpeed = c->maxSpeed = speed;
    c->actionRange = 1000000;
    go->SetActive(true);
    return c;
  }
  static engine::GameObject* Box(const Vector3& centre, const Vector3& size) {
    auto* go = engine::GameObject::Create("Box");
    go->transform()->SetPosition(centre);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // One unit thick and centred at -0.5, so its top lies at y = 0 and a creature's y is its height
  // above the floor.
  static engine::GameObject* Floor() { return Box({0, -0.5f, 0}, {20, 1, 20}); }
  static engine::AnimationState* Clip(CrawlingCreature* c, const char* name) {
    return (*c->model->GetComponent<engine::Animation>())[name];
  }
};

TEST_F(CrawlingCreatureTest, TheWalkClipRunsAtItsSpeedOverHalfItsSize) {
  struct Case {
    float scale, speed, clipSpeed;
  };
  // Clip speed is speed / (scale / 2): 1 / 1 = 1, 1 / 0.25 = 4 and 3 / 0.5 = 6. A small creature
  // has to move its legs faster to cover the same ground.
  for (Case c : {Case{2, 1, 1.0f}, Case{0.5f, 1, 4.0f}, Case{1, 3, 6.0f}}) {
    SCOPED_TRACE(c.scale);
    CrawlingCreature* crawler = MakeCrawler({0, 5, 0}, {}, c.scale, c.speed);
    Application::Step();
    EXPECT_EQ(crawler->transform()->localScale(), Vector3::one() * c.scale);
    EXPECT_TRUE(crawler->model->GetComponent<engine::Animation>()->IsPlaying(CrawlingCreature::kWalkClip));
    EXPECT_FLOAT_EQ(Clip(crawler, CrawlingCreature::kWalkClip)->speed(), c.clipSpeed);
    engine::Object::DestroyImmediate(crawler->gameObject());
  }
}

TEST_F(CrawlingCreatureTest, AModelWithoutAWalkClipIsLogged) {
  for (bool strands : {false, true}) {
    SCOPED_TRACE(strands);
    // Lines from the previous pass would break the exact comparison below.
    log.Clear();
    CrawlingCreature* crawler = MakeCrawler({0, 5, 0}, {});
    crawler->strandsEnabled = strands;
    // Removed before the first frame is stepped, so the clip check that runs in that frame finds
    // no animation at all.
    engine::Object::DestroyImmediate(crawler->model->GetComponent<engine::Animation>());
    Application::Step();
    // The whole list is compared, so order counts: the walk line comes first, and the hang line is
    // expected only when strands are enabled.
    std::vector<std::string> expected = {CrawlingCreature::kNoWalkClipLine};
    if (strands) expected.push_back(CrawlingCreature::kNoHangClipLine);
    EXPECT_EQ(log.Texts(engine::LogType::Log), expected);
    EXPECT_EQ(log.ErrorCount(), 0) << "and it crawls on without clips";
    engine::Object::DestroyImmediate(crawler->gameObject());
  }
}

TEST_F(CrawlingCreatureTest, EachSensorThatTouchesTheFloorDrivesItOn) {
  Floor();
  struct Case {
    const char* what;
    Sensors sensors;
    float share;  // of its speed
  };
  // The contributions add up: the edge sensor gives 0.5 of the speed, the step sensor 0.2 more and
  // the surface sensor a further 1.0, hence 0.5, 0.7 and 1.7.
  const Case cases[] = {
      {"edge", {kAhead, kUp, kUp, kDown}, 0.5f},
      {"edge and step", {kAhead, kDown, kUp, kDown}, 0.7f},
      {"edge, step and surface", {kAhead, kDown, kDown, kDown}, 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrawlingCreature* crawler = MakeCrawler({0, 0.2f, 0}, c.sensors, 1, 2);
    // A kinematic body is not moved by physics, so the distance measured is the creature's own
    // doing. Its gravity flag can still be read to see whether the creature counts itself as held.
    crawler->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Application::StepFrames(60);
    // Sixty frames make one second, so at speed 2 the three cases travel 1.0, 1.4 and 3.4 units
    // along z.
    EXPECT_NEAR(crawler->transform()->position().z, 2 * c.share, 1e-3f);
    EXPECT_EQ(crawler->transform()->rotation(), Quaternion::identity());
    EXPECT_TRUE(crawler->grounded);
    EXPECT_FALSE(crawler->GetComponent<engine::Rigidbody>()->useGravity()) << "held, not falling";
    engine::Object::DestroyImmediate(crawler->gameObject());
  }
}

// No floor is built here, so the edge sensor points down into nothing, and the pitch grows to 8,
// 16 and 24 degrees over the three frames. The angle between rotations has no sign, which is why
// the forward vector is checked for the direction.
TEST_F(CrawlingCreatureTest, OverAnEdgeItPitchesDownEightDegreesAFrame) {
  CrawlingCreature* crawler = MakeCrawler({0, 0.2f, 0}, {kAhead, kUp, kUp, kDown});
  crawler->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  for (int frame = 1; frame <= 3; ++frame) {
    Application::Step();
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), crawler->transform()->rotation()), 8.0f * frame, 1e-3f);
    EXPECT_GT(crawler->transform()->forward().y, -1) << "forward tips down";
    EXPECT_LT(crawler->transform()->forward().y, 0);
  }
  EXPECT_FALSE(crawler->grounded);
  EXPECT_TRUE(crawler->GetComponent<engine::Rigidbody>()->useGravity()) << "touching nothing, it falls";
}

TEST_F(CrawlingCreatureTest, ItClimbsWhatItMeetsUnlessItBearsTheTag) {
  Floor();
  for (const char* tag : {"Untagged", CrawlingCreature::kNotClimbedTag}) {
    SCOPED_TRACE(tag);
    engine::GameObject* wall = Box({0, 1, 0.35f}, {4, 2, 0.2f});  // its face 0.25 ahead
    wall->SetTag(tag);
    // The edge sensor rests on the floor, so the downward pitch of a creature over an edge stays
    // out of the result and the 15 degrees come from the wall alone.
    CrawlingCreature* crawler = MakeCrawler({0, 0.1f, 0}, {kAhead, kUp, kUp, kDown});
    Application::Step();
    float climbed = wall->CompareTag(CrawlingCreature::kNotClimbedTag) ? 0.0f : 15.0f;
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), crawler->transform()->rotation()), climbed, 1e-3f);
    if (climbed > 0) {
      EXPECT_GT(crawler->transform()->forward().y, 0) << "pitched up";
    }
    engine::Object::DestroyImmediate(crawler->gameObject());
    engine::Object::DestroyImmediate(wall);
  }
}

TEST_F(CrawlingCreatureTest, UnderACeilingItLetsItselfDownOnAStrandUntilItTouchesTheFloor) {
  Floor();
  Box({0, 3.5f, 0}, {20, 1, 20});  // the ceiling's underside at 3
  auto* prefab = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cylinder);
  // Rays hit colliders, so without one neither this cylinder, which itself stands in the scene,
  // nor the strand copied from it can be taken for a surface by the sensors.
  engine::Object::DestroyImmediate(prefab->GetComponent<engine::Collider>());
  // Crawling along the ceiling's underside, its surface and edge sensors pointing up at it.
  CrawlingCreature* crawler = MakeCrawler({0, 2.95f, -5}, {kAhead, kUp, kUp, kUp}, 0.5f, 4);
  crawler->strandsEnabled = true;
  crawler->strandPrefab = prefab;
  crawler->actionRange = 5;  // a strand on one draw in four

  // The strand comes by chance, so the wait is capped at 200 frames. The count carries on into the
  // descent loop, whose cap of 2000 covers both phases.
  int frames = 0;
  while (!crawler->hanging && frames++ < 200) Application::Step();
  ASSERT_TRUE(crawler->hanging);
  ASSERT_TRUE(crawler->strand);
  EXPECT_EQ(crawler->strand->name(), CrawlingCreature::kStrandName);
  // Once it is upside down, the surface sensor that pointed up at the ceiling points at the floor,
  // and that contact is what ends the descent.
  EXPECT_NEAR(crawler->transform()->up().y, -1, 1e-3f) << "turned over to hang";
  EXPECT_TRUE(Clip(crawler, CrawlingCreature::kHangClip)->enabled());
  Vector3 anchor = crawler->strandAnchor;
  EXPECT_NEAR(anchor.y, 2.95f, 1e-4f);

  float longest = 0;
  // A reference of the test's own, so the strand can still be asked after when the creature has
  // let go of it.
  engine::Ref<engine::GameObject> strand = crawler->strand;
  while (crawler->hanging && frames++ < 2000) {
    // The strand is fitted before the creature moves within a frame, so after a step it matches
    // the position held before that step.
    Vector3 before = crawler->transform()->position();
    Application::Step();
    if (!crawler->hanging) break;
    // A cylinder primitive is 2 units tall at scale 1, so its length is twice its y scale.
    float length = strand->transform()->localScale().y * 2;
    EXPECT_NEAR(length, Vector3::Distance(anchor, before), 1e-4f) << "the strand spans anchor to creature";
    EXPECT_NEAR(strand->transform()->position().y, (anchor.y + before.y) / 2, 1e-4f);
    EXPECT_NEAR(crawler->transform()->position().x, anchor.x, 1e-4f) << "kept under the anchor";
    longest = length;
  }
  EXPECT_FALSE(crawler->hanging);
  EXPECT_TRUE(crawler->grounded);
  Application::Step();
  EXPECT_FALSE(strand) << "the strand is gone";
  EXPECT_LT(crawler->transform()->position().y, 0.2f + 0.1f) << "let go where its surface ray met the floor";
  // From the anchor at 2.95 down to a height of 0.3 is 2.65 units, so a strand longer than 2.6
  // shows that it kept stretching for nearly the whole way down.
  EXPECT_GT(longest, 2.6f);
  EXPECT_TRUE(crawler->model->GetComponent<engine::Animation>()->IsPlaying(CrawlingCreature::kWalkClip));
}

TEST_F(CrawlingCreatureTest, AStrandedCreatureThatStandsStillLetsGoOnTheHundredAndFirstStillFrame) {
  CrawlingCreature* crawler = MakeCrawler({0, 2, 0}, {}, 1, 0);  // speed 0: it never descends
  crawler->strandsEnabled = true;
  // The hanging state is set by hand instead of waiting for a draw. The default sensors touch
  // nothing here, so no contact can end the hang and the still-frame count must do it.
  crawler->hanging = true;
  crawler->strandAnchor = {0, 3, 0};
  crawler->strand = engine::GameObject::Create("Strand");
  crawler->hangRotation = Quaternion::identity();
  Application::Step();  // the first frame takes its height as the reference
  EXPECT_EQ(crawler->stillFrames, 0);
  // The limit is exclusive: a count of 100 still hangs, and the next still frame, the 101st, lets
  // go.
  Application::StepFrames(100);
  EXPECT_TRUE(crawler->hanging);
  EXPECT_EQ(crawler->stillFrames, 100);
  Application::Step();
  EXPECT_FALSE(crawler->hanging) << "more than 100 still frames";
}

TEST_F(CrawlingCreatureTest, WithoutAStrandPrefabAStrandIsOneWarning) {
  Box({0, 3.5f, 0}, {20, 1, 20});
  CrawlingCreature* crawler = MakeCrawler({0, 2.95f, -5}, {kAhead, kUp, kUp, kUp}, 0.5f, 1);
  crawler->strandsEnabled = true;
  crawler->actionRange = 5;
  Application::StepFrames(20);
  EXPECT_FALSE(crawler->hanging);
  // How many draws ask for a strand in 20 frames is left to chance, so the test takes one or more
  // warnings but holds each to the same text.
  EXPECT_GE(log.Count(engine::LogType::Warning), 1);
  for (const std::string& line : log.Texts(engine::LogType::Warning)) EXPECT_EQ(line, CrawlingCreature::kNoStrandPrefabLine);
}

TEST_F(CrawlingCreatureTest, ItsMarkersAreItsSensorRaysAndItsHeight) {
  CrawlingCreature* c = MakeCrawler({1, 0, 0}, Sensors{}, 2);
  Application::Step();  // its size is drawn at start
  engine::Gizmos::RunMarkerPass();
  const auto& calls = engine::Gizmos::LastPass();
  // An assertion that stops the test, since the checks below index up to calls[4].
  ASSERT_EQ(calls.size(), 5u);
  struct Case {
    engine::GameObject* sensor;
    float length;
  };
  // Listed in the order the markers are drawn, front, edge, step, surface, because the loop
  // matches them by index. The fifth marker is the vertical height line.
  const Case rays[] = {{c->frontSensor.get(), 0.6f}, {c->edgeSensor.get(), 0.6f}, {c->stepSensor.get(), 0.5f},
                       {c->surfaceSensor.get(), 0.8f}};
  for (size_t i = 0; i < std::size(rays); ++i) {
    engine::Transform* t = rays[i].sensor->transform();
    EXPECT_EQ(calls[i].from, t->position());
    EXPECT_EQ(calls[i].to, t->position() + t->forward() * rays[i].length) << rays[i].sensor->name();
  }
  EXPECT_EQ(calls[4].from, Vector3(1, 0, 0));
  EXPECT_EQ(calls[4].to, Vector3(1, 0.6f, 0));
}

}  // namespace
}  // namespace creatures_test
