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
  return engine::Resources::Load<engine::Texture>(PathOf(iconName));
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
