/*
 * Merges the meshes of an object and its children into combined meshes with one submesh per
 * material. CombineMeshes gathers the skinned renderers, then the plain ones, and walks them as
 * one sequence in batches held to kVertexLimit. AppendMesh adds each source to the batch's
 * CombineLists, whose vertex lists must grow in step because triangles index all of them alike.
 * The finished lists become a Mesh on the batch target's renderer, and after that the sources that
 * went in whole are switched off.
 */
#include "lod/tools/LodCombineTools.h"

#include "lod/simplifier/LodMeshSimplifier.h"
#include "lod/tools/LodMeshTools.h"

#include "engine/core/ApplicationException.h"
#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace lod {

using engine::BoneWeight;
using engine::GameObject;
using engine::Material;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// An index outside this range counts as no lightmap: such a renderer neither sets the group nor is
// kept out by it.
bool ValidLightmap(int index) { return index >= 0 && index < LodCombineTools::kLightmapCount; }

// The normals a mesh without its own would get, from its own triangles.
std::vector<Vector3> NormalsFromTriangles(const Mesh& mesh) {
  // The work is done on a temporary mesh because recalculating on the source would write into a
  // mesh that other objects may share. The normals are copied out before it is destroyed.
  Mesh* scratch = new Mesh();
  scratch->SetVertices(mesh.vertices());
  scratch->SetTriangles(mesh.triangles());
  scratch->RecalculateNormals();
  std::vector<Vector3> normals = scratch->normals();
  engine::Object::DestroyImmediate(scratch);
  return normals;
}

const Matrix4x4& BindPoseAt(const std::vector<Matrix4x4>& bindposes, size_t index) {
  // A source with fewer bind poses than bones ends the combine with an exception instead of a read
  // past the end.
  if (index >= bindposes.size()) throw engine::IndexOutOfRangeException();
  return bindposes[index];
}

Matrix4x4 LocalToWorld(const Transform* bone) {
  // A missing bone counts as standing at the world origin without turn or scale, so the blend
  // still has a matrix for it.
  return bone != nullptr ? bone->localToWorldMatrix() : Matrix4x4::identity();
}

// Σ weight x matrix over a vertex's bone weights; `matrix(bone)` for a bone of the source.
template <typename F>
Matrix4x4 Blend(const BoneWeight& w, size_t boneCount, const F& matrix) {
  const int bones[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
  const float weights[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
  Matrix4x4 sum;
  for (int k = 0; k < 4; ++k) {
    // Slots without weight are passed over, whatever index they hold, and so are indices beyond
    // the source's bones. The remaining weights are not scaled up to make 1.
    if (weights[k] == 0 || bones[k] < 0 || static_cast<size_t>(bones[k]) >= boneCount) continue;
    const Matrix4x4 m = matrix(static_cast<size_t>(bones[k]));
    for (int e = 0; e < 16; ++e) sum.m[e] += weights[k] * m.m[e];
  }
  return sum;
}

template <typename T>
std::vector<T> Fitted(std::vector<T> values, size_t count) {
  // A channel that is absent or of the wrong length becomes default values, one per vertex, so the
  // lists stay in line.
  if (values.size() != count) values.assign(count, T{});
  return values;
}

template <typename T>
void Append(std::vector<T>& to, const std::vector<T>& values) {
  to.insert(to.end(), values.begin(), values.end());
}

}  // namespace

bool LodCombineTools::AppendMesh(Mesh* mesh, const std::vector<Transform*>* bones,
                                 const std::vector<Material*>& materials, CombineLists& lists,
                                 const engine::Vector4& lightmapScaleOffset, bool mirrored, Transform& source,
                                 const Transform& target, const std::string& sourceName,
                                 const std::vector<std::string>& exclusions) {
  if (mesh == nullptr) return false;
  // This is the position of the mesh's first vertex in the combined lists, so it must be read
  // before anything is appended.
  const size_t base = lists.positions.size();
  const size_t count = static_cast<size_t>(mesh->vertexCount());
  std::vector<Vector3> positions = mesh->vertices();
  std::vector<Vector3> normals = mesh->normals();
  // Every list gets this mesh's vertex count, so that the next mesh's entries stay in line.
  if (normals.size() != count) normals = NormalsFromTriangles(*mesh);
  // These are local copies: the bone indices and bind poses are rewritten below without touching
  // the source mesh.
  std::vector<BoneWeight> weights = mesh->boneWeights();
  std::vector<Matrix4x4> bindposes = mesh->bindposes();

  // A skinned source is appended at rest in its parent's space.
  const Vector3 keptPosition = source.localPosition(), keptScale = source.localScale();
  const engine::Quaternion keptRotation = source.localRotation();
  // The reset has to come before the source's matrices are read, since the turn given to the
  // normals is taken from them. The kept values go back at the end.
  if (bones != nullptr) {
    source.SetLocalPosition(Vector3::zero());
    source.SetLocalRotation(engine::Quaternion::identity());
    source.SetLocalScale(Vector3::one());
  }

  std::vector<Transform*> sourceBones;
  if (bones != nullptr) {
    sourceBones = *bones;
  } else if (!lists.bones.empty()) {
    // A rigid part of a skinned batch: one bone, its own transform.
    sourceBones = {&source};
    // Rigid vertices are stored in the target's space further down, so this bind pose leads from
    // there back to the source's own space, where its transform acts as the bone.
    bindposes = {source.worldToLocalMatrix() * target.localToWorldMatrix()};
    weights.assign(count, BoneWeight{0, 0, 0, 0, 1, 0, 0, 0});
  }

  // Maps the source's bone numbers to those of the batch. If the batch holds [spine, hip] and the
  // source brings [hip, knee], hip is found at 1 and knee is added at 2, so the map is [1, 2].
  std::vector<int> map(sourceBones.size());
  bool rebind = false;
  const std::string& objectName = source.gameObject()->name();
  for (size_t i = 0; i < sourceBones.size(); ++i) {
    Transform* bone = sourceBones[i];
    const Matrix4x4& pose = BindPoseAt(bindposes, i);
    // Bones are matched by pointer, so meshes on the same skeleton share entries. Missing bones
    // share a single null entry in the same way.
    auto found = std::find(lists.bones.begin(), lists.bones.end(), bone);
    if (bone == nullptr) {
      engine::Debug::LogError(objectName + kMissingBone);
      rebind = true;
    }
    if (found == lists.bones.end()) {
      lists.bones.push_back(bone);
      lists.bindposes.push_back(pose);
      map[i] = static_cast<int>(lists.bones.size()) - 1;
      continue;
    }
    map[i] = static_cast<int>(found - lists.bones.begin());
    // The first mesh to bring a bone fixes its bind pose for the batch. A later mesh with another
    // pose for it must have its vertices converted to the fixed one.
    if (bone != nullptr && lists.bindposes[map[i]] != pose) {
      engine::Debug::Log(objectName + kBindPoseDiffers + bone->gameObject()->name() + kBindPoseDiffersEnd);
      rebind = true;
    }
  }

  // Each vertex is moved so that it lands on the same world point under the batch's bind poses as
  // under its own. With one bone at the origin whose pose shifts x by 1 here and by 3 in the
  // batch, a vertex at 5 lands on 6 and is stored as 6 - 3 = 3.
  if (rebind && weights.size() == count) {
    for (size_t v = 0; v < count; ++v) {
      const Matrix4x4 from = Blend(weights[v], sourceBones.size(),
                                   [&](size_t b) { return LocalToWorld(sourceBones[b]) * bindposes[b]; });
      const Matrix4x4 to = Blend(weights[v], sourceBones.size(), [&](size_t b) {
        return LocalToWorld(sourceBones[b]) * lists.bindposes[map[b]];
      });
      positions[v] = to.inverse().MultiplyPoint3x4(from.MultiplyPoint3x4(positions[v]));
    }
  }
  // Renumbering must wait until the conversion above is done, because Blend looks bones up by the
  // source's own numbers. An index outside the map is left as it is.
  if (weights.size() == count) {
    for (BoneWeight& w : weights) {
      int* indices[4] = {&w.boneIndex0, &w.boneIndex1, &w.boneIndex2, &w.boneIndex3};
      for (int* index : indices)
        if (*index >= 0 && static_cast<size_t>(*index) < map.size()) *index = map[*index];
    }
  }
  // Bone weights that do not fit stay out; the combined mesh then gets none.
  if (!weights.empty() && weights.size() == count) Append(lists.boneWeights, weights);

  // Leads from the source's space through the world to the target's. Only rigid vertices are moved
  // by it; skinned ones stay in their mesh's space, from which the bind poses take them to the
  // bones.
  const Matrix4x4 place = target.worldToLocalMatrix() * source.localToWorldMatrix();
  if (bones == nullptr)
    for (Vector3& p : positions) p = place.MultiplyPoint3x4(p);
  // Columns 2 and 1 show where the source's z and y axes point in the target's space. A rotation
  // built from these directions turns the normals without the scale, so they keep their length.
  const engine::Vector4 forward = place.GetColumn(2), up = place.GetColumn(1);
  const engine::Quaternion turn =
      engine::Quaternion::LookRotation(Vector3(forward.x, forward.y, forward.z), Vector3(up.x, up.y, up.z));
  for (Vector3& n : normals) n = turn * n;
  Append(lists.positions, positions);
  Append(lists.normals, normals);

  std::vector<Vector2> lightmapUv = Fitted(mesh->uv2(), count);
  // Moves the second coordinates into the source's region of the shared lightmap: with a scale and
  // offset of (0.5, 0.5, 0.25, 0), the pair (1, 1) becomes (0.75, 0.5). Skinned sources are passed
  // (1, 1, 0, 0), which changes nothing.
  for (Vector2& uv : lightmapUv)
    uv = Vector2(lightmapScaleOffset.z + lightmapScaleOffset.x * uv.x,
                 lightmapScaleOffset.w + lightmapScaleOffset.y * uv.y);
  Append(lists.uv[0], Fitted(mesh->uv(), count));
  Append(lists.uv[1], lightmapUv);
  Append(lists.uv[2], Fitted(mesh->uv3(), count));
  Append(lists.uv[3], Fitted(mesh->uv4(), count));
  Append(lists.colours, Fitted(mesh->colors32(), count));

  bool whole = true;
  // Submeshes beyond the material list are not taken, and they do not make the result false.
  for (int s = 0; s < mesh->subMeshCount() && static_cast<size_t>(s) < materials.size(); ++s) {
    // An exclusion must equal this text in full: the object's name, the mesh's name and the
    // submesh number, joined by kSeparator. One match makes the result false, and the caller then
    // leaves the source switched on.
    const std::string text = sourceName + kSeparator + std::to_string(s);
    if (std::find(exclusions.begin(), exclusions.end(), text) != exclusions.end()) {
      whole = false;
      continue;
    }
    std::vector<int> triangles = mesh->GetTriangles(s);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      // A mirrored source turns its triangles inside out, so two corners change places to restore
      // the facing: (0, 1, 2) becomes (0, 2, 1).
      if (mirrored) std::swap(triangles[t + 1], triangles[t + 2]);
    }
    // With 100 vertices already gathered, index 5 of this mesh becomes 105.
    for (int& index : triangles) index += static_cast<int>(base);
    // Materials are compared by pointer, so two that merely look alike keep separate submeshes.
    // The order of first use becomes the submesh order.
    auto list = std::find_if(lists.triangles.begin(), lists.triangles.end(),
                             [&](const auto& entry) { return entry.first == materials[s]; });
    if (list == lists.triangles.end()) {
      lists.triangles.emplace_back(materials[s], std::vector<int>{});
      list = lists.triangles.end() - 1;
    }
    Append(list->second, triangles);
  }

  if (bones != nullptr) {
    source.SetLocalPosition(keptPosition);
    source.SetLocalRotation(keptRotation);
    source.SetLocalScale(keptScale);
  }
  return whole;
}

std::vector<Mesh*> LodCombineTools::CombineMeshes(GameObject& object) { return CombineMeshes(object, {}, true); }

std::vector<Mesh*> LodCombineTools::CombineMeshes(GameObject& object, const std::vector<std::string>& exclusions,
                                                  bool makeNewObject) {
  std::vector<engine::SkinnedMeshRenderer*> skinned;
  for (engine::SkinnedMeshRenderer* r : object.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
    if (r->sharedMesh() != nullptr) skinned.push_back(r);
  // An object without a renderer of its own has nothing to be replaced, so it takes the combined
  // mesh itself even when a new object was asked for.
  if (object.GetComponent<engine::SkinnedMeshRenderer>() == nullptr &&
      object.GetComponent<engine::MeshRenderer>() == nullptr)
    makeNewObject = false;

  // Plain meshes merge only with others of the first lightmap met; those without one always join.
  int group = kNoLightmap;
  std::vector<engine::MeshRenderer*> plain;
  for (engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>()) {
    auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
    if (filter == nullptr || filter->sharedMesh() == nullptr) continue;
    const int lightmap = r->lightmapIndex();
    // For indices none, 3, 5 and 3 in that order, the group becomes 3 and the renderer with 5 is
    // left out; it stays on, uncombined.
    if (group == kNoLightmap) {
      if (ValidLightmap(lightmap)) group = lightmap;
    } else if (ValidLightmap(lightmap) && lightmap != group) {
      continue;
    }
    plain.push_back(r);
  }
  auto plainMesh = [](engine::MeshRenderer* r) {
    return r->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
  };

  long long total = 0;
  for (auto* r : skinned) total += r->sharedMesh()->vertexCount();
  for (auto* r : plain) total += plainMesh(r)->vertexCount();
  const size_t candidates = skinned.size() + plain.size();
  // Thrown before any object is created or switched off, so a failed call leaves the scene as it
  // was.
  if (candidates == 0) throw engine::ApplicationException(kNothingToCombine);

  Transform* target = object.transform();
  if (makeNewObject) {
    std::string name = object.name() + kCombinedSuffix;
    // A taken name gets the first free number, counted from 0, so repeated combines do not share a
    // name.
    if (GameObject::Find(name) != nullptr) {
      int number = 0;
      while (GameObject::Find(name + kSeparator + std::to_string(number)) != nullptr) ++number;
      name += kSeparator + std::to_string(number);
    }
    GameObject* made = GameObject::Create(name);
    // The new object becomes a sibling with the same local placement, so its space matches that of
    // the original object.
    made->transform()->SetParent(object.transform()->parent(), false);
    made->transform()->SetLocalPosition(object.transform()->localPosition());
    made->transform()->SetLocalRotation(object.transform()->localRotation());
    made->transform()->SetLocalScale(object.transform()->localScale());
    target = made->transform();
  }

  auto mirroredOf = [](const Transform& t) {
    const Vector3 s = t.localScale();
    // An odd number of negative axes mirrors: (-1, 1, 1) does, while (-1, -1, 1) is only a half
    // turn.
    return s.x * s.y * s.z < 0;
  };
  auto nameOf = [](const engine::Component& holder, const Mesh& mesh) {
    return holder.gameObject()->name() + kSeparator + mesh.name();
  };

  std::vector<Mesh*> result;
  int batchNumber = 1;
  size_t start = 0;
  // Positions run over both lists: those below skinned.size() are skinned, the rest index `plain`
  // after subtracting it. Each pass builds one batch from `start` on.
  while (start < candidates) {
    GameObject* batchTarget = target->gameObject();
    // When one mesh cannot hold everything, each batch gets its own child. Its neutral placement
    // keeps the vertices in the same space as the target's.
    if (total > kVertexLimit) {
      batchTarget = GameObject::Create(kBatchName + std::to_string(batchNumber++));
      batchTarget->transform()->SetParent(target, false);
      batchTarget->transform()->SetLocalPosition(Vector3::zero());
      batchTarget->transform()->SetLocalRotation(engine::Quaternion::identity());
      batchTarget->transform()->SetLocalScale(Vector3::one());
    }
    CombineLists lists;
    long long vertices = 0;
    size_t merged = 0, last = start;
    // What is switched off once the batch's mesh is in place.
    std::vector<GameObject*> hide;
    std::vector<engine::Renderer*> silence;
    auto fits = [&](const Mesh& mesh) { return vertices + mesh.vertexCount() <= kVertexLimit; };
    // The batch target itself and the objects above it stay active, or the combined mesh would
    // be hidden with its sources.
    auto hideable = [&](const GameObject* g) { return !batchTarget->transform()->IsChildOf(g->transform()); };

    size_t i = start;
    for (; i < skinned.size(); ++i) {
      engine::SkinnedMeshRenderer* r = skinned[i];
      Mesh* mesh = r->sharedMesh();
      // The first mesh that does not fit closes the batch, so order is kept rather than space
      // filled. Were the limit 100, meshes of 60, 50 and 30 vertices would give batches of 60 and
      // of 50 + 30.
      if (!fits(*mesh)) break;
      std::vector<Transform*> bones;
      for (const auto& bone : r->bones()) bones.push_back(bone.get());
      const bool whole = AppendMesh(mesh, &bones, r->sharedMaterials(), lists, engine::Vector4(1, 1, 0, 0),
                                    mirroredOf(*r->transform()), *r->transform(), *batchTarget->transform(),
                                    nameOf(*r, *mesh), exclusions);
      vertices += mesh->vertexCount();
      ++merged;
      last = i;
      if (whole && hideable(r->gameObject())) hide.push_back(r->gameObject());
    }
    if (merged > 0) {
      // Plain meshes join a skinned batch that took every skinned mesh, as rigid parts.
      for (; i >= skinned.size() && i < candidates; ++i) {
        engine::MeshRenderer* r = plain[i - skinned.size()];
        Mesh* mesh = plainMesh(r);
        if (r->gameObject() == batchTarget) continue;
        if (!fits(*mesh)) break;
        const bool whole = AppendMesh(mesh, nullptr, r->sharedMaterials(), lists, r->lightmapScaleOffset(),
                                      mirroredOf(*r->transform()), *r->transform(), *batchTarget->transform(),
                                      nameOf(*r, *mesh), exclusions);
        vertices += mesh->vertexCount();
        ++merged;
        last = i;
        // Only the renderer goes off here, not the object, because its transform now serves as a
        // bone of the combined mesh.
        if (whole) silence.push_back(r);
      }
    } else {
      // Reached when no skinned mesh was taken. With no bones in the lists, AppendMesh places
      // these vertices directly in the batch target's space.
      for (i = std::max(start, skinned.size()); i < candidates; ++i) {
        engine::MeshRenderer* r = plain[i - skinned.size()];
        Mesh* mesh = plainMesh(r);
        if (!fits(*mesh)) break;
        const bool whole = AppendMesh(mesh, nullptr, r->sharedMaterials(), lists, r->lightmapScaleOffset(),
                                      mirroredOf(*r->transform()), *r->transform(), *batchTarget->transform(),
                                      nameOf(*r, *mesh), exclusions);
        vertices += mesh->vertexCount();
        ++merged;
        last = i;
        if (whole && hideable(r->gameObject())) {
          hide.push_back(r->gameObject());
          Transform* parent = r->transform()->parent();
          if (parent != nullptr && hideable(parent->gameObject())) hide.push_back(parent->gameObject());
        }
      }
    }

    // Weights missing from some sources would not line up with the vertices: the mesh gets none.
    if (!lists.boneWeights.empty() && lists.boneWeights.size() != lists.positions.size()) {
      engine::Debug::LogWarning(kBoneWeightWarning);
      lists.boneWeights.clear();
    }
    // Vertices of excluded submeshes are still in the lists here, though no triangle uses them.
    // The weight check comes first, while the position count still covers every appended vertex.
    LodMeshSimplifier::RemoveUnusedVerticesKeyed(lists, lists.triangles);

    Mesh* combined = new Mesh();
    combined->SetName(batchTarget->name());
    combined->SetVertices(lists.positions);
    if (!lists.normals.empty()) combined->SetNormals(lists.normals);
    // Sources without a channel were filled with zeros, so a channel of nothing but zeros is left
    // off the mesh. One nonzero pair from a single source keeps it for all vertices.
    auto carries = [](const std::vector<Vector2>& uv) {
      return std::any_of(uv.begin(), uv.end(), [](const Vector2& c) { return c.x != 0 || c.y != 0; });
    };
    if (carries(lists.uv[0])) combined->SetUv(lists.uv[0]);
    if (carries(lists.uv[1])) combined->SetUv2(lists.uv[1]);
    if (carries(lists.uv[2])) combined->SetUv3(lists.uv[2]);
    if (carries(lists.uv[3])) combined->SetUv4(lists.uv[3]);
    if (std::any_of(lists.colours.begin(), lists.colours.end(),
                    [](const engine::Color32& c) { return c.r != 0 || c.g != 0 || c.b != 0; }))
      combined->SetColors32(lists.colours);
    if (!lists.bindposes.empty()) combined->SetBindposes(lists.bindposes);
    if (!lists.boneWeights.empty()) combined->SetBoneWeights(lists.boneWeights);
    // The count is set before the triangles so that each submesh number exists. Materials are
    // collected in the same loop, which pairs material s with submesh s.
    combined->SetSubMeshCount(static_cast<int>(lists.triangles.size()));
    std::vector<Material*> materials;
    for (size_t s = 0; s < lists.triangles.size(); ++s) {
      combined->SetTriangles(lists.triangles[s].second, static_cast<int>(s));
      materials.push_back(lists.triangles[s].first);
    }
    if (lists.normals.empty()) combined->RecalculateNormals();
    // Tangents rest on the normals and texture coordinates, so those have to be in place by now.
    LodMeshTools::RecalculateTangents(*combined);
    combined->RecalculateBounds();

    if (!skinned.empty()) {
      auto* renderer = batchTarget->GetComponent<engine::SkinnedMeshRenderer>();
      if (renderer == nullptr) renderer = batchTarget->AddComponent<engine::SkinnedMeshRenderer>();
      renderer->SetQuality(skinned.front()->quality());
      renderer->SetSharedMesh(combined);
      renderer->SetSharedMaterials(materials);
      // The bones must keep the order of lists.bones, since both the bind poses and the renumbered
      // weights refer to positions in it.
      renderer->SetBones(std::vector<engine::Ref<Transform>>(lists.bones.begin(), lists.bones.end()));
    } else {
      auto* renderer = batchTarget->GetComponent<engine::MeshRenderer>();
      if (renderer == nullptr) renderer = batchTarget->AddComponent<engine::MeshRenderer>();
      // The sources' second coordinates were already moved to their regions of this lightmap by
      // AppendMesh, so the combined renderer can use it directly.
      if (group < kLightmapCount) renderer->SetLightmapIndex(group);
      renderer->SetSharedMaterials(materials);
      auto* filter = batchTarget->GetComponent<engine::MeshFilter>();
      if (filter == nullptr) filter = batchTarget->AddComponent<engine::MeshFilter>();
      filter->SetSharedMesh(combined);
    }
    // Switching sources off does not disturb later batches, as both renderer lists were gathered
    // before the loop.
    for (GameObject* g : hide) g->SetActive(false);
    for (engine::Renderer* r : silence) r->SetEnabled(false);
    result.push_back(combined);
    if (merged == 0) break;
    // The next batch opens with the mesh after the last one taken, which is normally the one that
    // did not fit.
    start = last + 1;
  }
  return result;
}

}  // namespace lod
