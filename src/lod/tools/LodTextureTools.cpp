/*
 * Pixels take one path here: GetPixels reads them into a colour array, the array is changed or
 * resampled in memory, and SetPixels followed by Apply puts it into a texture. Functions that
 * return a texture create it with new and keep no pointer to it, so releasing it is up to the
 * caller. PasteRegion, ResizeInPlace and FillColor change the given texture instead and call
 * EnsureUncompressed before they write. The probes and averages only read.
 */
#include "lod/tools/LodTextureTools.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace lod {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

TextureFormat FormatOf(int number) { return static_cast<TextureFormat>(number); }

// A new texture of the pixels, applied.
Texture2D* Made(int width, int height, int format, bool mipmaps, const std::vector<Color>& pixels) {
  auto* texture = new Texture2D(width, height, FormatOf(format), mipmaps);
  texture->SetPixels(pixels);
  texture->Apply(mipmaps, false);
  return texture;
}

}  // namespace

bool LodTextureTools::WantsMipmaps(const Texture2D& texture) { return texture.mipmapCount() > 1; }

// The results 3 and 4 map to themselves, so a texture converted once is not converted again.
// Format 10 gives 3; an unlisted 12 falls to the default and gives 4, which keeps an alpha
// channel.
int LodTextureTools::UncompressedFormat(int format) {
  switch (format) {
    case kAlpha8:
    case kRgb24:
    case kRgba32:
    case kArgb32: return format;
    case 10:
    case 30:
    case 32:
    case 34:
    case 35:
    case 36:
    case 45:
    case 48:
    case 49:
    case 50:
    case 52:
    case 53: return kRgb24;
    default: return kRgba32;
  }
}

Texture2D* LodTextureTools::CopyRegion(const Texture2D& texture, int x, int y, int width, int height, bool mipmaps) {
  return Made(width, height, UncompressedFormat(static_cast<int>(texture.format())), mipmaps,
              texture.GetPixels(x, y, width, height));
}

Texture2D* LodTextureTools::CopyRegion(const Texture2D& texture, int x, int y, int width, int height) {
  return CopyRegion(texture, x, y, width, height, WantsMipmaps(texture));
}

Texture2D* LodTextureTools::CropTexture(const Texture2D& texture, int x, int y, int width, int height) {
  return CopyRegion(texture, x, y, width, height);
}

Texture2D* LodTextureTools::CopyTexture(const Texture2D& texture) {
  return CopyRegion(texture, 0, 0, texture.width(), texture.height(), WantsMipmaps(texture));
}

Texture2D* LodTextureTools::ResizedCopy(const Texture2D& texture, int width, int height, bool mipmaps) {
  if (width <= 0 || height <= 0) return nullptr;
  // Nothing needs resampling at the same size, so the pixels are copied directly.
  if (width == texture.width() && height == texture.height())
    return CopyRegion(texture, 0, 0, width, height, mipmaps);
  return Made(width, height, UncompressedFormat(static_cast<int>(texture.format())), mipmaps,
              ResamplePixels(texture.GetPixels(), texture.width(), texture.height(), width, height));
}

std::vector<Color> LodTextureTools::ResamplePixels(const std::vector<Color>& p, int sw, int sh, int dw, int dh) {
  // For a target size of 0 or less the result has the source's length, not dw * dh, so callers
  // check the size first.
  if (dw <= 0 || dh <= 0 || (dw == sw && dh == sh)) return p;
  // The loop below indexes p without checks, so a short array has to stop here. The sizes are
  // widened before multiplying so that the product does not overflow int.
  if (sw <= 0 || sh <= 0 || p.size() < static_cast<size_t>(sw) * static_cast<size_t>(sh))
    throw engine::ArgumentException("ResamplePixels: the pixels do not fill the source size");
  std::vector<Color> out(static_cast<size_t>(dw) * static_cast<size_t>(dh));
  const float rowScale = static_cast<float>(dh) / static_cast<float>(sh);
  const float columnScale = static_cast<float>(dw) / static_cast<float>(sw);
  for (int i = 0; i < dh; ++i) {
    // Target rows map back to source rows by division. Enlarging 2 rows to 4 gives y = 0, 0.5, 1,
    // 1.5; shrinking 4 to 2 gives 0 and 2, so rows 1 and 3 are not sampled at all.
    const float y = static_cast<float>(i) / rowScale;
    const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y));
    const float wy0 = 1 - (y - static_cast<float>(y0)), wy1 = 1 - (static_cast<float>(y1) - y);
    for (int j = 0; j < dw; ++j) {
      const float x = static_cast<float>(j) / columnScale;
      const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x));
      // The nearer neighbour weighs more: x = 0.25 gives wx0 = 0.75 and wx1 = 0.25. At a whole x
      // both come out as 1.
      const float wx0 = 1 - (x - static_cast<float>(x0)), wx1 = 1 - (static_cast<float>(x1) - x);
      // At a whole x or y, floor and ceil agree, and without the x0 < x1 and y0 < y1 tests the
      // same pixel would be added twice at full weight. The other half of each test keeps the
      // index inside the source.
      const bool right = x0 < x1 && x1 < sw, up = y0 < y1 && y1 < sh;
      Color c = p[x0 + sw * y0] * (wy0 * wx0);
      if (right) c = c + p[x1 + sw * y0] * (wy0 * wx1);
      if (up) c = c + p[x0 + sw * y1] * (wy1 * wx0);
      if (right && up) c = c + p[x1 + sw * y1] * (wy1 * wx1);
      out[static_cast<size_t>(j) + static_cast<size_t>(dw) * i] = c;
    }
  }
  return out;
}

void LodTextureTools::PasteRegion(Texture2D& target, const Texture2D& source, int x, int y, int sourceX, int sourceY,
                                  int width, int height) {
  EnsureUncompressed(target);
  std::vector<Color> pixels = target.GetPixels();
  // The block's columns and rows that land inside the target and come from inside the source;
  // wide integers, so that no offset wraps around.
  auto span = [](long long at, long long from, long long length, long long targetSize, long long sourceSize) {
    // Offsets count from the block's own start. Pasting 10 columns at x = -3 into a target 8 wide,
    // from column 0 of a source 16 wide, gives first = 3 and last = min(10, 11, 16) = 10, so block
    // columns 3 to 9 land in target columns 0 to 6.
    const long long first = std::max({0LL, -at, -from});
    const long long last = std::min({length, targetSize - at, sourceSize - from});
    return std::pair<long long, long long>(first, last);
  };
  const auto [c0, c1] = span(x, sourceX, width, target.width(), source.width());
  const auto [r0, r1] = span(y, sourceY, height, target.height(), source.height());
  // A block wholly outside either texture, or of no size, leaves last at or below first and copies
  // nothing; the target is still written back and applied.
  if (c1 > c0 && r1 > r0) {
    const int blockWidth = static_cast<int>(c1 - c0), blockHeight = static_cast<int>(r1 - r0);
    const std::vector<Color> block =
        source.GetPixels(static_cast<int>(sourceX + c0), static_cast<int>(sourceY + r0), blockWidth, blockHeight);
    // Both arrays are stored row by row, but with different row lengths: blockWidth for the block,
    // the target's width for the target. Source pixels replace the target's, alpha included,
    // without blending.
    for (int row = 0; row < blockHeight; ++row)
      std::copy_n(block.begin() + static_cast<long long>(row) * blockWidth, blockWidth,
                  pixels.begin() + (x + c0) + (y + r0 + row) * static_cast<long long>(target.width()));
  }
  target.SetPixels(pixels);
  target.Apply(WantsMipmaps(target), false);
}

void LodTextureTools::EnsureUncompressed(Texture2D& texture) {
  const int format = UncompressedFormat(static_cast<int>(texture.format()));
  if (format == static_cast<int>(texture.format())) return;
  // Pixels and mip map choice are taken before Resize, which changes the texture they are read
  // from. If Resize refuses, nothing is written.
  const std::vector<Color> pixels = texture.GetPixels();
  const bool mipmaps = WantsMipmaps(texture);
  if (!texture.Resize(texture.width(), texture.height(), FormatOf(format), mipmaps)) return;
  texture.SetPixels(pixels);
  texture.Apply(mipmaps, false);
}

void LodTextureTools::ResizeInPlace(Texture2D& texture, int width, int height) {
  // This test comes before the conversion, so a compressed texture that already has the wanted
  // size keeps its format.
  if (width < 1 || height < 1 || (width == texture.width() && height == texture.height())) return;
  EnsureUncompressed(texture);
  const std::vector<Color> pixels =
      ResamplePixels(texture.GetPixels(), texture.width(), texture.height(), width, height);
  const bool mipmaps = WantsMipmaps(texture);
  if (!texture.Resize(width, height, texture.format(), mipmaps)) return;
  texture.SetPixels(pixels);
  texture.Apply(mipmaps, false);
}

Color LodTextureTools::AverageColor(const Texture2D& texture) {
  float r = 0, g = 0, b = 0, alpha = 0;
  for (const Color& c : texture.GetPixels()) {
    r += c.r * c.a;
    g += c.g * c.a;
    b += c.b * c.a;
    alpha += c.a;
  }
  // The floor of 1 avoids dividing by zero and makes faint images darker: a single red pixel of
  // alpha 0.5 gives 0.5 / 1 = 0.5 red, and a fully transparent texture gives black.
  const float total = std::max(alpha, 1.0f);
  return Color(r / total, g / total, b / total, 1);
}

Color LodTextureTools::AverageColorOver(const Texture2D& texture, const Color& background) {
  const std::vector<Color> pixels = texture.GetPixels();
  float r = 0, g = 0, b = 0;
  for (const Color& c : pixels) {
    // Each pixel is blended before averaging: red 1 at alpha 0.25 over a background red of 0.2
    // adds 0.25 + 0.15 = 0.4.
    r += c.r * c.a + background.r * (1 - c.a);
    g += c.g * c.a + background.g * (1 - c.a);
    b += c.b * c.a + background.b * (1 - c.a);
  }
  const float count = std::max(static_cast<float>(pixels.size()), 1.0f);
  return Color(r / count, g / count, b / count, 1);
}

bool LodTextureTools::IsReadable(const Texture2D& texture) {
  // Reading one pixel is the probe: whatever the read throws becomes false, and nothing is logged.
  try {
    texture.GetPixel(0, 0);
    return true;
  } catch (...) {
    return false;
  }
}

bool LodTextureTools::HasTransparency(const Texture2D& texture) {
  std::vector<Color> pixels;
  try {
    pixels = texture.GetPixels();
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    return false;
  }
  return std::any_of(pixels.begin(), pixels.end(), [](const Color& c) { return c.a < 1; });
}

Texture2D* LodTextureTools::SwizzleGreenRed(const Texture2D& texture) {
  std::vector<Color> pixels = texture.GetPixels();
  // The new colour is built in full before it is assigned, so reading c while replacing it is
  // sound: red 0.2 and green 0.7 become (0.7, 0.7, 0.7, 0.2).
  for (Color& c : pixels) c = Color(c.g, c.g, c.g, c.r);
  return Made(texture.width(), texture.height(), kArgb32, WantsMipmaps(texture), pixels);
}

Texture2D* LodTextureTools::SwizzleAlphaRed(const Texture2D& texture) {
  std::vector<Color> pixels = texture.GetPixels();
  // The alpha of 0 is not kept, since the RGB format has no alpha channel.
  for (Color& c : pixels) c = Color(c.a, c.r, 1, 0);
  return Made(texture.width(), texture.height(), kRgb24, WantsMipmaps(texture), pixels);
}

void LodTextureTools::FillColor(Texture2D& texture, const Color& colour) {
  EnsureUncompressed(texture);
  texture.SetPixels(std::vector<Color>(static_cast<size_t>(texture.width()) * texture.height(), colour));
  texture.Apply(WantsMipmaps(texture), false);
}

}  // namespace lod
