/*
 * Draws lines through the gizmo and debug calls from a behaviour's Update, steps the application
 * and reads them back from LineRecord in drawing order. The `drawing` flag lets the test compare a
 * frame that drew with one that did not.
 */
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LineRecord.h"
#include "engine/render/Gizmos.h"
#include "support/EngineTest.h"

namespace line_record_test {

using engine::Application;
using engine::Color;
using engine::LineRecord;
using engine::LineSource;
using engine::Vector3;

// Sketches a gizmo line in its own colour and two debug lines while `drawing` is on.
class Sketcher : public engine::Behaviour {
  LANTERN_OBJECT(Sketcher, engine::Behaviour)
  void Update() override {
    if (!drawing) return;
    engine::Gizmos::SetColor(Color::red());
    engine::Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    engine::Debug::DrawRay({0, 1, 0}, {0, 0, 2}, Color::green(), 0.5f);
    // No colour is passed, so this line must come back white although the gizmo colour was set to
    // red earlier in the same Update.
    engine::Debug::DrawLine({1, 1, 1}, {2, 2, 2});
  }
  bool drawing = true;
};
LANTERN_REGISTER(Sketcher) {}

class LineRecordTest : public lantern_test::EngineTest {};

TEST_F(LineRecordTest, LinesAreReadBackWithTheirColoursForTheFrameThatDrewThem) {
  auto* sketcher = engine::GameObject::Create("Sketcher")->AddComponent<Sketcher>();
  Application::StepFrames(2);
  const auto& lines = LineRecord::Lines();
  // Two frames draw six lines in all, so a count of three shows that a frame's lines replace those
  // of the frame before. The assert also guards the indexing below.
  ASSERT_EQ(lines.size(), 3u) << "the second frame's lines only";
  EXPECT_EQ(lines[0].source, LineSource::Gizmo);
  EXPECT_EQ(lines[0].end, Vector3(1, 0, 0));
  EXPECT_EQ(lines[0].color, Color::red());
  EXPECT_EQ(lines[1].source, LineSource::Debug);
  EXPECT_EQ(lines[1].start, Vector3(0, 1, 0));
  EXPECT_EQ(lines[1].end, Vector3(0, 1, 2)) << "a ray ends at start + direction";
  EXPECT_EQ(lines[1].color, Color::green());
  EXPECT_FLOAT_EQ(lines[1].duration, 0.5f);
  EXPECT_EQ(lines[2].color, Color::white()) << "the debug default, not the gizmo colour";

  sketcher->drawing = false;
  Application::Step();
  EXPECT_TRUE(LineRecord::Lines().empty());
}

}  // namespace line_record_test
