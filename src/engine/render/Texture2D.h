#pragma once
// An image held as colours, as the game reads and paints it (icons, generated ramps). Pixels are
// kept as floats; Apply copies them to what a renderer would see, so a change that was never
// applied stays visible as such.

#include "engine/render/Texture.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture2D : public Texture {
  LANTERN_OBJECT(Texture2D, Texture)

  // A resources file that describes a plain texture in text: {"width": 4, "height": 4,
  // "color": [r, g, b, a]} (the colour defaults to opaque white), for fades and placeholder icons.
  static constexpr const char* kFileExtension = ".texture";
  static constexpr int kMaxDescribedSize = 4096;

  Texture2D() : Texture2D(1, 1) {}
  // Starts transparent black. Sizes below 1 are raised to 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = true);

  // Null with the reason in `error` when the text does not describe a texture.
  static Texture2D* FromDescription(std::string_view text, std::string name, std::string& error);

  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }

  // Outside the image the wrap mode decides: Repeat wraps around, Clamp takes the nearest edge.
  Color GetPixel(int x, int y) const;
  // Outside the image: ignored.
  void SetPixel(int x, int y, const Color& color);
  // Row by row from the bottom-left, width × height colours.
  std::vector<Color> GetPixels() const { return pixels_; }
  // Needs exactly width × height colours; otherwise an error line and nothing changes.
  void SetPixels(const std::vector<Color>& colors);
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // New size and format; the pixels start transparent black again and need SetPixels and Apply.
  bool Resize(int width, int height);
  bool Resize(int width, int height, TextureFormat format, bool hasMipMap);

  // The pixels as of the last Apply.
  const std::vector<Color>& appliedPixels() const { return applied_; }

 private:
  int Index(int x, int y) const { return y * width_ + x; }

  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmap_ = true;
  std::vector<Color> pixels_;
  std::vector<Color> applied_;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::TextureFormat, {{"Alpha8", 1}, {"RGB24", 3}, {"RGBA32", 4}, {"ARGB32", 5}});
