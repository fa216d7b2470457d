#pragma once
// The built-in shapes as the platform makes them: a mesh filter holding the shape's built-in mesh
// (engine/render/BuiltinMeshes.h), a mesh renderer, and the collider: a 1 x 1 x 1 box for the
// cube, a sphere of radius 0.5, a capsule of radius 0.5 and height 2 for the capsule and the
// cylinder, and mesh colliders on the plane's and the quad's own meshes.

#include "engine/core/GameObject.h"

namespace engine {

enum class PrimitiveType : int { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
