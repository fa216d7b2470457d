#pragma once
// A projector's material made its own before an effect animates it: projectors share their
// material as set, so without a copy every projector using it would fade and scroll together.

namespace engine {
class Material;
class Projector;
}  // namespace engine

namespace effects {

// A material whose name ends with this is taken to be a projector's own already.
inline constexpr const char* kProjectorInstanceSuffix = " (Instance)";
// Appended to the name of the copy given to the projector: the instance text, so that the second
// script animating the same projector takes the copy the first one made.
inline constexpr const char* kProjectorCopySuffix = kProjectorInstanceSuffix;

// The projector's material, replaced first by a named copy unless it is one already; null when
// the projector has none.
engine::Material* UniqueProjectorMaterial(engine::Projector* projector);

}  // namespace effects
