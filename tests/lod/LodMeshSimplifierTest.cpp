// Reducing engine meshes on the main thread, writing reduced arrays into meshes, and the job that
// reduces arrays on a worker.

#include "lod/simplifier/LodMeshSimplifier.h"
#include "lod/simplifier/SimplifyJobRecord.h"

#include "support/EngineTest.h"
#include "support/TestMeshes.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Thread.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

using engine::LogType;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using lod::LodMeshSimplifier;
using lod::MeshArrays;
using lod::SimplifyJobRecord;

// Runs the mesh reduction by its three routes and compares results, logs and errors. Simplify
// takes an engine mesh and gives back either a new one or the source itself, CreateMesh and
// WriteMesh turn plain arrays into a mesh, and SimplifyJob works on a record that a worker thread
// can own. The fixture's log matters as much as the geometry, since a reduction reports one
// summary line and a job must leave that line to Collect. The helpers below build closed or seamed
// sources and count open edges, which is how holes are found.
class LodMeshSimplifierTest : public lantern_test::EngineTest {};

// Edges used by one triangle only, with vertices at one position taken as one: the holes of a
// mesh that was closed.
int OpenEdges(const Mesh& mesh) {
  // Positions are compared exactly, without tolerance, so two copies that differ in the last bit
  // count as different points and show up as a hole.
  std::map<std::tuple<float, float, float>, int> weld;
  std::vector<int> id;
  for (const Vector3& p : mesh.vertices())
    id.push_back(weld.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(weld.size())).first->second);
  // The smaller id goes first in the key, so the two triangles beside an edge count towards the
  // same entry although they run along it in opposite directions.
  std::map<std::pair<int, int>, int> uses;
  const std::vector<int> t = mesh.triangles();
  for (size_t i = 0; i < t.size(); i += 3)
    for (int e = 0; e < 3; ++e) ++uses[std::minmax(id[t[i + e]], id[t[i + (e + 1) % 3]])];
  int open = 0;
  // An edge shared by two triangles is closed. Edges with three or more uses are not reported
  // either, so the result speaks of holes and not of surfaces that meet in one line.
  for (const auto& entry : uses) open += entry.second == 1;
  return open;
}

TEST_F(LodMeshSimplifierTest, PassWeightsFollowTheCompression) {
  auto expectWeights = [](const lod::CollapseWeights& actual, const lod::CollapseWeights& expected) {
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "W" << i + 1;
  };
  // W5 is 0.8 here, which makes w 0.08 at compression 1. Together with the two values below, this
  // fits w = 0.24 / (1 + 2c): 0.24 at 0, 0.08 at 1 and 0.03 at 3.5.
  expectWeights(LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), {0.24f, 0.008f, 0.032f, 64, 0.8f, 4, 16, 400});
  // W5 is 10 w: w = 0.24 at compression 0, 0.03 at 3.5.
  EXPECT_FLOAT_EQ(LodMeshSimplifier::PassWeights(0, 1, 1, 1, 1)[4], 2.4f);
  EXPECT_FLOAT_EQ(LodMeshSimplifier::PassWeights(3.5f, 1, 1, 1, 1)[4], 0.3f);
  // Each of the four weights scales its own costs.
  expectWeights(LodMeshSimplifier::PassWeights(1, 2, 3, 4, 5), {0.96f, 0.032f, 0.032f, 192, 0.8f, 8, 80, 400});
}

// Each round reduces the untouched source again, not the last result, and must give fewer
// triangles than the round before. Comparing neighbours this way tests the order of the
// compressions without fixing exact counts.
TEST_F(LodMeshSimplifierTest, SphereGetsCoarserWithCompressionAndStaysWhole) {
  Mesh* sphere = lantern_test::SubdividedSphere(3);
  size_t previous = sphere->triangles().size() / 3;
  for (float compression : {0.5f, 1.0f, 2.0f}) {
    Mesh* reduced = LodMeshSimplifier::Simplify(sphere, 0, 0, compression, 1);
    const std::vector<int> triangles = reduced->triangles();
    EXPECT_LT(triangles.size() / 3, previous) << "compression " << compression;
    EXPECT_GT(triangles.size(), 0u);
    // Asserted and not just expected, because OpenEdges looks vertices up by these indices and
    // would read outside its list if one were out of range.
    for (int v : triangles) ASSERT_TRUE(v >= 0 && v < reduced->vertexCount()) << "compression " << compression;
    EXPECT_EQ(OpenEdges(*reduced), 0) << "compression " << compression;
    EXPECT_EQ(reduced->normals().size(), static_cast<size_t>(reduced->vertexCount()));
    EXPECT_EQ(reduced->tangents().size(), static_cast<size_t>(reduced->vertexCount()));
    previous = triangles.size() / 3;
  }
}

TEST_F(LodMeshSimplifierTest, SummaryLineCountsVerticesAndTriangles) {
  Mesh* sphere = lantern_test::SubdividedSphere(3);
  Mesh* reduced = LodMeshSimplifier::Simplify(sphere, 0, 0, 1, 1);
  const std::vector<std::string> lines = log.Texts(LogType::Log);
  ASSERT_EQ(lines.size(), 1u);
  // The text is compared only as far as the word started, because the times after it differ from
  // run to run. The source counts of 642 and 1280 are those of the sphere at three subdivisions.
  const std::string expected = "Mesh simplified at compression 1: vertices 642 -> " + std::to_string(reduced->vertexCount()) +
                               ", triangles 1280 -> " + std::to_string(reduced->triangles().size() / 3) + " | started ";
  EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
  EXPECT_NE(lines[0].find(", finished "), std::string::npos);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LodMeshSimplifierTest, AnUnreadableMeshComesBackUnchanged) {
  Mesh* sphere = lantern_test::SubdividedSphere(1, "Rock");
  // Taken through vertexData, which still answers once the mesh has been made unreadable, so the
  // contents can be compared afterwards.
  const std::vector<Vector3> before = sphere->vertexData();
  sphere->UploadMeshData(true);
  // In-place reduction is asked for here, the case in which the source could be damaged. The same
  // pointer must come back, with one error logged and nothing thrown.
  EXPECT_EQ(LodMeshSimplifier::Simplify(sphere, 0, 1, 1, 1), sphere);
  EXPECT_EQ(log.Texts(LogType::Error),
            std::vector<std::string>{"Mesh simplifier: the data of mesh 'Rock' cannot be read; it is returned unchanged"});
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(sphere->vertexData(), before);
  // A null mesh is treated differently from an unreadable one: it throws, since there is no mesh
  // to hand back.
  EXPECT_THROW(LodMeshSimplifier::Simplify(nullptr, 0, 0, 1, 1), engine::NullReferenceException);
}

TEST_F(LodMeshSimplifierTest, AMeshWithoutVerticesComesBackUnchanged) {
  auto* empty = new Mesh();
  // A new mesh is requested, yet the source itself is returned, so a caller cannot take for
  // granted that the result is a separate object.
  EXPECT_EQ(LodMeshSimplifier::Simplify(empty, 0, 0, 1, 1), empty);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find(LodMeshSimplifier::kNoPositions), std::string::npos);
}

TEST_F(LodMeshSimplifierTest, ANewMeshLeavesTheSourceButItsMissingNormals) {
  Mesh* sphere = lantern_test::SubdividedSphere(3);
  sphere->SetNormals({});
  // Given a full set of tangents so that the test can tell whether the source keeps its other
  // channels while the missing normals are written to it.
  sphere->SetTangents(std::vector<engine::Vector4>(static_cast<size_t>(sphere->vertexCount()), {1, 0, 0, 1}));
  const int vertices = sphere->vertexCount();
  Mesh* reduced = LodMeshSimplifier::Simplify(sphere, 0, 0, 1, 1);
  ASSERT_NE(reduced, sphere);
  EXPECT_EQ(sphere->vertexCount(), vertices);
  EXPECT_EQ(sphere->tangents().size(), static_cast<size_t>(vertices));
  // The costs needed normals: the source has them now.
  EXPECT_EQ(sphere->normals().size(), static_cast<size_t>(vertices));
  EXPECT_LT(reduced->vertexCount(), vertices);
}

// Writing fewer vertices into the same mesh would leave older channels at the wrong length, so
// they have to go first. Tangents and colours that are not written again must therefore end up
// empty, not stale, while the bind poses, which do not go by vertex, are kept.
TEST_F(LodMeshSimplifierTest, InPlaceTheSourceLosesItsOldChannelsFirst) {
  Mesh* sphere = lantern_test::SubdividedSphere(3);
  const size_t vertices = static_cast<size_t>(sphere->vertexCount());
  sphere->SetUv({});
  sphere->SetTangents(std::vector<engine::Vector4>(vertices, {1, 0, 0, 1}));
  // Black colours carry nothing and are not written again.
  sphere->SetColors32(std::vector<engine::Color32>(vertices, {0, 0, 0, 255}));
  sphere->SetBindposes({engine::Matrix4x4::identity()});
  Mesh* reduced = LodMeshSimplifier::Simplify(sphere, 0, 1, 1, 1);
  ASSERT_EQ(reduced, sphere);
  EXPECT_LT(static_cast<size_t>(sphere->vertexCount()), vertices);
  EXPECT_TRUE(sphere->tangents().empty()) << "no texture coordinates, no tangents";
  EXPECT_TRUE(sphere->colors32().empty());
  EXPECT_EQ(sphere->bindposes().size(), 1u);
  EXPECT_EQ(sphere->subMeshCount(), 1);
  EXPECT_EQ(sphere->normals().size(), static_cast<size_t>(sphere->vertexCount()));
}

TEST_F(LodMeshSimplifierTest, SubMeshesSurviveTheRoundTrip) {
  Mesh* sphere = lantern_test::SubdividedSphere(3);
  // Copied before the split, because the calls below overwrite the triangles. The 1280 triangles
  // hold 3840 indices, so 1920 gives each sub-mesh 640 triangles.
  const std::vector<int> all = sphere->triangles();
  sphere->SetSubMeshCount(2);
  sphere->SetTriangles(std::vector<int>(all.begin(), all.begin() + 1920), 0);
  sphere->SetTriangles(std::vector<int>(all.begin() + 1920, all.end()), 1);
  Mesh* reduced = LodMeshSimplifier::Simplify(sphere, 0, 0, 1, 1);
  ASSERT_EQ(reduced->subMeshCount(), 2);
  // The counts are checked one by one as well as in sum, since a total alone would not reveal that
  // one sub-mesh had been emptied or merged into the other.
  EXPECT_GT(reduced->GetIndexCount(0), 0);
  EXPECT_GT(reduced->GetIndexCount(1), 0);
  EXPECT_LT(reduced->GetIndexCount(0) + reduced->GetIndexCount(1), static_cast<int>(all.size()));
}

// A torus whose seam copies stand exactly at their partners' positions: made by the formula, the
// last ring and side are a unit in the last place away (the sine of a whole turn is not 0).
Mesh* WeldedTorus(int rings, int sides) {
  Mesh* torus = lantern_test::Torus(rings, sides, 1.0f, 0.3f);
  std::vector<Vector3> vertices = torus->vertices();
  // The grid has one more ring and side than the torus needs, and the remainders send the extra
  // ones back to the first. With 24 rings and 12 sides, the last vertex, 324, takes the position
  // of vertex 0. Overwriting in place is fine, because the vertices read from map to themselves
  // and never change.
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j <= sides; ++j) vertices[i * (sides + 1) + j] = vertices[(i % rings) * (sides + 1) + j % sides];
  torus->SetVertices(vertices);
  return torus;
}

// A seamed cube of `cells` cells a face stretched to a box of kBoxSize and moved to kBoxCentre.
const Vector3 kBoxSize(2.5f, 0.7f, 1.3f), kBoxCentre(3.7f, -1.2f, 0.4f);
Mesh* SeamedBox(int cells) {
  Mesh* box = lantern_test::SeamedCube(cells);
  std::vector<Vector3> vertices = box->vertices();
  // Scales about the origin first and moves afterwards, so the centre is not scaled along with the
  // size.
  for (Vector3& p : vertices) p = Vector3::Scale(p, kBoxSize) + kBoxCentre;
  box->SetVertices(vertices);
  // The bounds have to follow the moved vertices, as the reduction takes the bounds of a mesh as
  // one of its inputs.
  box->RecalculateBounds();
  return box;
}

// Seams hold whatever collapses along them or across them: vertices at one position move as one,
// so a mesh closed where its seams are welded stays closed, and a box's stay on its faces.
TEST_F(LodMeshSimplifierTest, SeamsStayClosedAtEveryCompression) {
  const Vector3 unit(1, 1, 1), origin;
  struct Source {
    std::string what;
    // A plain function pointer is enough because the lambdas below capture nothing. Building the
    // mesh anew for each compression keeps one reduction from affecting the next.
    Mesh* (*make)();
    bool box;
    Vector3 size, centre;
  };
  const Source sources[] = {
      {"cube of 3 cells a face", [] { return lantern_test::SeamedCube(3); }, true, unit, origin},
      {"cube of 4 cells a face", [] { return lantern_test::SeamedCube(4); }, true, unit, origin},
      {"cube of 6 cells a face", [] { return lantern_test::SeamedCube(6); }, true, unit, origin},
      {"cube of 8 cells a face", [] { return lantern_test::SeamedCube(8); }, true, unit, origin},
      {"cube of 10 cells a face", [] { return lantern_test::SeamedCube(10); }, true, unit, origin},
      {"cube of 12 cells a face", [] { return lantern_test::SeamedCube(12); }, true, unit, origin},
      {"cube of 16 cells a face", [] { return lantern_test::SeamedCube(16); }, true, unit, origin},
      {"box of 10 cells a face, stretched and moved", [] { return SeamedBox(10); }, true, kBoxSize, kBoxCentre},
      {"torus with seam copies", [] { return WeldedTorus(24, 12); }, false, unit, origin},
      {"globe with a seam and poles", [] { return lantern_test::GlobeSphere(24, 12); }, false, unit, origin},
  };
  for (const Source& source : sources)
    for (float compression : {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 8.0f}) {
      const std::string what = source.what + " at compression " + std::to_string(compression);
      Mesh* mesh = source.make();
      // The source is checked first: if it had open edges of its own, open edges in the result
      // would say nothing about the reduction.
      ASSERT_EQ(OpenEdges(*mesh), 0) << what;
      Mesh* reduced = LodMeshSimplifier::Simplify(mesh, 0, 0, compression, 1);
      EXPECT_EQ(OpenEdges(*reduced), 0) << what;
      if (!source.box) continue;
      // On a face, the largest of the three coordinates measured in half sizes from the centre is 1.
      float off = 0;
      for (const Vector3& p : reduced->vertices()) {
        float largest = 0;
        // For the stretched box, a vertex at x = 4.95 lies 1.25 from the centre at 3.7, and half
        // the width is 1.25, so it measures 1. Dividing by the half size lets one tolerance serve
        // for each axis and box.
        for (int a = 0; a < 3; ++a) largest = std::max(largest, std::fabs(p[a] - source.centre[a]) / (source.size[a] * 0.5f));
        // The difference is taken without its sign, so a vertex pulled inside the box counts as
        // much as one pushed out of it.
        off = std::max(off, std::fabs(largest - 1.0f));
      }
      EXPECT_LT(off, 1e-4f) << what << ": a vertex left the box's faces";
    }
}

// Twenty triangles over a strip of 22 vertices, with texture coordinates when asked.
MeshArrays Strip(bool uv) {
  MeshArrays m;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 2; ++j) {
      // Vertices go in pairs along x, so index 2i + j is column i and row j. GridTriangles over 10
      // by 1 cells yields 60 indices, the length the offsets in the tests below are measured
      // against.
      m.positions.push_back({static_cast<float>(i), static_cast<float>(j), 0});
      if (uv) m.uv[0].push_back({i / 10.0f, static_cast<float>(j)});
    }
  m.triangles = lantern_test::GridTriangles(10, 1);
  return m;
}

TEST_F(LodMeshSimplifierTest, WriteMeshSplitsTheTrianglesByOffset) {
  MeshArrays m = Strip(true);
  // A sub-mesh runs from its offset to the next one, and the last runs to the end of the list.
  // Here that means 0 to 30, an empty one from 30 to 30, and 30 to 60.
  std::vector<int> offsets = {0, 30, 30};
  Mesh* mesh = LodMeshSimplifier::CreateMesh(m, {}, offsets, 0);
  ASSERT_EQ(mesh->subMeshCount(), 3);
  EXPECT_EQ(mesh->GetIndexCount(0), 30);
  EXPECT_EQ(mesh->GetIndexCount(1), 0);
  EXPECT_EQ(mesh->GetIndexCount(2), 30);

  offsets = {-6, 30};
  mesh = LodMeshSimplifier::CreateMesh(m, {}, offsets, 0);
  // The negative offset is raised to 0 in the caller's own vector as well, so the list passed in
  // is not left as it was.
  EXPECT_EQ(offsets, (std::vector<int>{0, 30}));
  EXPECT_EQ(mesh->GetIndexCount(0), 30);

  // An offset past the list is refused before the mesh changes.
  Mesh* target = lantern_test::SubdividedSphere(1);
  const int vertices = target->vertexCount();
  // The list has 60 indices, so 61 lies outside it. The unchanged vertex count shows that the
  // offsets are checked before anything is written.
  offsets = {0, 61};
  EXPECT_THROW(LodMeshSimplifier::WriteMesh(*target, m, {}, offsets, 0), engine::IndexOutOfRangeException);
  EXPECT_EQ(target->vertexCount(), vertices);
}

TEST_F(LodMeshSimplifierTest, WriteMeshSetsTheChannelsThatArePresent) {
  struct Case {
    const char* what;
    bool uv;
    bool uv3;
    bool tangents;
  } cases[] = {{"uv", true, false, true}, {"uv3 without uv2", true, true, true}, {"no uv, no tangents", false, true, false}};
  for (const Case& c : cases) {
    MeshArrays m = Strip(c.uv);
    // Channel index 2 is the third set, and the second stays empty. The mesh must keep that gap
    // and not move the third set down into the second.
    if (c.uv3) m.uv[2].assign(m.positions.size(), Vector2(0.5f, 0.5f));
    std::vector<int> offsets = {0};
    Mesh* mesh = LodMeshSimplifier::CreateMesh(m, {}, offsets, 0);
    EXPECT_TRUE(mesh->uv2().empty()) << c.what;
    EXPECT_EQ(mesh->uv3().size(), c.uv3 ? m.positions.size() : 0u) << c.what;
    EXPECT_EQ(mesh->tangents().size(), c.tangents ? m.positions.size() : 0u) << c.what;
    EXPECT_EQ(mesh->normals().size(), m.positions.size()) << c.what << ": recalculated, none were given";
  }
  // Tangents run along u: here +x, with the texture not mirrored.
  MeshArrays m = Strip(true);
  std::vector<int> offsets = {0};
  const engine::Vector4 tangent = LodMeshSimplifier::CreateMesh(m, {}, offsets, 0)->tangents()[3];
  EXPECT_NEAR(tangent.x, 1, 1e-5f);
  // The tolerance is 0, so the sign in w must be exactly 1 or -1; either is accepted.
  EXPECT_NEAR(std::fabs(tangent.w), 1, 0);
}

// A job record filled from the arrays of a mesh, every optional entry left absent.
std::shared_ptr<SimplifyJobRecord> JobFor(Mesh& mesh, float compression) {
  std::vector<engine::Matrix4x4> bindposes;
  std::vector<int> offsets;
  // The bind poses are read because the call returns them, but they are not passed on, which
  // leaves that entry of the record absent along with the normals.
  MeshArrays arrays = LodMeshSimplifier::ReadMesh(mesh, bindposes, offsets);
  auto job = std::make_shared<SimplifyJobRecord>();
  job->compression = compression;
  job->positions = arrays.positions;
  job->triangles = arrays.triangles;
  job->subMeshOffsets = offsets;
  job->bounds = mesh.bounds();
  // The four coordinate channels and the colours are set even when they are empty, because a job
  // treats an absent one as an error.
  for (int c = 0; c < 4; ++c) job->uv[c] = arrays.uv[c];
  job->colours = arrays.colours;
  return job;
}

// The record carries no weights, so the job has to fall back to ones. The proof is an exact match
// with ReduceArrays, called here with weights of one spelled out.
TEST_F(LodMeshSimplifierTest, AJobWithoutWeightsReducesAsWeightsOfOne) {
  Mesh* sphere = lantern_test::SubdividedSphere(3);
  std::shared_ptr<SimplifyJobRecord> job = JobFor(*sphere, 1);
  engine::Thread worker = engine::Thread::Start(&LodMeshSimplifier::SimplifyJob, job);
  // The record is shared with the worker, so nothing in it is read until the thread has ended.
  worker.Join();
  ASSERT_TRUE(job->done());

  // The same reduction on this thread, without normals as the job had none.
  std::vector<engine::Matrix4x4> bindposes;
  std::vector<int> offsets;
  MeshArrays arrays = LodMeshSimplifier::ReadMesh(*sphere, bindposes, offsets);
  // ReadMesh delivers the sphere's normals, which the job never received. Left in, they would give
  // this run different input and the comparison would mean nothing.
  arrays.normals.clear();
  MeshArrays expected = LodMeshSimplifier::ReduceArrays(arrays, 1, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1),
                                                        offsets, sphere->bounds());
  EXPECT_EQ(job->positions, expected.positions);
  EXPECT_EQ(job->triangles, expected.triangles);
  EXPECT_EQ(job->uv[0], expected.uv[0]);
  EXPECT_EQ(job->subMeshOffsets, offsets);
  // Entries that were absent come back present. The normals are an empty list, not missing, so a
  // reader can use them without testing for presence first.
  ASSERT_TRUE(job->normals.has_value());
  EXPECT_TRUE(job->normals->empty());
  EXPECT_TRUE(job->bindposes.has_value());

  // The summary is the main thread's to write, once.
  EXPECT_TRUE(log.lines().empty());
  job->Collect();
  // The second call must add nothing: the single line checked below stands for both.
  job->Collect();
  ASSERT_EQ(log.Texts(LogType::Log).size(), 1u);
  EXPECT_EQ(log.Texts(LogType::Log)[0].rfind("Mesh simplified at compression 1: vertices 642 -> ", 0), 0u);
  EXPECT_NE(log.Texts(LogType::Log)[0].find("job started "), std::string::npos);
}

// An exception must not leave the worker, so the job keeps it, still marks itself done, and lets
// Collect throw it on the calling thread. Each case spoils one entry, and the message has to name
// what was missing or tell of the bad index.
TEST_F(LodMeshSimplifierTest, AFailedJobEndsAndItsErrorReachesTheMainThread) {
  struct Case {
    const char* what;
    void (*spoil)(SimplifyJobRecord&);
    const char* message;
  } cases[] = {
      {"no positions", [](SimplifyJobRecord& j) { j.positions.reset(); }, "'positions'"},
      {"no third uv channel", [](SimplifyJobRecord& j) { j.uv[2].reset(); }, "'uv3'"},
      {"no colours", [](SimplifyJobRecord& j) { j.colours.reset(); }, "'colours'"},
      {"a bad index", [](SimplifyJobRecord& j) { (*j.triangles)[0] = 100000; }, "Index was outside"},
  };
  for (const Case& c : cases) {
    Mesh* sphere = lantern_test::SubdividedSphere(1);
    std::shared_ptr<SimplifyJobRecord> job = JobFor(*sphere, 1);
    c.spoil(*job);
    engine::Thread worker = engine::Thread::Start(&LodMeshSimplifier::SimplifyJob, job);
    worker.Join();
    // Done means ended, not succeeded. A caller that waits for it would otherwise wait for ever on
    // a failed job.
    ASSERT_TRUE(job->done()) << c.what;
    try {
      job->Collect();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    // Neither the worker nor the failed Collect writes a line; the exception is the only report.
    EXPECT_TRUE(log.lines().empty()) << c.what;
  }
  // Empty arrays count as present.
  Mesh* sphere = lantern_test::SubdividedSphere(1);
  std::shared_ptr<SimplifyJobRecord> job = JobFor(*sphere, 1);
  // Assigning an empty vector gives the entry a value, unlike the reset used above, so the job
  // accepts it. It runs directly on this thread, as the outcome does not depend on a worker.
  job->uv[0] = std::vector<Vector2>{};
  LodMeshSimplifier::SimplifyJob(job);
  EXPECT_NO_THROW(job->Collect());
}

TEST_F(LodMeshSimplifierTest, ARecordNotYetDoneCannotBeCollected) {
  SimplifyJobRecord record;
  EXPECT_FALSE(record.done());
  // Collect does not wait for a job. Called too early it throws, so callers have to check done or
  // join the thread first.
  EXPECT_THROW(record.Collect(), engine::InvalidOperationException);
}

}  // namespace
