#pragma once
// The static helpers of the mesh level-of-detail tools, one class whose members come by family:
// numbers and angles (LodNumberTools), meshes, bounds and materials (LodMeshTools), the object
// hierarchy (LodHierarchyTools) and the set-up of levels of detail (LodSetupTools). Callers name
// them all as LodToolExtensions::Member.

#include "lod/tools/LodHierarchyTools.h"
#include "lod/tools/LodMeshTools.h"
#include "lod/tools/LodNumberTools.h"
#include "lod/tools/LodSetupTools.h"

namespace lod {

class LodToolExtensions : public LodNumberTools,
                          public LodMeshTools,
                          public LodHierarchyTools,
                          public LodSetupTools {
 public:
  LodToolExtensions() = delete;
};

}  // namespace lod
