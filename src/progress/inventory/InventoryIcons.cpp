#include "progress/inventory/InventoryIcons.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/core/Statics.h"
#include "engine/render/Texture2D.h"
#include "progress/inventory/InventoryManager.h"

#include <map>

namespace progress {

namespace {

struct CachedSprite {
  engine::Ref<engine::Sprite> sprite;
  bool failed = false;  // the texture cannot make the sprite: reported once, not tried again
};

// By resource path. A path that now loads another texture (the old one was destroyed) makes anew.
struct Cache {
  std::map<std::string, std::pair<engine::Ref<engine::Texture2D>, CachedSprite>, std::less<>> sprites;
  // By icon name, the textures found: the resources would only give the same one again, after
  // looking for its file on disk, as long as it lives. A missing icon is asked for each time.
  std::map<std::string, engine::Ref<engine::Texture>, std::less<>> textures;
};
Cache& C() {
  static Cache c;
  return c;
}

}  // namespace

std::string InventoryIcons::PathOf(std::string_view iconName) {
  return std::string(InventoryManager::kIconPathPrefix) + std::string(iconName);
}

engine::Texture* InventoryIcons::TextureOf(std::string_view iconName) {
  auto& textures = C().textures;
  if (auto it = textures.find(iconName); it != textures.end())
    if (engine::Texture* known = it->second.get()) return known;
  auto* texture = engine::Resources::Load<engine::Texture>(PathOf(iconName));
  if (texture != nullptr) textures.insert_or_assign(std::string(iconName), engine::Ref<engine::Texture>(texture));
  return texture;
}

engine::Sprite* InventoryIcons::SpriteOf(std::string_view iconName) {
  std::string path = PathOf(iconName);
  auto* texture = engine::Resources::Load<engine::Texture2D>(path);
  auto& [made_from, cached] = C().sprites[path];
  if (made_from.get() == texture && made_from.WasSet() == (texture != nullptr)) {
    if (cached.failed) return nullptr;
    if (engine::Sprite* s = cached.sprite.get()) return s;
  }
  made_from = texture;
  cached = {};
  if (texture == nullptr) {
    engine::Debug::LogErrorf(fmt::runtime(InventoryManager::kMissingIconFormat), path);
    cached.failed = true;
    return nullptr;
  }
  cached.sprite = engine::Sprite::Create(texture, kSpriteRect, kSpritePivot, kPixelsPerUnit);
  cached.failed = cached.sprite == nullptr;
  return cached.sprite.get();
}

LANTERN_STATIC_RESET(InventoryIcons) { C() = Cache{}; }

}  // namespace progress
