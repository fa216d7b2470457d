#pragma once
// The engine's meshes of the primitive shapes, with normals and texture coordinates: a cube of
// side 1 (24 vertices, four per face), a sphere of radius 0.5 (rings of latitude and longitude), a
// capsule of radius 0.5 and height 2 and a cylinder of the same size (both along y), a 10 x 10
// plane facing up and a 1 x 1 quad facing -z. Each is one shared mesh, made on first use, that
// every primitive and every scene file naming it ({"builtin": "Sphere"}) uses; a mesh filter's
// mesh() gives an object a copy of its own to change.

#include "engine/physics/Primitives.h"
#include "engine/render/Mesh.h"

#include <string_view>

namespace engine {

class BuiltinMeshes {
 public:
  static Mesh* Get(PrimitiveType type);
  // By the primitive's name ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"); null for
  // any other name.
  static Mesh* Find(std::string_view name);
};

}  // namespace engine
