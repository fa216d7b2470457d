/*
 * Connects the TimedFader timeline to a material property. Set-up can be reached from Start or
 * from SetMaterial, and the first attempt that finds a material fixes the full value; the
 * subclasses decide how that value is read and written.
 */
#include "effects/faders/MaterialFaders.h"

#include "effects/surface/ProjectorMaterial.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"

namespace effects {

LANTERN_REGISTER(MaterialFader) {}
LANTERN_REGISTER(MaterialColorFader) { LANTERN_FIELD(colorProperty); }
LANTERN_REGISTER(MaterialFloatFader) {
  LANTERN_FIELD(floatProperty);
  LANTERN_FIELD(maxValue);
}

void MaterialFader::SetMaterial(engine::Material* material) {
  // The first material stays, since the full value was read for it.
  if (ready()) return;
  material_ = material;
  Setup();
}

bool MaterialFader::TakeTarget() {
  // A material handed over before set-up takes precedence over the object's own renderer or
  // projector.
  if (!material_) {
    if (auto* r = GetComponent<engine::Renderer>())
      material_ = r->material();
    else if (auto* p = GetComponent<engine::Projector>())
      material_ = UniqueProjectorMaterial(p);
  }
  engine::Material* m = material_.get();
  if (m == nullptr) return false;
  ReadFullValue(*m);
  return true;
}

void MaterialColorFader::ReadFullValue(engine::Material& material) {
  start_color_ = material.GetColor(colorProperty);
  full_value_ = start_color_.a;
}

void MaterialColorFader::WriteTarget(float alpha) {
  engine::Material* m = material_.get();
  if (m == nullptr) return;
  // Begins from the colour read at set-up, so red, green and blue are written back unchanged with
  // each new alpha.
  engine::Color c = start_color_;
  c.a = alpha;
  m->SetColor(colorProperty, c);
}

void MaterialFloatFader::ReadFullValue(engine::Material&) { full_value_ = maxValue; }

void MaterialFloatFader::WriteTarget(float value) {
  if (engine::Material* m = material_.get()) m->SetFloat(floatProperty, value);
}

}  // namespace effects
