#pragma once
// Internal to the navigation module: the world-space triangles a bake voxelises. They come from
// every enabled, non-trigger collider and every enabled terrain on a static object (isStatic) that
// is or is about to be active: boxes, spheres and capsules triangulated, mesh colliders as they
// are, terrains from their height grid. What lies outside the physics world's extent
// (Physics::kWorldExtent) is left out, as physics leaves it out, and named. Every triangle faces outward by the cross product of its
// first two edges, which is how the voxeliser tells floors from walls and ceilings.

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

struct WorldShape;
class Terrain;
class Transform;
class Mesh;

class NavMeshGeometry {
 public:
  // The trees under `roots` (each root taken as active, its children by their own flags), objects
  // on the layers of `layerMask` only.
  static NavMeshGeometry Gather(const std::vector<GameObject*>& roots, int layerMask);

  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z each
  const std::vector<int>& triangles() const { return triangles_; }  // three vertex indices each
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // The colliders and terrains left out for lying outside the world, as "name (Class)".
  const std::vector<std::string>& outside() const { return outside_; }

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // Turned so that it faces along `outward`.
  void AddFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward);
  void AddBox(const WorldShape& box);
  // Spheres are capsules without a straight part.
  void AddCapsule(const WorldShape& capsule);
  void AddMesh(const Mesh& mesh, const Transform& transform);
  void AddTerrain(const Terrain& terrain);

 private:
  void AddObject(const GameObject& go, int layerMask);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<std::string> outside_;
};

}  // namespace engine
