#pragma once
// The file form of a small record of settings that a component holds as one field (a puzzle's
// completion, an object's inspect settings): one object of the record's fields by name, in the
// forms of their own types. Keys that the file leaves out keep the values they have (the owning
// component's defaults, which may differ from the record's own); a bad value changes nothing.
// The record names its fields once, in a captureless generic lambda that calls
// `field(name, member)` for each and stops at the first false:
//
//   constexpr auto kFields = [](auto& r, auto&& field) { return field("mode", r.mode) && ...; };
//   using Form = engine::RecordForm<Settings, decltype(kFields)>;
//   LANTERN_FILE_FORM(Settings, Form::Read, Form::Write);
//
// Only for .cpp files: it brings the JSON library.

#include "engine/scene/FileForm.h"

#include <string>

namespace engine {

template <typename T, typename Fields>
struct RecordForm {
  static bool Read(const nlohmann::json& j, T& out, ValueReadContext* ctx, std::string& error) {
    if (!j.is_object()) return error = "expected an object of the record's fields by name", false;
    T read = out;
    const bool ok = Fields{}(read, [&](const char* key, auto& field) {
      const auto it = j.find(key);
      if (it == j.end() || ReadFileForm(*it, field, ctx, error)) return true;
      error = std::string(key) + ": " + error;
      return false;
    });
    if (!ok) return false;
    out = std::move(read);
    return true;
  }

  static nlohmann::json Write(const T& value, ValueWriteContext* ctx) {
    nlohmann::json j = nlohmann::json::object();
    Fields{}(value, [&](const char* key, const auto& field) {
      j[key] = WriteFileForm(field, ctx);
      return true;
    });
    return j;
  }
};

}  // namespace engine
