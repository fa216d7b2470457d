#pragma once
// Fade a property of an effect's material: the alpha of a colour (MaterialColorFader, full at the
// alpha the colour had) or a float (MaterialFloatFader, full at `maxValue`). The material is the
// own renderer's instance, else the own projector's material made unique, else the instance that
// a hit material hands over with SetMaterial (an impact drawn on the surface it hit).

#include "effects/faders/TimedFader.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <string>

namespace effects {

class MaterialFader : public TimedFader {
  LANTERN_OBJECT(MaterialFader, TimedFader)

 public:
  // Remembers the material and runs the one-time set-up (nothing when already set up).
  void SetMaterial(engine::Material* material);
  engine::Material* material() const { return material_.get(); }

 protected:
  bool TakeTarget() override;
  Scheme scheme() const override { return Scheme::SwitchDriven; }
  virtual void ReadFullValue(engine::Material& material) = 0;

  engine::Ref<engine::Material> material_;
};

class MaterialColorFader : public MaterialFader {
  LANTERN_OBJECT(MaterialColorFader, MaterialFader)

 public:
  static constexpr const char* kDefaultColorProperty = "_TintColor";

  std::string colorProperty = kDefaultColorProperty;

 protected:
  void ReadFullValue(engine::Material& material) override;
  void WriteTarget(float alpha) override;
  float FadeSpan() const override { return 1; }

 private:
  engine::Color start_color_;
};

class MaterialFloatFader : public MaterialFader {
  LANTERN_OBJECT(MaterialFloatFader, MaterialFader)

 public:
  static constexpr const char* kDefaultFloatProperty = "_Cutout";

  std::string floatProperty = kDefaultFloatProperty;
  float maxValue = 1;

 protected:
  void ReadFullValue(engine::Material& material) override;
  void WriteTarget(float value) override;
};

}  // namespace effects
