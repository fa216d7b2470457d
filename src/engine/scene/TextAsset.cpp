/*
 * Keeps a file's contents in one string and hands them out as a text copy or as a raw view.
 */
#include "engine/scene/TextAsset.h"

namespace engine {

LANTERN_REGISTER(TextAsset) { t.Field("contents", &TextAsset::contents_, Access::Private); }

TextAsset::TextAsset(std::string contents, std::string name) : contents_(std::move(contents)) {
  SetNameDirect(std::move(name));
}

std::string TextAsset::text() const {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  return contents_.starts_with(kBom) ? contents_.substr(kBom.size()) : contents_;
}

// The span points into contents_, so it must not outlive this object.
std::span<const uint8_t> TextAsset::bytes() const {
  return {reinterpret_cast<const uint8_t*>(contents_.data()), contents_.size()};
}

}  // namespace engine
