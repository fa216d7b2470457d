#pragma once
// The mesh combiner of the LOD tools (a member of LodToolExtensions): merges the meshes under an
// object into as few meshes as 16-bit indices allow, so that it draws with fewer calls. Plain
// meshes merge by material, only with others of one lightmap, into the space of a target object;
// skinned meshes merge into one skinned mesh over the union of their bones, and plain meshes
// merged with them become rigid parts on bones of their own. Merged sources are switched off once
// their batch's mesh is in place.

#include "lod/simplifier/MeshArrays.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace lod {

class LodCombineTools {
 public:
  // Within the range of 16-bit indices.
  static constexpr int kVertexLimit = 65534;
  // The lightmap group before any renderer has given it a lightmap.
  static constexpr int kNoLightmap = -999;
  static constexpr int kLightmapCount = 254;
  static constexpr const char* kCombinedSuffix = "_Combined";
  // Between a name and its number, and in a sub-mesh's text: "<object>_<mesh>_<sub-mesh>".
  static constexpr const char* kSeparator = "_";
  static constexpr const char* kBatchName = "Combined batch ";
  static constexpr const char* kNothingToCombine = "Mesh combiner: there is nothing to combine under the object";
  static constexpr const char* kBoneWeightWarning =
      "Mesh combiner: the bone weights do not match the vertices; the combined mesh gets none";
  static constexpr const char* kBindPoseDiffers = ": the bind pose of bone ";
  static constexpr const char* kBindPoseDiffersEnd = " differs from the combined mesh's; its vertices are re-bound";
  static constexpr const char* kMissingBone = ": a bone of the mesh is missing; its vertices are re-bound";

  // What one batch gathers: one entry per vertex in each vertex list that is not empty, the
  // bones with their bind poses, and per material (in the order first met) its triangles.
  struct CombineLists : VertexArrays {
    std::vector<engine::Transform*> bones;
    std::vector<engine::Matrix4x4> bindposes;
    std::vector<std::pair<engine::Material*, std::vector<int>>> triangles;
  };

  // Everything under the object, onto a new sibling object.
  static std::vector<engine::Mesh*> CombineMeshes(engine::GameObject& object);
  // Sub-meshes named in the exclusion list ("<object>_<mesh>_<sub-mesh>") stay with their
  // sources. Without makeNewObject, or when the object itself draws nothing, the result goes on
  // the object. Throws engine::ApplicationException when there is nothing to combine.
  static std::vector<engine::Mesh*> CombineMeshes(engine::GameObject& object,
                                                  const std::vector<std::string>& exclusions, bool makeNewObject);
  // Appends the mesh to the lists: a skinned source with its bones as they are, a plain one
  // placed in the target's space (a rigid part on a bone of its own once the lists have bones).
  // Every vertex list it adds to gets exactly the mesh's vertex count. True when no sub-mesh was
  // left out by the exclusions.
  static bool AppendMesh(engine::Mesh* mesh, const std::vector<engine::Transform*>* bones,
                         const std::vector<engine::Material*>& materials, CombineLists& lists,
                         const engine::Vector4& lightmapScaleOffset, bool mirrored, engine::Transform& source,
                         const engine::Transform& target, const std::string& sourceName,
                         const std::vector<std::string>& exclusions);
};

}  // namespace lod
