#include "engine/physics/Primitives.h"

#include "engine/render/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

LANTERN_ENUM_NAMES(engine::PrimitiveType, {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}});

namespace engine {

namespace {

// A flat rectangle of two triangles, clockwise seen from the side its normal points to.
Mesh* Rectangle(const char* name, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                const Vector3& normal) {
  auto* m = new Mesh();
  m->SetName(name);
  m->SetVertices({a, b, c, d});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  m->SetNormals({normal, normal, normal, normal});
  m->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  return m;
}

}  // namespace

GameObject* CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: {
      auto* go = GameObject::Create("Sphere");
      go->AddComponent<SphereCollider>();
      return go;
    }
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: {
      auto* go = GameObject::Create(type == PrimitiveType::Capsule ? "Capsule" : "Cylinder");
      go->AddComponent<CapsuleCollider>();
      return go;
    }
    case PrimitiveType::Cube: {
      auto* go = GameObject::Create("Cube");
      go->AddComponent<BoxCollider>();
      return go;
    }
    case PrimitiveType::Plane: {
      auto* go = GameObject::Create("Plane");
      auto* mc = go->AddComponent<MeshCollider>();
      mc->SetSharedMesh(Rectangle("Plane", {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, Vector3::up()));
      return go;
    }
    case PrimitiveType::Quad: {
      auto* go = GameObject::Create("Quad");
      auto* mc = go->AddComponent<MeshCollider>();
      mc->SetSharedMesh(Rectangle("Quad", {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0},
                                  Vector3::back()));
      return go;
    }
  }
  return GameObject::Create("New Game Object");
}

GameObject* GameObject::CreatePrimitive(PrimitiveType type) { return engine::CreatePrimitive(type); }

}  // namespace engine
