#pragma once
// An image held as colours, as the game reads and paints it (icons, generated ramps). Pixels are
// kept as floats; Apply copies them to what a renderer would see, so a change that was never
// applied stays visible as such.
//
// The format is the platform's format number, kept as it is given; the four plain formats keep
// their channels: RGB24 keeps no alpha (it reads 1) and Alpha8 only alpha (its colour reads 1).
// Apply(…, true) hands the pixels to the renderer alone: from then on every pixel read throws
// InvalidOperationException, as the platform's unreadable textures do.

#include "engine/render/Texture.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The plain formats the game names; every other format is its number (static_cast from int).
enum class TextureFormat : int { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture2D : public Texture {
  LANTERN_OBJECT(Texture2D, Texture)

  // A resources file that describes a plain texture in text: {"width": 4, "height": 4,
  // "color": [r, g, b, a]} (the colour defaults to opaque white), for fades and placeholder icons.
  static constexpr const char* kFileExtension = ".texture";
  static constexpr int kMaxDescribedSize = 4096;

  Texture2D() : Texture2D(1, 1) {}
  // Starts transparent black (opaque black in RGB24). Sizes below 1 are raised to 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = true);

  // Null with the reason in `error` when the text does not describe a texture.
  static Texture2D* FromDescription(std::string_view text, std::string name, std::string& error);

  // Block-compressed formats (the platform's numbers): their pixels cannot be resized in place.
  static bool IsCompressed(TextureFormat format);

  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  // With mip maps, one level per halving down to a single pixel; else 1.
  int mipmapCount() const;
  bool isReadable() const { return readable_; }

  // Outside the image the wrap mode decides: Repeat wraps around, Clamp takes the nearest edge.
  Color GetPixel(int x, int y) const;
  // Outside the image: ignored.
  void SetPixel(int x, int y, const Color& color);
  // Row by row from the bottom-left, width × height colours.
  std::vector<Color> GetPixels() const;
  // The block of width × height from (x, y), row by row; a block reaching outside the image
  // throws ArgumentException.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  // Needs exactly width × height colours; otherwise an error line and nothing changes.
  void SetPixels(const std::vector<Color>& colors);
  // Needs exactly blockWidth × blockHeight colours (else an error line and nothing changes) and a
  // block inside the image (else ArgumentException).
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // New size and format; the pixels start transparent black again and need SetPixels and Apply.
  // False, with nothing changed, for a size below 1 or a compressed format.
  bool Resize(int width, int height);
  bool Resize(int width, int height, TextureFormat format, bool hasMipMap);

  // The pixels as of the last Apply.
  const std::vector<Color>& appliedPixels() const { return applied_; }

 private:
  int Index(int x, int y) const { return y * width_ + x; }
  void CheckReadable() const;
  void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;
  // The colour as this format keeps it.
  Color Kept(const Color& c) const;

  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmap_ = true;
  bool readable_ = true;
  std::vector<Color> pixels_;
  std::vector<Color> applied_;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::TextureFormat, {{"Alpha8", 1}, {"RGB24", 3}, {"RGBA32", 4}, {"ARGB32", 5}});
