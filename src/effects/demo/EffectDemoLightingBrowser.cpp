/*
 * Shows one effect at a time in a scene whose lighting can be darkened. The index selects both a
 * prefab and a kind, and the kind decides position, target, parent and motion. Place creates the
 * instance and subscribes to its config; when that reports a deactivation, OnDeactivated
 * repositions the instance where its kind asks for it and sets a flag, and the next Update
 * activates it again, so the effect keeps repeating. Step takes the old instance down and places
 * the next one, while Retint recolours the current one.
 */
#include "effects/demo/EffectDemoLightingBrowser.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace effects {

LANTERN_REGISTER(EffectDemoLightingBrowser) {
  LANTERN_FIELD(hueTexture);
  LANTERN_FIELD(startIndex);
  LANTERN_FIELD(sun);
  LANTERN_FIELD(defaultTarget);
  LANTERN_FIELD(extraObject);
  LANTERN_FIELD(sideAnchor);
  LANTERN_FIELD(stage);
  LANTERN_FIELD(stageLocalPosition);
  LANTERN_FIELD(frontAnchor);
  LANTERN_FIELD(kinds);
  LANTERN_FIELD(effects);
}

namespace {

// Each kind of effect: where it stands, what it aims at, how it turns.
constexpr int kOwnPlace = 0, kSwaying = 1, kSweeping = 2, kFront = 3, kOnStage = 4, kStageToParent = 5, kSide = 6,
              kSideToFront = 7;

struct Hsv {
  float h = 0, s = 0, v = 0;  // h in [0, 1)
};

Hsv ToHsv(const engine::Color& c) {
  const float mx = std::max({c.r, c.g, c.b});
  const float mn = std::min({c.r, c.g, c.b});
  Hsv out;
  out.v = mx;
  out.s = mx == 0 ? 0 : (mx - mn) / mx;
  const float d = mx - mn;
  if (d == 0) return out;
  float degrees;
  if (mx == c.r)
    degrees = 60 * std::fmod((c.g - c.b) / d, 6.0f);
  else if (mx == c.g)
    degrees = 60 * ((c.b - c.r) / d + 2);
  else
    degrees = 60 * ((c.r - c.g) / d + 4);
  // std::fmod keeps the sign of its first argument, so reds leaning to blue come out negative: (1,
  // 0, 0.5) gives -30, which becomes 330.
  if (degrees < 0) degrees += 360;
  out.h = degrees / 360;
  return out;
}

engine::Color FromHsv(const Hsv& hsv, float alpha) {
  const float degrees = hsv.h * 360;
  const float c = hsv.v * hsv.s;
  const float x = c * (1 - std::fabs(std::fmod(degrees / 60, 2.0f) - 1));
  const float m = hsv.v - c;
  float r = 0, g = 0, b = 0;
  // The remainder brings a hue of exactly 1, the slider's far end, from sector 6 back to sector 0,
  // red.
  switch (static_cast<int>(degrees / 60) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {engine::Mathf::Clamp01(r + m), engine::Mathf::Clamp01(g + m), engine::Mathf::Clamp01(b + m), alpha};
}

engine::Color Rehue(const engine::Color& c, float hue01) {
  Hsv hsv = ToHsv(c);
  hsv.h = hue01;
  return FromHsv(hsv, c.a);
}

void LogHit(engine::Object*, const EffectCollisionInfo& info) {
  if (engine::Transform* t = info.hit.transform())
    engine::Debug::Log(std::string(EffectDemoLightingBrowser::kHitLogPrefix) + t->name());
}

// One handler for every instance the browser shows.
const EffectCollisionHandler& SharedHitLogger() {
  // The handler is bound to no browser, so Step need not remove it from a config it leaves behind.
  static const EffectCollisionHandler handler = EffectCollisionHandler::Function(&LogHit, "LogHit");
  return handler;
}

engine::Rect Scaled(float s, float x, float y, float w, float h) { return {x * s, y * s, w * s, h * s}; }

}  // namespace

// One channel ramps in each unit step: red, magenta, blue, cyan, green, yellow and back to red. At
// 1.5 the result is (0.5, 0, 1); 6 and anything out of range give red.
engine::Color EffectDemoLightingBrowser::WheelColor(float a) {
  if (a >= 0 && a < 1) return {1, 0, a, 1};
  if (a >= 1 && a < 2) return {2 - a, 0, 1, 1};
  if (a >= 2 && a < 3) return {0, a - 2, 1, 1};
  if (a >= 3 && a < 4) return {0, 1, 4 - a, 1};
  if (a >= 4 && a < 5) return {a - 4, 1, 0, 1};
  if (a >= 5 && a < 6) return {1, 6 - a, 0, 1};
  return {1, 0, 0, 1};
}

void EffectDemoLightingBrowser::Start() {
  const float dpi = engine::Screen::dpi();
  ui_scale_ = dpi < kBaseDpi ? 1 : dpi / kBaseDpi;
  // Taken before anything is darkened, since ToggleDark restores these values.
  saved_ambient_ = engine::RenderSettings::ambientLight();
  if (engine::Light* s = sun.get()) saved_sun_intensity_ = s->intensity();
  label_style_.SetFontSize(static_cast<int>(std::floor(ui_scale_ * kBaseFontSize)));
  label_style_.normal().SetTextColor(engine::Color::white());
  index_ = startIndex;
  engine::Vector3 at;
  if (engine::GameObject* s = stage.get()) s->SetActive(Kind() == kOnStage);
  if (PlacementPosition(Placement::First, at)) Place(at);
}

int EffectDemoLightingBrowser::Kind() const {
  return index_ >= 0 && static_cast<size_t>(index_) < kinds.size() ? kinds[static_cast<size_t>(index_)] : -1;
}

engine::Transform* EffectDemoLightingBrowser::StageParent() const {
  engine::GameObject* s = stage.get();
  return s ? s->transform()->parent() : nullptr;
}

// False means that the effect is not to be placed or moved, and then at is left untouched. A
// missing anchor or stage parent falls back to the browser's own position.
bool EffectDemoLightingBrowser::PlacementPosition(Placement when, engine::Vector3& at) const {
  auto position_of = [&](const engine::Ref<engine::GameObject>& g) {
    at = g ? g->transform()->position() : transform()->position();
    return true;
  };
  auto stage_parent = [&]() {
    engine::Transform* p = StageParent();
    at = p ? p->position() : transform()->position();
    return true;
  };
  switch (Kind()) {
    case kOwnPlace:
    case kSwaying:
    case kSweeping: at = transform()->position(); return true;
    case kFront: return position_of(frontAnchor);
    case kOnStage:
      // After a deactivation the effect stays where its run left it.
      if (when == Placement::AfterDeactivation) return false;
      return stage_parent();
    case kStageToParent: return when == Placement::First ? position_of(stage) : stage_parent();
    case kSide:
    case kSideToFront: return position_of(sideAnchor);
    default:
      // A kind outside the known ones gets a place after a step but none at the start, so no
      // effect is shown then until a button is pressed.
      if (when != Placement::AfterStep) return false;
      at = transform()->position();
      return true;
  }
}

// Choosing the target for kOnStage also resets the stage itself to its set local position, turned
// half way round; the other kinds change nothing.
engine::GameObject* EffectDemoLightingBrowser::KindTarget() {
  switch (Kind()) {
    case kOwnPlace:
    case kSwaying: return defaultTarget.get();
    case kFront:
    case kSideToFront: return frontAnchor.get();
    case kOnStage:
      if (engine::GameObject* s = stage.get()) {
        s->transform()->SetLocalPosition(stageLocalPosition);
        s->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
        return s;
      }
      return nullptr;
    case kStageToParent: {
      engine::Transform* p = StageParent();
      return p ? p->gameObject() : nullptr;
    }
    case kSide: return sideAnchor.get();
    default: return gameObject();
  }
}

void EffectDemoLightingBrowser::Place(const engine::Vector3& at) {
  current_ = nullptr;
  current_config_ = nullptr;
  if (index_ < 0 || static_cast<size_t>(index_) >= effects.size()) return;
  const engine::GameObject* prefab = effects[static_cast<size_t>(index_)].get();
  if (prefab == nullptr) return;
  const engine::Quaternion own_rotation = prefab->transform()->rotation();
  engine::GameObject* instance = Instantiate(prefab, at, own_rotation);
  current_ = instance;
  auto* config = instance->GetComponentInChildren<ProjectileEffectConfig>();
  current_config_ = config;
  if (config != nullptr) {
    config->target = KindTarget();
    config->Deactivated += EffectDeactivationHandler::Bind<&EffectDemoLightingBrowser::OnDeactivated>(this, "OnDeactivated");
  }
  // On the stage the effect becomes the stage's child and is put at the position of the stage's
  // parent; otherwise it is the browser's child, and the swaying and sweeping kinds turn relative
  // to the browser.
  if (Kind() == kOnStage && stage) {
    instance->transform()->SetParent(stage->transform());
    if (engine::Transform* p = StageParent()) instance->transform()->SetPosition(p->position());
  } else {
    instance->transform()->SetParent(transform());
  }
  if (config != nullptr) config->Collided += SharedHitLogger();
}

void EffectDemoLightingBrowser::OnDeactivated(engine::Object*) {
  engine::Vector3 at;
  if (engine::GameObject* c = current_.get(); c != nullptr && PlacementPosition(Placement::AfterDeactivation, at))
    c->transform()->SetPosition(at);
  // ProjectileEffectConfig::Deactivate calls this before it switches its object off, so activating
  // the effect here would be undone at once; the flag leaves it to Update.
  respawn_pending_ = true;
}

void EffectDemoLightingBrowser::Update() {
  if (respawn_pending_) {
    respawn_pending_ = false;
    if (engine::GameObject* c = current_.get()) c->SetActive(true);
  }
  ApplyMotion();
}

void EffectDemoLightingBrowser::ApplyMotion() {
  engine::GameObject* c = current_.get();
  if (c == nullptr) return;
  const float time = engine::Time::time();
  // PingPong runs up and down between 0 and its length: swaying covers -50 to 10 degrees at 5
  // degrees a second, sweeping -70 to 30 at 30 a second. At 2 seconds they stand at -40 and -10.
  if (Kind() == kSwaying)
    c->transform()->SetLocalRotation(engine::Quaternion::Euler(0, engine::Mathf::PingPong(time * 5, 60) - 50, 0));
  else if (Kind() == kSweeping)
    c->transform()->SetLocalRotation(engine::Quaternion::Euler(0, engine::Mathf::PingPong(time * 30, 100) - 70, 0));
}

void EffectDemoLightingBrowser::Step(int d) {
  if (engine::GameObject* c = current_.get()) Destroy(c);
  CancelInvoke(kCancelledOperation);
  const int count = static_cast<int>(effects.size());
  index_ += d;
  if (index_ >= count) index_ = 0;
  if (index_ < 0) index_ = count - 1;
  // Must come before Place, which overwrites current_config_; otherwise the old config could still
  // set the respawn flag for the new effect.
  if (ProjectileEffectConfig* previous = current_config_.get())
    previous->Deactivated -= EffectDeactivationHandler::Bind<&EffectDemoLightingBrowser::OnDeactivated>(this, "OnDeactivated");
  respawn_pending_ = false;
  if (engine::GameObject* s = stage.get()) s->SetActive(Kind() == kOnStage);
  engine::Vector3 at;
  if (PlacementPosition(Placement::AfterStep, at)) Place(at);
  if (engine::GameObject* extra = extraObject.get()) extra->SetActive(index_ == kExtraIndexA || index_ == kExtraIndexB);
}

// The ambient colour and the sun's intensity come back from the values saved in Start; the sun's
// rotation and the other two intensities switch between fixed pairs. The pitch of 400 degrees is
// 40 after a full turn.
void EffectDemoLightingBrowser::ToggleDark() {
  engine::Light* s = sun.get();
  if (!dark_) {
    if (s != nullptr) {
      s->SetIntensity(0);
      s->transform()->SetRotation(engine::Quaternion::Euler(350, 30, 90));
    }
    engine::RenderSettings::SetAmbientLight(engine::Color(0.1f, 0.1f, 0.1f, 1));
    engine::RenderSettings::SetAmbientIntensity(0.1f);
    engine::RenderSettings::SetReflectionIntensity(0.1f);
  } else {
    if (s != nullptr) {
      s->SetIntensity(saved_sun_intensity_);
      s->transform()->SetRotation(engine::Quaternion::Euler(400, 30, 90));
    }
    engine::RenderSettings::SetAmbientLight(saved_ambient_);
    engine::RenderSettings::SetAmbientIntensity(0.5f);
    engine::RenderSettings::SetReflectionIntensity(1);
  }
  dark_ = !dark_;
}

void EffectDemoLightingBrowser::Retint() {
  engine::GameObject* c = current_.get();
  if (c == nullptr) return;
  // The slider runs to 360, the wheel's sectors to 6 × 255.
  engine::Color last = WheelColor(hue_ / 255);
  const float hue01 = hue_ / 360;
  // Each colour keeps its saturation, value and alpha: a hue of 120 turns (0.8, 0.2, 0.2) into
  // (0.2, 0.8, 0.2). The last result, projectors after renderers, colours the light.
  for (engine::Renderer* r : c->GetComponentsInChildren<engine::Renderer>()) {
    engine::Material* m = r->material();
    if (m == nullptr) continue;
    for (const char* property : {kTintColor, kColor}) {
      if (!m->HasProperty(property)) continue;
      last = Rehue(m->GetColor(property), hue01);
      m->SetColor(property, last);
    }
  }
  for (engine::Projector* p : c->GetComponentsInChildren<engine::Projector>()) {
    engine::Material* m = p->material();
    if (m == nullptr || !m->HasProperty(kTintColor)) continue;
    last = Rehue(m->GetColor(kTintColor), hue01);
    m->SetColor(kTintColor, last);
  }
  if (auto* light = c->GetComponentInChildren<engine::Light>()) light->SetColor(last);
}

void EffectDemoLightingBrowser::OnGUI() {
  using engine::GUI;
  const float s = ui_scale_;
  if (GUI::Button(Scaled(s, 10, 15, 105, 30), kPreviousCaption)) Step(-1);
  if (GUI::Button(Scaled(s, 130, 15, 105, 30), kNextCaption)) Step(+1);
  // Checked after the buttons, so the name is that of the effect just stepped to.
  if (index_ >= 0 && static_cast<size_t>(index_) < effects.size())
    if (const engine::GameObject* prefab = effects[static_cast<size_t>(index_)].get())
      GUI::Label(Scaled(s, 300, 15, 100, 20), std::string(kNamePrefix) + prefab->name() + kNameSuffix, label_style_);
  if (GUI::Button(Scaled(s, 10, 60, 225, 30), kDarkCaption)) ToggleDark();
  if (engine::Texture* t = hueTexture.get()) GUI::DrawTexture(Scaled(s, 12, 110, 220, 15), t);
  const float moved = GUI::HorizontalSlider(Scaled(s, 12, 135, 220, 15), hue_, 0, 360);
  // Stepping does not retint, so a new effect keeps its own colours until the slider moves again.
  if (std::fabs(moved - hue_) > kHueEpsilon) {
    hue_ = moved;
    Retint();
  }
  GUI::Label(Scaled(s, 240, 105, 30, 30), kHueLabel, label_style_);
}

}  // namespace effects
