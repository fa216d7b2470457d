#pragma once
// The static helpers of the mesh level-of-detail tools, one class whose members come by family:
// the mesh combiner (LodCombineTools), numbers and angles (LodNumberTools), meshes, bounds and
// materials (LodMeshTools), the object hierarchy (LodHierarchyTools), the set-up of levels of
// detail (LodSetupTools), uv and sub-mesh edits (LodSubmeshTools), textures (LodTextureTools), and
// GUI rectangles, boxes, transforms and vectors (LodVectorTools). Callers name them all as
// LodToolExtensions::Member.

#include "lod/tools/LodCombineTools.h"
#include "lod/tools/LodHierarchyTools.h"
#include "lod/tools/LodMeshTools.h"
#include "lod/tools/LodNumberTools.h"
#include "lod/tools/LodSetupTools.h"
#include "lod/tools/LodSubmeshTools.h"
#include "lod/tools/LodTextureTools.h"
#include "lod/tools/LodVectorTools.h"

namespace lod {

class LodToolExtensions : public LodCombineTools,
                          public LodNumberTools,
                          public LodMeshTools,
                          public LodHierarchyTools,
                          public LodSetupTools,
                          public LodSubmeshTools,
                          public LodTextureTools,
                          public LodVectorTools {
 public:
  LodToolExtensions() = delete;
};

}  // namespace lod
