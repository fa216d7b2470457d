/*
 * Checks what a Mesh stores and what it refuses: vertex channels, sub-meshes, blend shapes, the
 * readable flag and copying. Most tests start from FullMesh, a square with every channel set, and
 * then change one thing. Two kinds of failure are kept apart: a channel of the wrong length is
 * logged and ignored, while a bad sub-mesh or vertex index, or a read from an unreadable mesh,
 * throws.
 */
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mesh_test {

using engine::BoneWeight;
using engine::Color32;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using MeshTest = lantern_test::EngineTest;

// Four vertices of a square, every channel set, and three sub-meshes (one triangle, one empty,
// two triangles).
Mesh* FullMesh() {
  auto* m = new Mesh();
  m->SetName("square");
  // Vertices go in first because the other per-vertex channels are measured against their count,
  // and a list of another length is refused.
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetNormals(std::vector<Vector3>(4, Vector3::back()));
  m->SetTangents(std::vector<Vector4>(4, Vector4(1, 0, 0, -1)));
  m->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // The four uv channels hold different values, so a getter that returned the wrong one would be
  // noticed.
  m->SetUv2({{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}});
  m->SetUv3(std::vector<Vector2>(4, {0.25f, 0.75f}));
  m->SetUv4(std::vector<Vector2>(4, {1, 2}));
  m->SetColors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {1, 2, 3, 4}});
  // Each vertex follows bone 0 by 0.75 and bone 1 by 0.25, which add up to 1; hence the two bind
  // poses below.
  m->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{0, 1, 0, 0, 0.75f, 0.25f, 0, 0}));
  m->SetBindposes({Matrix4x4::identity(), Matrix4x4::Translate({0, -1, 0})});
  // Must come before the triangles: setting those of sub-mesh 2 throws while there are fewer than
  // three sub-meshes.
  m->SetSubMeshCount(3);
  m->SetTriangles({0, 1, 2}, 0);
  // Sub-mesh 1 is skipped on purpose, so that joining and counting are tried across an empty one.
  m->SetTriangles({0, 2, 3, 2, 1, 0}, 2);
  return m;
}

TEST_F(MeshTest, ThreeSubMeshesRoundTripEveryChannelAndJoinTheirTriangles) {
  Mesh* m = FullMesh();
  EXPECT_EQ(m->vertexCount(), 4);
  EXPECT_THAT(m->normals(), ElementsAreArray(std::vector<Vector3>(4, Vector3::back())));
  EXPECT_THAT(m->tangents(), ElementsAreArray(std::vector<Vector4>(4, Vector4(1, 0, 0, -1))));
  EXPECT_THAT(m->uv2(), ElementsAre(Vector2(0, 0), Vector2(0, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.5f, 0)));
  EXPECT_THAT(m->uv3(), ElementsAreArray(std::vector<Vector2>(4, {0.25f, 0.75f})));
  EXPECT_THAT(m->uv4(), ElementsAreArray(std::vector<Vector2>(4, {1, 2})));
  EXPECT_THAT(m->colors32(), ElementsAre(Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 128),
                                         Color32(1, 2, 3, 4)));
  // Reads the third colour, set as bytes (0, 0, 255, 128), as floats; its alpha becomes 128 / 255,
  // about 0.5.
  EXPECT_EQ(m->colors()[2], engine::Color(0, 0, 1, 128 / 255.0f)) << "one colour channel, read either way";
  EXPECT_EQ(m->boneWeights()[3], (BoneWeight{0, 1, 0, 0, 0.75f, 0.25f, 0, 0}));
  EXPECT_THAT(m->bindposes(), ElementsAre(Matrix4x4::identity(), Matrix4x4::Translate({0, -1, 0})));

  EXPECT_EQ(m->subMeshCount(), 3);
  EXPECT_THAT(m->GetTriangles(0), ElementsAre(0, 1, 2));
  EXPECT_THAT(m->GetTriangles(1), IsEmpty());
  EXPECT_EQ(m->GetIndexCount(2), 6);
  // Three indices from sub-mesh 0, none from 1 and six from 2.
  EXPECT_THAT(m->triangles(), ElementsAre(0, 1, 2, 0, 2, 3, 2, 1, 0)) << "joined in sub-mesh order";

  // Without a sub-mesh index the call replaces the whole list, so the other two sub-meshes go.
  m->SetTriangles({3, 2, 1});
  EXPECT_EQ(m->subMeshCount(), 1) << "the whole list makes one sub-mesh";
  EXPECT_THAT(m->triangles(), ElementsAre(3, 2, 1));

  m->Clear();
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_THAT(m->uv3(), IsEmpty());
  EXPECT_THAT(m->colors32(), IsEmpty());
  EXPECT_THAT(m->bindposes(), IsEmpty());
  // Clearing leaves one empty sub-mesh, not zero.
  EXPECT_EQ(m->subMeshCount(), 1);
  EXPECT_THAT(m->triangles(), IsEmpty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MeshTest, AChannelOfTheWrongLengthIsRefusedWithOneErrorLine) {
  // Pairs a setter called with a list of the wrong length with a getter that tells how long the
  // channel is afterwards. The uv4 case passes five entries, one too many; the others pass a
  // single entry.
  struct Case {
    const char* channel;
    std::function<void(Mesh&)> set;
    std::function<size_t(const Mesh&)> length;
  };
  const Case cases[] = {
      {"normals", [](Mesh& m) { m.SetNormals({Vector3::up()}); }, [](const Mesh& m) { return m.normals().size(); }},
      {"tangents", [](Mesh& m) { m.SetTangents({Vector4()}); }, [](const Mesh& m) { return m.tangents().size(); }},
      {"uv", [](Mesh& m) { m.SetUv({{0, 0}}); }, [](const Mesh& m) { return m.uv().size(); }},
      {"uv4", [](Mesh& m) { m.SetUv4(std::vector<Vector2>(5)); }, [](const Mesh& m) { return m.uv4().size(); }},
      {"colors", [](Mesh& m) { m.SetColors({engine::Color::red()}); }, [](const Mesh& m) { return m.colors().size(); }},
      {"colors32", [](Mesh& m) { m.SetColors32({Color32()}); }, [](const Mesh& m) { return m.colors32().size(); }},
      {"boneWeights", [](Mesh& m) { m.SetBoneWeights({BoneWeight{}}); },
       [](const Mesh& m) { return m.boneWeights().size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // A new mesh for each case, with the log cleared after it is built, so the count belongs to
    // the refused call alone.
    Mesh* m = FullMesh();
    log.Clear();
    c.set(*m);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(std::string("Mesh.") + c.channel));
    // Four is the old length: the refused list neither replaces the channel nor empties it.
    EXPECT_EQ(c.length(*m), 4u) << "the channel stays as it was";
  }

  // An empty list removes a channel; vertices of another count drop the channels that no longer fit.
  Mesh* m = FullMesh();
  log.Clear();
  // Empty is the one length besides the vertex count that is accepted, and it logs nothing.
  m->SetUv2({});
  EXPECT_THAT(m->uv2(), IsEmpty());
  // Going from four vertices to three is allowed, not refused: the channels of length four are
  // dropped silently.
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_THAT(m->normals(), IsEmpty());
  EXPECT_THAT(m->uv(), IsEmpty());
  EXPECT_THAT(m->boneWeights(), IsEmpty());
  // All triangles go, even (0, 1, 2) in sub-mesh 0, whose indices would still fit three vertices.
  EXPECT_THAT(m->triangles(), IsEmpty()) << "index 3 is gone";
  EXPECT_EQ(m->bindposes().size(), 2u) << "bind poses belong to the bones, not the vertices";
  EXPECT_EQ(log.ErrorCount(), 0);
}

// With three sub-meshes the valid indices are 0 to 2, and with four vertices a triangle may use 0
// to 3. Each call breaks one rule, and the joined list afterwards shows that none of them changed
// anything.
TEST_F(MeshTest, BadSubMeshIndicesThrowAndLeaveTheMeshAlone) {
  Mesh* m = FullMesh();
  EXPECT_THROW(m->GetTriangles(3), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(m->GetTriangles(-1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(m->SetTriangles({0, 1, 2}, 3), engine::ArgumentOutOfRangeException);
  // Sub-mesh 1 exists, so it is the vertex index 4 that is refused.
  EXPECT_THROW(m->SetTriangles({0, 1, 4}, 1), engine::ArgumentException);
  // Two indices don't make a whole triangle.
  EXPECT_THROW(m->SetTriangles({0, 1}, 1), engine::ArgumentException);
  EXPECT_THAT(m->triangles(), ElementsAre(0, 1, 2, 0, 2, 3, 2, 1, 0));
  // Growing appends empty sub-meshes and keeps the existing ones.
  m->SetSubMeshCount(4);
  EXPECT_THAT(m->GetTriangles(3), IsEmpty());
  // Shrinking cuts from the end, so the six indices of sub-mesh 2 are lost and the three of
  // sub-mesh 0 remain.
  m->SetSubMeshCount(1);
  EXPECT_THAT(m->triangles(), ElementsAre(0, 1, 2));
}

TEST_F(MeshTest, AnUnreadableMeshThrowsOnEveryReadButKeepsItsCountsAndBounds) {
  Mesh* m = FullMesh();
  m->UploadMeshData(false);
  EXPECT_TRUE(m->isReadable()) << "uploading alone keeps the data readable";
  // True gives up reading from script; it is this argument, not the upload, that makes the reads
  // below throw.
  m->UploadMeshData(true);
  EXPECT_FALSE(m->isReadable());
  // One entry for each getter that hands out mesh data. A getter added to Mesh with the same check
  // belongs in this table too.
  const std::pair<const char*, std::function<void()>> reads[] = {
      {"vertices", [m] { m->vertices(); }},     {"normals", [m] { m->normals(); }},
      {"tangents", [m] { m->tangents(); }},     {"uv", [m] { m->uv(); }},
      {"uv2", [m] { m->uv2(); }},               {"uv3", [m] { m->uv3(); }},
      {"uv4", [m] { m->uv4(); }},               {"colors", [m] { m->colors(); }},
      {"colors32", [m] { m->colors32(); }},     {"boneWeights", [m] { m->boneWeights(); }},
      {"bindposes", [m] { m->bindposes(); }},   {"triangles", [m] { m->triangles(); }},
      {"GetTriangles", [m] { m->GetTriangles(0); }},
  };
  for (const auto& [what, read] : reads) EXPECT_THROW(read(), engine::InvalidOperationException) << what;
  // Counts and bounds are not guarded by the readable flag, so they must still give the values
  // from before the upload.
  EXPECT_EQ(m->vertexCount(), 4);
  EXPECT_EQ(m->subMeshCount(), 3);
  EXPECT_EQ(m->GetIndexCount(2), 6);
  EXPECT_EQ(m->bounds().size(), Vector3(1, 1, 0));
  // indexData() does not go through the check that triangles() makes; its nine entries are 3 + 0 +
  // 6.
  EXPECT_EQ(m->indexData().size(), 9u) << "the engine's own users still see the geometry";
}

TEST_F(MeshTest, BlendShapesAreCountedByName) {
  Mesh* m = FullMesh();
  EXPECT_EQ(m->blendShapeCount(), 0);
  // One delta for each of the square's four vertices; a list of another length is refused below.
  std::vector<Vector3> deltas(4, Vector3::up());
  m->AddBlendShapeFrame("smile", 50, deltas, {}, {});
  // A second frame under a known name extends that shape, so three accepted frames make two
  // shapes.
  m->AddBlendShapeFrame("smile", 100, deltas, {}, {});
  m->AddBlendShapeFrame("blink", 100, deltas, deltas, {});
  EXPECT_EQ(m->blendShapeCount(), 2);
  m->AddBlendShapeFrame("frown", 100, {Vector3::up()}, {}, {});
  // The log has not been cleared in this test, so this also shows that the three frames before
  // were accepted without an error.
  EXPECT_EQ(log.ErrorCount(), 1) << "one delta for four vertices";
  EXPECT_EQ(m->blendShapeCount(), 2);
  m->ClearBlendShapes();
  EXPECT_EQ(m->blendShapeCount(), 0);
}

TEST_F(MeshTest, AnInstantiatedMeshOrMaterialIsAnIndependentCopy) {
  Mesh* original = FullMesh();
  Mesh* copy = engine::Object::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "square (Clone)");
  EXPECT_THAT(copy->triangles(), ElementsAreArray(original->triangles()));
  EXPECT_EQ(copy->subMeshCount(), 3);
  EXPECT_THAT(copy->uv4(), ElementsAreArray(original->uv4()));
  EXPECT_THAT(copy->bindposes(), ElementsAreArray(original->bindposes()));
  // Edits the copy and then reads the original: shared index or uv storage would show up there.
  copy->SetTriangles({1, 2, 3}, 0);
  copy->SetUv3({});
  EXPECT_THAT(original->GetTriangles(0), ElementsAre(0, 1, 2));
  EXPECT_EQ(original->uv3().size(), 4u);

  engine::Material material;
  material.SetMatrix("_Projection", Matrix4x4::Scale({2, 2, 2}));
  material.SetColor(engine::Color::red());
  engine::Material* twin = engine::Object::Instantiate(&material);
  EXPECT_EQ(twin->GetMatrix("_Projection"), Matrix4x4::Scale({2, 2, 2}));
  // A matrix that was never set reads as identity instead of failing.
  EXPECT_EQ(twin->GetMatrix("_Unset"), Matrix4x4::identity());
  // The same check for the material's properties: changing the twin must leave both the matrix and
  // the colour of the first as they were.
  twin->SetMatrix("_Projection", Matrix4x4::identity());
  twin->SetColor(engine::Color::blue());
  EXPECT_EQ(material.GetMatrix("_Projection"), Matrix4x4::Scale({2, 2, 2}));
  EXPECT_EQ(material.color(), engine::Color::red());
}

}  // namespace mesh_test
