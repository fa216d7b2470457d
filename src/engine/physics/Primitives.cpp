/*
 * Builds a ready-made object for a shape type: the built-in mesh names it and feeds its filter,
 * and a switch picks the matching collider.
 */
#include "engine/physics/Primitives.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

LANTERN_ENUM_NAMES(engine::PrimitiveType, {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}});

namespace engine {

GameObject* CreatePrimitive(PrimitiveType type) {
  Mesh* mesh = BuiltinMeshes::Get(type);
  // A type with no built-in mesh still yields an object, but a bare one without filter, renderer
  // or collider.
  if (mesh == nullptr) return GameObject::Create("New Game Object");
  auto* go = GameObject::Create(mesh->name());
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  go->AddComponent<MeshRenderer>();
  switch (type) {
    case PrimitiveType::Sphere: go->AddComponent<SphereCollider>(); break;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: go->AddComponent<CapsuleCollider>(); break;
    case PrimitiveType::Cube: go->AddComponent<BoxCollider>(); break;
    // Flat shapes collide with the very mesh they draw, so the collider is given it explicitly.
    case PrimitiveType::Plane:
    case PrimitiveType::Quad: go->AddComponent<MeshCollider>()->SetSharedMesh(mesh); break;
  }
  return go;
}

// The engine:: qualifier is needed: a plain call would find this member again and recurse forever.
GameObject* GameObject::CreatePrimitive(PrimitiveType type) { return engine::CreatePrimitive(type); }

}  // namespace engine
