#pragma once
// Plays the player's footsteps by the surface under the feet. Also finds the dominant texture
// layer of a terrain under a world position, which the first-person motor uses for its ground
// texture.

#include "engine/MonoBehaviour.h"
#include "engine/physics/Terrain.h"

namespace player {

class SurfaceDetector : public engine::MonoBehaviour {
  LANTERN_OBJECT(SurfaceDetector, engine::MonoBehaviour)

  // The splat layer of largest weight at world (x, z); the first of equal weights wins and all
  // zero weights give 0. y is not used. A position off the terrain takes its nearest edge cell; a
  // terrain without data or alphamap gives 0.
  static int GetTerrainTextureIndex(engine::Terrain* terrain, float x, float y, float z);
};

}  // namespace player
