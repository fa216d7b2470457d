// Colour, fade and camera-fade tweens: the colour of an object's surface (and of each of its
// descendants, with a tween each) eased towards a colour or back from one. Fades are colour
// tweens given an alpha alone; the camera-fade overlay is one screen-covering GUI texture that the
// overlay fades tint.

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/gui/GUITexture.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"
#include "tween/TweenSurface.h"

#include <string>
#include <vector>

namespace tween {

using engine::Color;
using engine::GameObject;
using engine::Hashtable;
using engine::Texture2D;
using engine::Transform;
using engine::Vector3;

namespace {

static_assert(static_cast<int>(TweenColorProperty::Color) == 0, "member 0 is the main colour");

// The shader property a member names: its enumerator's text (the main colour is "_Color",
// engine::Material::kColor).
std::string PropertyName(TweenColorProperty property) {
  for (const auto& [name, value] : engine::ValueTypeOf<TweenColorProperty>().enum_names)
    if (value == static_cast<long long>(property)) return name;
  return engine::Material::kColor;
}

// The colour a tween ends on: `color`, or `start` with the channels the table gives; the alpha of
// `amount` or `alpha` over either.
Color EndColor(const Hashtable& args, Color start) {
  Color end = start;
  if (args.ContainsKey(TweenKeys::kColor))
    end = args.Get<Color>(TweenKeys::kColor);
  else
    TweenArgs::ReplaceChannels(args, end);
  if (args.ContainsKey(TweenKeys::kAmount))
    end.a = args.Get<float>(TweenKeys::kAmount);
  else if (args.ContainsKey(TweenKeys::kAlpha))
    end.a = args.Get<float>(TweenKeys::kAlpha);
  return end;
}

}  // namespace

void HashtableTween::TintChildren(GameObject& target, const Hashtable& args, bool from) {
  if (!TweenArgs::Flag(args, TweenKeys::kRecurseChildren, true)) return;
  // Each child's own call does the same for its children, so every descendant gets a tween.
  const std::vector<Transform*> children = target.transform()->children();
  for (Transform* child : children) {
    Hashtable copy = args.Clone();
    copy.Set(TweenKeys::kChildCopy, true);
    if (from)
      TintFrom(child->gameObject(), copy);
    else
      TintTowards(child->gameObject(), copy);
  }
}

void HashtableTween::TintTowards(GameObject* target, const Color& color, float time) {
  TintTowards(target, PairsToTable(TweenKeys::kColor, color, TweenKeys::kTime, time));
}

void HashtableTween::TintTowards(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  TintChildren(*engine::Ref<GameObject>(target), args, false);
  if (!args.ContainsKey(TweenKeys::kEase)) args.Set(TweenKeys::kEase, TweenEaseKind::Linear);
  EnlistAs(target, args, TweenKinds::kColor, TweenModes::kTo);
}

void HashtableTween::TintFrom(GameObject* target, const Color& color, float time) {
  TintFrom(target, PairsToTable(TweenKeys::kColor, color, TweenKeys::kTime, time));
}

void HashtableTween::TintFrom(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  GameObject& object = *engine::Ref<GameObject>(target);
  TintChildren(object, args, true);
  if (!args.ContainsKey(TweenKeys::kEase)) args.Set(TweenKeys::kEase, TweenEaseKind::Linear);
  TweenSurface surface(object);
  const Color present = surface.MainColor();
  const Color from = EndColor(args, present);
  // The jump's alpha is no end alpha: the tween runs back to the present colour whole.
  if (!args.Remove(TweenKeys::kAmount)) args.Remove(TweenKeys::kAlpha);
  surface.SetMainColor(from);
  args.Set(TweenKeys::kColor, present);
  EnlistAs(target, args, TweenKinds::kColor, TweenModes::kTo);
}

void HashtableTween::FadeAlphaTowards(GameObject* target, float alpha, float time) {
  TintTowards(target, PairsToTable(TweenKeys::kAlpha, alpha, TweenKeys::kTime, time));
}

void HashtableTween::FadeAlphaTowards(GameObject* target, Hashtable args) { TintTowards(target, args); }

void HashtableTween::FadeAlphaFrom(GameObject* target, float alpha, float time) {
  TintFrom(target, PairsToTable(TweenKeys::kAlpha, alpha, TweenKeys::kTime, time));
}

void HashtableTween::FadeAlphaFrom(GameObject* target, Hashtable args) { TintFrom(target, args); }

// A rows' start and end are the surface's colours when the tween begins, so a delayed tween
// starts from whatever the colour has become by then.
void HashtableTween::PrepareTint() {
  TweenSurface& surface = Surface();
  colorPropertyName_ = PropertyName(colorProperty);
  const int rows = surface.RowCount();
  colorValues.assign(rows, {});
  for (int i = 0; i < rows; ++i) {
    const Color start = surface.RowColor(i, colorPropertyName_);
    colorValues[i] = {start, EndColor(args, start), start};
  }
}

TweenSurface& HashtableTween::Surface() {
  GameObject& object = *gameObject();
  if (surface_ && surfaceChanges_ == object.componentChanges()) {
    surface_->ForgetMaterials();
  } else {
    surface_.emplace(object);
    surfaceChanges_ = object.componentChanges();
  }
  return *surface_;
}

void HashtableTween::WriteTint(bool ends) {
  TweenSurface& surface = Surface();
  for (size_t i = 0; i < colorValues.size(); ++i)
    surface.SetRowColor(static_cast<int>(i), colorPropertyName_, colorValues[i][ends ? 1 : 2]);
}

void HashtableTween::ApplyTint() {
  for (auto& row : colorValues) {
    const Color& a = row[0];
    const Color& b = row[1];
    row[2] = Color(Ease(a.r, b.r, percentage), Ease(a.g, b.g, percentage), Ease(a.b, b.b, percentage),
                   Ease(a.a, b.a, percentage));
  }
  // The exponential curves stop short of their ends: the last frame lands on them exactly.
  WriteTint(percentage == 1.0f);
}

GameObject* HashtableTween::FadeOverlay(bool logMissing) {
  GameObject* overlay = fadeOverlay.get();
  if (overlay == nullptr && logMissing) engine::Debug::LogError(kOverlayMissing);
  return overlay;
}

void HashtableTween::OverlayFadeTowards(float amount, float time) {
  if (FadeOverlay(true) == nullptr) return;
  OverlayFadeTowards(PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::OverlayFadeTowards(Hashtable args) {
  if (GameObject* overlay = FadeOverlay(true)) TintTowards(overlay, args);
}

void HashtableTween::OverlayFadeFrom(float amount, float time) {
  if (FadeOverlay(true) == nullptr) return;
  OverlayFadeFrom(PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::OverlayFadeFrom(Hashtable args) {
  if (GameObject* overlay = FadeOverlay(true)) TintFrom(overlay, args);
}

// Made in the current scene, so a scene load takes it away and the next call makes a new one.
GameObject* HashtableTween::CreateFadeOverlay(Texture2D* texture, int depth) {
  if (FadeOverlay(false) != nullptr) return nullptr;
  GameObject* overlay = GameObject::Create(kFadeOverlayName);
  fadeOverlay = overlay;
  // In viewport coordinates: centred, and its default scale covers the whole screen.
  overlay->transform()->SetPosition(Vector3(0.5f, 0.5f, static_cast<float>(depth)));
  auto* image = overlay->AddComponent<engine::GUITexture>();
  image->SetTexture(texture);
  image->SetColor(Color(0.5f, 0.5f, 0.5f, 0));
  return overlay;
}

GameObject* HashtableTween::CreateFadeOverlay(Texture2D* texture) {
  return CreateFadeOverlay(texture, TweenDefaults.CameraFadeDepth);
}

GameObject* HashtableTween::CreateFadeOverlay() {
  if (FadeOverlay(false) != nullptr) return nullptr;
  return CreateFadeOverlay(MakeSolidScreenTexture(Color::black()), TweenDefaults.CameraFadeDepth);
}

void HashtableTween::SetFadeOverlayTexture(Texture2D* texture) {
  if (GameObject* overlay = FadeOverlay(false))
    engine::Ref<engine::GUITexture>(overlay->GetComponent<engine::GUITexture>())->SetTexture(texture);
}

void HashtableTween::SetFadeOverlayDepth(int depth) {
  GameObject* overlay = FadeOverlay(false);
  if (overlay == nullptr) return;
  const Vector3 p = overlay->transform()->position();
  overlay->transform()->SetPosition(Vector3(p.x, p.y, static_cast<float>(depth)));
}

void HashtableTween::DestroyFadeOverlay() {
  if (GameObject* overlay = FadeOverlay(false)) Destroy(overlay);
}

Texture2D* HashtableTween::MakeSolidScreenTexture(const Color& color) {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  auto* texture = new Texture2D(w, h, engine::TextureFormat::ARGB32, false);
  texture->SetPixels(std::vector<Color>(static_cast<size_t>(w) * static_cast<size_t>(h), color));
  texture->Apply();
  return texture;
}

}  // namespace tween
