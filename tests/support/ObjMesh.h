#pragma once
// A reader of OBJ model files, for tests and benchmarks only (no scene or game code reads mesh
// files): positions (v), texture coordinates (vt) and normals (vn); faces (f) of three or more
// corners, fanned into triangles, with indices from 1 or negative ones counted back from the
// latest; each group (g) or material (usemtl) after some faces starts a new sub-mesh. Other
// statements (o, s, mtllib, comments) are skipped.
//
// OBJ's space is right-handed with front faces counter-clockwise: the reader mirrors x and
// reverses each face, as a model importer does, so the model keeps its shape and its front faces
// in the engine's left-handed space.

#include "engine/render/Mesh.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace lantern_test {

// A new mesh named `name`, or null with `error` saying which line is bad ("line 7: ...").
engine::Mesh* ReadObj(std::string_view text, std::string name, std::string& error);
// The file's text through ReadObj; the mesh is named after the file.
engine::Mesh* LoadObj(const std::filesystem::path& file, std::string& error);

}  // namespace lantern_test
