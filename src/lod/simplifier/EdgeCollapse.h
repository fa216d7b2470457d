#pragma once
// The working state of one reduction (LodMeshSimplifier::ReduceArrays) and its steps. There is no
// queue of edges: three passes walk the triangles, small ones first (each pass takes a band of
// areas around the average), price the six directed edges of each triangle from its own
// neighbourhood and collapse the cheapest at once when it is below the threshold. Vertices at one
// position (texture and normal seams) are tied to a representative and move as one.
//
// Internal to the simplifier; its tests read the state between steps.

#include "lod/simplifier/MeshArrays.h"

#include "engine/math/Bounds.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace lod {

class EdgeCollapse {
 public:
  // Direction k of a triangle (c0, c1, c2) collapses corner fromCorner[k] into toCorner[k]; its
  // edge is k / 2 (c0-c1, c1-c2, c2-c0). The curvature charged is that of the vertex that
  // disappears, and the preview compares the merged vertex with the one it becomes.
  static constexpr std::array<int, 6> fromCorner = {0, 1, 1, 2, 2, 0};
  static constexpr std::array<int, 6> toCorner = {1, 0, 2, 1, 0, 2};
  static constexpr std::array<int, 6> curvatureCorner = {0, 1, 1, 2, 2, 0};
  static constexpr std::array<int, 6> compareCorner = {1, 0, 2, 1, 0, 2};
  static constexpr int kPasses = 3;

  using Costs = std::array<float, 6>;

  // Checks the arrays and sets up the state: quantised positions, seams and their penalties,
  // sub-mesh borders, the triangles around each position and the average triangle area.
  EdgeCollapse(MeshArrays& mesh, float compression, const CollapseWeights& weights,
               const std::vector<int>& subMeshOffsets, const engine::Bounds& bounds);

  void RunPass(int pass);
  // Collapses `from` into `to`: its corners, its triangle list and, on a seam, every vertex at its
  // position (RedirectVertex) follow.
  void CollapseVertex(int from, int to);
  // Points v's position and attribute entries at those of `to`.
  void RedirectVertex(int v, int to);
  // The compact result (LodMeshSimplifier's assembly); the offsets are rewritten to it.
  MeshArrays Assemble(float extra, std::vector<int>& subMeshOffsets) const;

  // Snaps each coordinate to a grid of the bounds: 1 / Round(size x 10,000) for an axis of size 1
  // or more, size / 10,000 below that, so that a small mesh keeps its shape. An axis too thin for
  // a step (size x 10,000 rounds to 0), or of no finite size, is left as it is.
  static void Quantise(std::vector<engine::Vector3>& positions, const engine::Bounds& bounds);
  // (n x 2^-16 x 0.2 + 0.8) x compression: a collapse must cost less.
  static float Threshold(int vertexCount, float compression);
  // The areas that pass `pass` takes, given the average area: [A p / 2, A (p + 1) / 2), the last
  // pass without an upper bound.
  static bool InBand(float area, int pass, float averageArea);
  // The direction of the smallest cost, the lowest on a tie; -1 when none is finite.
  static int CheapestDirection(const Costs& costs);
  // How far an angle sum is from flat (0 or 180 degrees), squared.
  static float FlatDeviation(float x);
  // Ten times how far an angle is from 0, 90 or 180 degrees, squared.
  static float RightDeviation(float x);

  // --- State, n being the number of positions ---
  MeshArrays& mesh;
  const int n;
  const float compression;
  const CollapseWeights w;
  const float threshold;
  engine::Vector3 inverseSize;
  float averageArea = 0;

  VertexSources sources;                       // positionSource, uvSource, colourSource
  // The lowest index at the same quantised position; the seam partners that a collapse leaves
  // behind move to the target's group.
  std::vector<int> representative;
  std::vector<char> removed;
  std::vector<char> onSeam;                    // another vertex has exactly this position
  std::vector<int> subMeshOf;                  // first sub-mesh that uses the vertex, -1: none
  std::vector<float> penalty;                  // extra price of removing the vertex
  std::vector<engine::Vector3> normalisedPosition;
  std::vector<std::vector<int>> vertexTriangles;  // by representative: triangles around its position
  std::vector<int> groupOf;                    // by triangle: index in triangleGroups, -1: none
  std::vector<std::vector<int>> triangleGroups;
  std::vector<int> sortedVertices;             // by quantised (y, z, x), equal positions in index order

 private:
  struct VertexShape {
    float angleSum = 0;
    engine::Vector3 centroid;
  };
  struct Preview {
    float newSum = 0;
    engine::Vector3 newCentroid;
  };
  struct UvChange {
    float stretch = 0;
    float aroundChange = 0;
    float uvAreaChange = 0;
    float areaChange = 0;
  };
  // A triangle of the neighbourhood whose three corners differ, with what the pricing of the
  // triangle in hand (corners c0, c1, c2) reads of it. Collapsed triangles are not kept here: they
  // count only in the centroids, which take them from the centroid table below.
  struct Neighbour {
    // Left unset: CollectNeighbourhood writes the fields a pricing reads, and zeroing the rest
    // for every triangle collected would cost more than the rest of the collection.
    Neighbour() {}
    int triangle;
    std::array<int, 3> corner;
    // Which corner of this triangle is c_j, -1 when none.
    std::array<std::int8_t, 3> at;
    // Bit j: c_j is a corner (a collapse along one of the triangle's edges reshapes this one).
    std::uint8_t has;
    // Filled by DescribeNeighbourhood once some direction is cheap enough to look closer.
    std::array<engine::Vector3, 3> p;  // P of the corners
    std::array<engine::Vector3, 3> q;  // Q of the corners
    std::array<float, 3> angle;        // at the corners that are some c_j, through P
    std::array<float, 3> groupAngle;   // the same through Q
    std::array<engine::Vector3, 3> groupNormal;  // unit normal seen from that corner, through Q
    // Filled by MeasureNeighbourhood before the texture stage.
    float area;
    float uvArea;
    // Per corner, bit j: the corner shares c_j's position group.
    std::array<std::uint8_t, 3> sharesGroup;
  };
  // What a triangle's corners look like: kept from one pricing to the next, since most triangles
  // of a neighbourhood come back unchanged in the next ones. A corner's entry holds while the
  // triangle keeps its corners and no position moves.
  struct CornerShape {
    std::uint32_t epoch = 0;   // valid while equal to shapeEpoch_
    std::uint8_t ready = 0;    // bit k: corner k is known; kAreasKnown: the areas are
    std::array<float, 3> angle;            // as Neighbour::angle
    std::array<engine::Vector3, 3> normal;  // as Neighbour::groupNormal
    float area;                            // as Neighbour::area
    float uvArea;
  };
  static constexpr std::uint8_t kAreasKnown = 8;
  // What a collection reads of each triangle of the lists it walks, side by side: its corners
  // (as in the triangle list), their sum of normalisedPosition (what a centroid adds), its group
  // (as groupOf) and the collection that last took it.
  struct TriangleSlot {
    std::array<int, 3> corner;
    std::uint32_t taken;
    engine::Vector3 cornerSum;
    int group;
  };
  // The corner sums of normalisedPosition of the neighbourhood's triangles, by which of c0, c1 and
  // c2 they have (bit j: c_j): centroids add whole triangles around a vertex, collapsed or not.
  struct CentroidTable {
    std::array<engine::Vector3, 8> sum;
    std::array<int, 8> triangles;  // all of them
    std::array<int, 8> live;       // those whose corners differ: a collapse moves their corner
  };

  // What the pricing reads of a vertex, side by side: the position it has now (that of its
  // position source) and its representative.
  struct VertexSlot {
    engine::Vector3 position;
    int representative;
  };
  // P(v): the position v has now.
  const engine::Vector3& P(int v) const { return vertexSlots_[static_cast<size_t>(v)].position; }
  // Q(v): the position of v's group.
  const engine::Vector3& Q(int v) const { return P(vertexSlots_[static_cast<size_t>(v)].representative); }
  void SetPositionSource(int v, int source);
  // No other vertex stands where v does.
  bool Alone(int v) const;
  void SetRepresentative(int v, int r) {
    representative[static_cast<size_t>(v)] = r;
    vertexSlots_[static_cast<size_t>(v)].representative = r;
  }
  engine::Vector3 S(const engine::Vector3& p) const { return engine::Vector3::Scale(p, inverseSize); }
  bool HasNormals() const { return !mesh.normals.empty(); }

  void MarkSubMeshBorders(const std::vector<int>& subMeshOffsets);
  void TieSeams();
  // The vertices at sortedVertices[begin, end), all at one position.
  void TieSeam(size_t begin, size_t end);
  void ReduceTriangle(int t, int pass);
  bool AnyCostBelow(const Costs& costs) const;
  float NormalAngleFactor(int u, int v) const;
  // Gathers the triangles around t (corners c) into neighbours_ and centroids_, and joins them
  // into t's group.
  void CollectNeighbourhood(int t, const std::array<int, 3>& c);
  void DescribeNeighbourhood();
  void MeasureNeighbourhood();
  // The triangle's CornerShape, emptied when stale.
  CornerShape& Known(int t);
  // Positions or groups moved (a seam collapse): every CornerShape is stale.
  void PositionsMoved();
  void JoinTriangleGroups(int t1, int t2);
  void SetGroup(int t, int group) {
    groupOf[static_cast<size_t>(t)] = group;
    slots_[static_cast<size_t>(t)].group = group;
  }
  // Refreshes t's slot from the triangle list.
  void ReadCorners(int t);
  // Of c_j.
  VertexShape AngleSumAndCentroid(int j) const;
  // Whether a triangle around either end turns over (too far) when c_from collapses into c_to.
  bool FoldsOver(int from, int to) const;
  // Whether that collapse lays a triangle flat: three corners at three places on one line. The
  // assembly drops a triangle of no area, and such a one leaves a crack where it was, between the
  // neighbour across its long side and those across its short ones. Seam partners' triangles move
  // too, though nothing prices them, so they are looked at as well.
  bool Flattens(int from, int to) const;
  // The angle sum and centroid at c_to after that collapse.
  Preview EvaluateCollapse(int from, int to) const;
  // The area and texture changes of that collapse.
  UvChange UvDistortion(int from, int to) const;

  // The triangle being priced and its neighbourhood.
  std::array<int, 3> corners_{};
  std::array<int, 3> groups_{};  // their representatives
  std::vector<Neighbour> neighbours_;
  CentroidTable centroids_{};
  std::vector<CornerShape> cornerShapes_;  // by triangle
  std::uint32_t shapeEpoch_ = 1;
  // By triangle. Its `taken` is the collection that last took it (collection number x 4 + the
  // corner whose list it came from): a triangle counts once, and a second entry in the same list
  // is dropped.
  std::vector<TriangleSlot> slots_;
  std::vector<VertexSlot> vertexSlots_;
  // The vertices that take their position from each vertex, and the vertices of each group,
  // linked through the vertices (-1 ends a chain): a collapse on a seam visits those alone.
  std::vector<int> firstFollower_, nextFollower_, previousFollower_;
  std::vector<int> firstMember_, lastMember_, nextMember_;
  // By vertex: the range of sortedVertices at its own quantised position.
  std::vector<int> runBegin_, runEnd_;
  std::vector<int> atPosition_;  // a seam collapse's scratch
  std::uint32_t collection_ = 0;
  static constexpr std::uint32_t kMaxCollections = (UINT32_MAX - 3) / 4;
};

}  // namespace lod
