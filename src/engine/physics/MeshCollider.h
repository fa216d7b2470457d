#pragma once
// A collider made of a mesh's triangles. Rays hit front faces only. A convex mesh collider uses
// the hull of the vertices instead, which is what a moving rigid body needs.

#include "engine/render/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  LANTERN_OBJECT(MeshCollider, Collider)

  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* m) {
    mesh_ = m;
    Changed();
  }
  bool convex() const { return convex_; }
  void SetConvex(bool c) {
    convex_ = c;
    Changed();
  }

  ShapeDesc Describe() const override;

 private:
  Ref<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
