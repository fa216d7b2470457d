#pragma once
// A mesh as plain arrays, the form the reduction reads and returns: nothing in it is an engine
// object, so a worker thread may hold it. An empty array is a channel the mesh does not have.

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/BoneWeight.h"

#include <array>
#include <vector>

namespace lod {

// One entry per vertex in each list that is not empty.
struct VertexArrays {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> normals;
  // Texture coordinate channels 1 to 4.
  std::array<std::vector<engine::Vector2>, 4> uv;
  std::vector<engine::Color32> colours;
  std::vector<engine::BoneWeight> boneWeights;
};

struct MeshArrays : VertexArrays {
  // Every sub-mesh's indices, one after another, three per triangle.
  std::vector<int> triangles;
};

// Where each vertex of a reduction takes its values from now: the vertex whose position it has,
// and the entries of each uv channel and of the colours whose values it has.
struct VertexSources {
  std::vector<int> position;
  std::array<std::vector<int>, 4> uv;
  std::vector<int> colour;
};

// The eight pass weights W1 to W8 at [0] to [7]; the reduction's pricing says what each scales.
using CollapseWeights = std::array<float, 8>;

}  // namespace lod
