#pragma once
// The texture helpers of the LOD tools (members of LodToolExtensions): copies of a texture or a
// block of it, resizing with bilinear resampling, pasting a block into another texture, editable
// (uncompressed) formats, average colours, probes and two channel rearrangements. "Mip maps as
// wanted" means mip maps when the texture has more than one level; every result is applied and
// left readable.

#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Texture2D;
}

namespace lod {

class LodTextureTools {
 public:
  // Format numbers: 1 alpha, 3 RGB, 4 RGBA, 5 ARGB.
  static constexpr int kAlpha8 = 1;
  static constexpr int kRgb24 = 3;
  static constexpr int kRgba32 = 4;
  static constexpr int kArgb32 = 5;

  // The plain format a texture of this format is edited in: itself for 1, 3, 4 and 5; RGB for the
  // compressed formats without alpha; RGBA for any other.
  static int UncompressedFormat(int format);
  static engine::Texture2D* CopyRegion(const engine::Texture2D& texture, int x, int y, int width, int height,
                                       bool mipmaps);
  static engine::Texture2D* CopyRegion(const engine::Texture2D& texture, int x, int y, int width, int height);
  static engine::Texture2D* CropTexture(const engine::Texture2D& texture, int x, int y, int width, int height);
  static engine::Texture2D* CopyTexture(const engine::Texture2D& texture);
  // Null for a width or height of 0 or less.
  static engine::Texture2D* ResizedCopy(const engine::Texture2D& texture, int width, int height, bool mipmaps);
  // Bilinear, leaving out neighbours beyond the last column and row without renormalising, so
  // that an enlarged image's last column and row come out darker; the pixels themselves for a
  // size of 0 or less or the same size.
  static std::vector<engine::Color> ResamplePixels(const std::vector<engine::Color>& pixels, int sourceWidth,
                                                   int sourceHeight, int targetWidth, int targetHeight);
  // The block of the source at (sourceX, sourceY) written at (x, y) into the target, clipped to
  // both textures: no pixel outside either is read or written.
  static void PasteRegion(engine::Texture2D& target, const engine::Texture2D& source, int x, int y, int sourceX,
                          int sourceY, int width, int height);
  static void EnsureUncompressed(engine::Texture2D& texture);
  static void ResizeInPlace(engine::Texture2D& texture, int width, int height);
  // Alpha-weighted, over at least a total alpha of 1; alpha 1.
  static engine::Color AverageColor(const engine::Texture2D& texture);
  // As drawn over the background; alpha 1.
  static engine::Color AverageColorOver(const engine::Texture2D& texture, const engine::Color& background);
  static bool IsReadable(const engine::Texture2D& texture);
  // False, with the read's error in the log, when the pixels cannot be read.
  static bool HasTransparency(const engine::Texture2D& texture);
  // (g, g, g, r) in ARGB.
  static engine::Texture2D* SwizzleGreenRed(const engine::Texture2D& texture);
  // (a, r, 1) in RGB.
  static engine::Texture2D* SwizzleAlphaRed(const engine::Texture2D& texture);
  static void FillColor(engine::Texture2D& texture, const engine::Color& colour);

 private:
  static bool WantsMipmaps(const engine::Texture2D& texture);
};

}  // namespace lod
