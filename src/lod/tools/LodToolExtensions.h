#pragma once
// Helpers of the mesh level-of-detail tools that work on engine meshes. Other tools of the LOD
// set-up join this class as they arrive.

namespace engine {
class Mesh;
}

namespace lod {

class LodToolExtensions {
 public:
  // Tangents from the first texture channel, one per vertex; a mesh without texture coordinates
  // keeps whatever tangents it has. w is -1 where the texture is mirrored.
  static void RecalculateTangents(engine::Mesh& mesh);
};

}  // namespace lod
