#include "support/ObjMesh.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace lantern_test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The words of one line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseFloat(std::string_view word, float& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// `count` numbers after the keyword (a further optional one, such as w, is allowed and ignored).
bool ParseFloats(const std::vector<std::string_view>& words, size_t count, float* out) {
  if (words.size() < count + 1 || words.size() > count + 2) return false;
  for (size_t i = 0; i < count; ++i)
    if (!ParseFloat(words[i + 1], out[i])) return false;
  return true;
}

// One index of a face corner, 1-based or negative from the end, as a 0-based index of a list of
// `size` entries; -1 when it names none.
int Resolve(std::string_view word, size_t size) {
  int n = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || n == 0) return -1;
  long long index = n > 0 ? static_cast<long long>(n) - 1 : static_cast<long long>(size) + n;
  return index >= 0 && index < static_cast<long long>(size) ? static_cast<int>(index) : -1;
}

struct Reader {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  // The mesh's vertices, one per distinct (position, uv, normal) of the faces.
  std::map<std::tuple<int, int, int>, int> made;
  std::vector<Vector3> vertices, vertex_normals;
  std::vector<Vector2> vertex_uvs;
  bool any_uv = false, any_normal = false;
  std::vector<std::vector<int>> submeshes = std::vector<std::vector<int>>(1);

  // The corner "v", "v/vt", "v//vn" or "v/vt/vn" as a vertex of the mesh; false when malformed.
  bool Corner(std::string_view word, int& vertex, std::string& why) {
    std::string_view parts[3];
    int count = 0;
    size_t start = 0;
    for (size_t i = 0; i <= word.size(); ++i)
      if (i == word.size() || word[i] == '/') {
        if (count == 3) return why = "a corner has more than three indices", false;
        parts[count++] = word.substr(start, i - start);
        start = i + 1;
      }
    int p = Resolve(parts[0], positions.size());
    if (p < 0) return why = "no position " + std::string(parts[0]), false;
    int t = -1, n = -1;
    if (count > 1 && !parts[1].empty() && (t = Resolve(parts[1], uvs.size())) < 0)
      return why = "no texture coordinate " + std::string(parts[1]), false;
    if (count > 2 && (n = Resolve(parts[2], normals.size())) < 0)
      return why = "no normal " + std::string(parts[2]), false;
    auto key = std::make_tuple(p, t, n);
    if (auto it = made.find(key); it != made.end()) {
      vertex = it->second;
      return true;
    }
    vertex = static_cast<int>(vertices.size());
    made.emplace(key, vertex);
    // Mirrored in x into the engine's left-handed space.
    vertices.push_back({-positions[p].x, positions[p].y, positions[p].z});
    vertex_uvs.push_back(t >= 0 ? uvs[t] : Vector2::zero());
    vertex_normals.push_back(n >= 0 ? Vector3(-normals[n].x, normals[n].y, normals[n].z) : Vector3::zero());
    any_uv = any_uv || t >= 0;
    any_normal = any_normal || n >= 0;
    return true;
  }

  // False with `why` set when the line is bad.
  bool Line(std::string_view line, std::string& why) {
    std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0][0] == '#') return true;
    const std::string_view key = words[0];
    float v[3];
    if (key == "v") {
      if (!ParseFloats(words, 3, v)) return why = "a position needs three numbers", false;
      positions.push_back({v[0], v[1], v[2]});
    } else if (key == "vt") {
      // A third coordinate (w) is allowed and dropped.
      if (!ParseFloats(words, 2, v)) return why = "a texture coordinate needs two numbers", false;
      uvs.push_back({v[0], v[1]});
    } else if (key == "vn") {
      if (!ParseFloats(words, 3, v) || words.size() != 4) return why = "a normal needs three numbers", false;
      normals.push_back({v[0], v[1], v[2]});
    } else if (key == "f") {
      if (words.size() < 4) return why = "a face needs three corners or more", false;
      std::vector<int> corners;
      for (size_t i = 1; i < words.size(); ++i) {
        int vertex;
        if (!Corner(words[i], vertex, why)) return false;
        corners.push_back(vertex);
      }
      // Fanned from the first corner, each triangle reversed for the engine's clockwise fronts.
      for (size_t i = 1; i + 1 < corners.size(); ++i)
        submeshes.back().insert(submeshes.back().end(), {corners[0], corners[i + 1], corners[i]});
    } else if (key == "g" || key == "usemtl") {
      if (!submeshes.back().empty()) submeshes.emplace_back();
    }
    return true;
  }

  engine::Mesh* Build(std::string name) {
    // A group or material named after the last face starts nothing.
    while (submeshes.size() > 1 && submeshes.back().empty()) submeshes.pop_back();
    auto* mesh = new engine::Mesh();
    mesh->SetName(std::move(name));
    mesh->SetVertices(vertices);
    if (any_normal) mesh->SetNormals(vertex_normals);
    if (any_uv) mesh->SetUv(vertex_uvs);
    mesh->SetSubMeshCount(static_cast<int>(submeshes.size()));
    for (size_t i = 0; i < submeshes.size(); ++i) mesh->SetTriangles(submeshes[i], static_cast<int>(i));
    return mesh;
  }
};

}  // namespace

engine::Mesh* ReadObj(std::string_view text, std::string name, std::string& error) {
  Reader reader;
  size_t number = 0, start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::string why;
    if (!reader.Line(text.substr(start, end - start), why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return nullptr;
    }
    start = end + 1;
  }
  return reader.Build(std::move(name));
}

engine::Mesh* LoadObj(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  engine::Mesh* mesh = ReadObj(text.str(), file.stem().string(), error);
  if (mesh == nullptr) error = file.string() + ": " + error;
  return mesh;
}

}  // namespace lantern_test
