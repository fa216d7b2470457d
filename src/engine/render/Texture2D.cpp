/*
 * Holds an image as one row-major array of colours that the game paints, and a second array that
 * Apply fills from it. Colours pass through Kept on their way into the first array, so it holds
 * only what the format can keep. Reads check the readable flag first, and block calls check their
 * bounds before indexing. Text descriptions are parsed into ordinary textures through the same
 * SetPixels and Apply, by a loader registered at start-up.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/scene/DescriptionFile.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {

LANTERN_REGISTER(Texture2D) {
  t.Field("format", &Texture2D::format_, Access::Private);
  t.Field("mipmap", &Texture2D::mipmap_, Access::Private);
  t.Field("isReadable", &Texture2D::readable_, Access::Private);
  t.Field("pixels", &Texture2D::pixels_, Access::Private);
  t.Field("applied", &Texture2D::applied_, Access::Private);
}

namespace {

// Needs a size of at least 1, which the constructor and Resize ensure. With size 4, Clamp turns -1
// into 0 and 5 into 3; Repeat turns 5 into 1 and -1 into 3, since % leaves -1 negative and the
// size is then added.
int Wrap(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return v < 0 ? 0 : (v >= size ? size - 1 : v);
  int r = v % size;
  return r < 0 ? r + size : r;
}

// The platform's block-compressed formats by number, as closed ranges.
constexpr int kCompressedFormats[][2] = {{10, 10}, {12, 12}, {24, 36}, {41, 61}, {64, 65}};

}  // namespace

bool Texture2D::IsCompressed(TextureFormat format) {
  const int n = static_cast<int>(format);
  for (const auto& range : kCompressedFormats)
    if (n >= range[0] && n <= range[1]) return true;
  return false;
}

// The format is set in the initialiser list because Kept reads it while the pixels are filled.
// appliedPixels() stays empty until the first Apply.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap) : format_(format), mipmap_(mipmap) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
  pixels_.assign(static_cast<size_t>(width_) * height_, Kept(Color::clear()));
}

Color Texture2D::Kept(const Color& c) const {
  switch (format_) {
    case TextureFormat::RGB24: return Color(c.r, c.g, c.b, 1);
    case TextureFormat::Alpha8: return Color(1, 1, 1, c.a);
    default: return c;
  }
}

int Texture2D::mipmapCount() const {
  if (!mipmap_) return 1;
  int levels = 1;
  // Halving rounds down and follows the longer side: 8 x 4 goes 8, 4, 2, 1 and gives 4 levels; 5 x
  // 3 goes 5, 2, 1 and gives 3.
  for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
  return levels;
}

void Texture2D::CheckReadable() const {
  if (!readable_)
    throw InvalidOperationException(
        fmt::format("Texture '{}' is not readable: its pixels were handed to the renderer alone", name()));
}

// A block of no width or height passes, even right at the far edge, and then covers no pixels.
void Texture2D::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
  // Compared in wide integers: a huge block must not wrap around into the image.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || static_cast<long long>(x) + blockWidth > width_ ||
      static_cast<long long>(y) + blockHeight > height_)
    throw ArgumentException(fmt::format("Texture '{}': the block {}x{} at ({}, {}) is outside the {}x{} image", name(),
                                        blockWidth, blockHeight, x, y, width_, height_));
}

Color Texture2D::GetPixel(int x, int y) const {
  CheckReadable();
  return pixels_[Index(Wrap(x, width_, wrap_mode_), Wrap(y, height_, wrap_mode_))];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  // The wrap mode plays no part in writing, unlike in GetPixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y)] = Kept(color);
}

std::vector<Color> Texture2D::GetPixels() const {
  CheckReadable();
  return pixels_;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  CheckReadable();
  CheckBlock(x, y, blockWidth, blockHeight);
  std::vector<Color> block;
  block.reserve(static_cast<size_t>(blockWidth) * blockHeight);
  // A row of the block is contiguous in pixels_, so it is copied as one run. In an image 4 wide,
  // the 2 x 2 block at (1, 2) takes indices 9 to 10, then 13 to 14.
  for (int row = 0; row < blockHeight; ++row) {
    auto first = pixels_.begin() + Index(x, y + row);
    block.insert(block.end(), first, first + blockWidth);
  }
  return block;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != pixels_.size()) {
    Debug::LogError(fmt::format("Texture2D.SetPixels: {} colours given for a {}x{} texture", colors.size(),
                                width_, height_));
    return;
  }
  // Converted one by one rather than assigned whole, so that an RGB24 texture still reads alpha 1
  // whatever was passed in.
  for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Kept(colors[i]);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  // Comes before the count is compared: a negative size would turn into a huge number when cast to
  // size_t.
  CheckBlock(x, y, blockWidth, blockHeight);
  if (colors.size() != static_cast<size_t>(blockWidth) * blockHeight) {
    Debug::LogError(fmt::format("Texture2D.SetPixels: {} colours given for a {}x{} block", colors.size(), blockWidth,
                                blockHeight));
    return;
  }
  for (int row = 0; row < blockHeight; ++row)
    for (int col = 0; col < blockWidth; ++col)
      pixels_[Index(x + col, y + row)] = Kept(colors[static_cast<size_t>(row) * blockWidth + col]);
}

// The first argument is ignored, as no mip level has pixels of its own here. The working pixels
// are kept even when reading is switched off.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  applied_ = pixels_;
  if (makeNoLongerReadable) readable_ = false;
}

// Passes the current format on, so a texture whose own format is compressed gets false.
bool Texture2D::Resize(int width, int height) { return Resize(width, height, format_, mipmap_); }

bool Texture2D::Resize(int width, int height, TextureFormat format, bool hasMipMap) {
  // Tested before any member changes, so a refusal leaves the texture as it was.
  if (width < 1 || height < 1 || IsCompressed(format)) return false;
  width_ = width;
  height_ = height;
  format_ = format;
  mipmap_ = hasMipMap;
  // Runs after format_ is set, so the clear colour suits the new format. The applied pixels keep
  // the old image until the next Apply.
  pixels_.assign(static_cast<size_t>(width_) * height_, Kept(Color::clear()));
  return true;
}

Texture2D* Texture2D::FromDescription(std::string_view text, std::string name, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line reports through error.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "a texture description is a JSON object", nullptr;
  int size[2] = {1, 1};
  for (int i = 0; i < 2; ++i) {
    const char* key = i == 0 ? "width" : "height";
    auto it = j.find(key);
    if (it == j.end()) continue;
    // Compared as long long, so a number too large for int is refused instead of being narrowed
    // into range. 2.5 and 0 are refused too; a missing key leaves that side at 1.
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxDescribedSize)
      return error = fmt::format("\"{}\" must be a whole number from 1 to {}", key, kMaxDescribedSize), nullptr;
    size[i] = it->get<int>();
  }
  Color color = Color::white();
  if (auto it = j.find("color"); it != j.end()) {
    std::string why;
    if (!ReadFileForm(*it, color, nullptr, why)) return error = "\"color\": " + why, nullptr;
  }
  auto* texture = new Texture2D(size[0], size[1]);
  texture->SetName(std::move(name));
  texture->SetPixels(std::vector<Color>(static_cast<size_t>(size[0]) * size[1], color));
  // Lets the loaded colour show in appliedPixels() without the caller having to apply it.
  texture->Apply();
  return texture;
}

// Exists for its initialiser, which registers the loader before main uses it; the comma expression
// supplies the bool.
[[maybe_unused]] static const bool kLoader =
    (Resources::RegisterLoader(Texture2D::kFileExtension, &LoadDescriptionFile<&Texture2D::FromDescription>), true);

}  // namespace engine
