#pragma once
// The built-in shapes with the colliders the platform gives them: a cube with a 1 x 1 x 1 box, a
// sphere of radius 0.5, a capsule and a cylinder with a capsule of radius 0.5 and height 2, a
// 10 x 10 plane facing up and a 1 x 1 quad facing -z, both with mesh colliders.

#include "engine/core/GameObject.h"

namespace engine {

enum class PrimitiveType : int { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
