#pragma once
// Holds the mesh a mesh renderer draws. Reading mesh() gives this object its own copy of the shared
// mesh (made once), as the platform does, so changing it leaves other holders of the mesh alone.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/core/Ref.h"

namespace engine {

class MeshFilter : public Component {
  LANTERN_OBJECT(MeshFilter, Component)

  Mesh* sharedMesh() const { return shared_mesh_.get(); }
  void SetSharedMesh(Mesh* mesh) { shared_mesh_ = mesh; }
  // Null when there is no shared mesh.
  Mesh* mesh();
  void SetMesh(Mesh* mesh) { shared_mesh_ = mesh; }

 private:
  Ref<Mesh> shared_mesh_;
  Ref<Mesh> own_copy_;
};

}  // namespace engine
