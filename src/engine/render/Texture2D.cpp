#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/scene/DescriptionFile.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"

#include <fmt/core.h>

namespace engine {

LANTERN_REGISTER(Texture2D) {
  t.Field("format", &Texture2D::format_, Access::Private);
  t.Field("pixels", &Texture2D::pixels_, Access::Private);
  t.Field("applied", &Texture2D::applied_, Access::Private);
}

namespace {
int Wrap(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return v < 0 ? 0 : (v >= size ? size - 1 : v);
  int r = v % size;
  return r < 0 ? r + size : r;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap) : format_(format), mipmap_(mipmap) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
  pixels_.assign(static_cast<size_t>(width_) * height_, Color::clear());
}

Color Texture2D::GetPixel(int x, int y) const {
  return pixels_[Index(Wrap(x, width_, wrap_mode_), Wrap(y, height_, wrap_mode_))];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y)] = color;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != pixels_.size()) {
    Debug::LogError(fmt::format("Texture2D.SetPixels: {} colours given for a {}x{} texture", colors.size(),
                                width_, height_));
    return;
  }
  pixels_ = colors;
}

void Texture2D::Apply(bool, bool) { applied_ = pixels_; }

bool Texture2D::Resize(int width, int height) { return Resize(width, height, format_, mipmap_); }

bool Texture2D::Resize(int width, int height, TextureFormat format, bool hasMipMap) {
  if (width < 1 || height < 1) return false;
  width_ = width;
  height_ = height;
  format_ = format;
  mipmap_ = hasMipMap;
  pixels_.assign(static_cast<size_t>(width_) * height_, Color::clear());
  return true;
}

Texture2D* Texture2D::FromDescription(std::string_view text, std::string name, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "a texture description is a JSON object", nullptr;
  int size[2] = {1, 1};
  for (int i = 0; i < 2; ++i) {
    const char* key = i == 0 ? "width" : "height";
    auto it = j.find(key);
    if (it == j.end()) continue;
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
  texture->Apply();
  return texture;
}

[[maybe_unused]] static const bool kLoader =
    (Resources::RegisterLoader(Texture2D::kFileExtension, &LoadDescriptionFile<&Texture2D::FromDescription>), true);

}  // namespace engine
