#pragma once
// How values are written in scene, prefab and preset files: one form per value type, kept in a
// table on the scene loader's side so that the headers every component includes never see the
// JSON library. Numbers, true/false, texts and the math types (engine/scene/MathForms.cpp) have
// their forms here; enums (by name or number), references (Ref<T>) and lists of a type with a
// form get theirs from what their ValueType says of them; any other type registers its own form
// in its source file, next to its registration:
//
//   bool ReadCurve(const nlohmann::json& j, AnimationCurve& out, ValueReadContext* ctx, std::string& error);
//   nlohmann::json WriteCurve(const AnimationCurve& curve, ValueWriteContext* ctx);
//   LANTERN_FILE_FORM(AnimationCurve, ReadCurve, WriteCurve);
//
// A type without a form cannot be set from a file: the loader says so and skips the field.

#include "engine/reflection/Type.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What reading a scene or prefab file needs to resolve references by path.
class ValueReadContext {
 public:
  virtual ~ValueReadContext() = default;
  // An object or component of the same file, by its path; nullptr (with `error` set) when missing.
  virtual Object* ResolveObject(std::string_view path, const Type& wanted, std::string& error) = 0;
  // An asset (texture, clip, prefab, text) by its resources path.
  virtual Object* ResolveAsset(std::string_view path, const Type& wanted, std::string& error) = 0;
};

// Resolves assets by their resources path and nothing else: the context of a file that describes
// one asset, whose references can only name other assets, and the base of the scene files' own.
class AssetReadContext : public ValueReadContext {
 public:
  Object* ResolveObject(std::string_view path, const Type& wanted, std::string& error) override;
  Object* ResolveAsset(std::string_view path, const Type& wanted, std::string& error) override;

 protected:
  // `found` when it is a `wanted`, else nullptr with `error` naming what it is.
  static Object* Fits(Object* found, std::string_view path, const Type& wanted, std::string& error);
};

// What writing a file needs to name the objects that values refer to: a path of the same file
// ("Lantern/Wick", "Lantern/Wick:Glow") or {"asset": path}. Without one a reference is written as
// the object's name, which is enough for log lines.
class ValueWriteContext {
 public:
  virtual ~ValueWriteContext() = default;
  virtual nlohmann::json Name(const Object& object) = 0;
};

// The form of one value type. `type` is the type's own descriptor, so that one form serves every
// enum, reference or list.
struct FileForm {
  // Sets *out from the file's value; false with `error` set when the value has the wrong kind.
  bool (*read)(const ValueType& type, const nlohmann::json& j, void* out, ValueReadContext* ctx,
               std::string& error) = nullptr;
  nlohmann::json (*write)(const ValueType& type, const void* in, ValueWriteContext* ctx) = nullptr;

  // The form of a value type; nullptr when it has none.
  static const FileForm* Of(const ValueType& type);
  // Adds (or replaces) the form of a type. Call from a static initialiser (LANTERN_FILE_FORM).
  static void Register(const ValueType& type, FileForm form);

  // The form of T from typed functions.
  template <typename T, bool (*Read)(const nlohmann::json&, T&, ValueReadContext*, std::string&),
            nlohmann::json (*Write)(const T&, ValueWriteContext*)>
  static FileForm Make() {
    return FileForm{[](const ValueType&, const nlohmann::json& j, void* out, ValueReadContext* ctx, std::string& error) {
                      return Read(j, *static_cast<T*>(out), ctx, error);
                    },
                    [](const ValueType&, const void* in, ValueWriteContext* ctx) {
                      return Write(*static_cast<const T*>(in), ctx);
                    }};
  }
  template <typename T, bool (*Read)(const nlohmann::json&, T&, ValueReadContext*, std::string&),
            nlohmann::json (*Write)(const T&, ValueWriteContext*)>
  static bool Register() {
    Register(ValueTypeOf<T>(), Make<T, Read, Write>());
    return true;
  }
};

// For a form's read: a value of the right kind that the type cannot hold (a number out of its
// range or not finite, an enum number without a name, a zero rotation). Sets `error` and answers
// false; the reader of the file reports it as an error, not as a value it did not understand.
bool RefuseValue(std::string& error, std::string why);

// A mask of the 32 layers (bit n for layer n), wherever a file gives one: a whole number, every
// layer being -1 or 4294967295 alike. A number beyond 32 bits is refused (RefuseValue), never
// wrapped.
bool ReadLayerMaskBits(const nlohmann::json& j, int& out, std::string& error);

// Each key of `object` that `known` does not list, in the file's order, told through `warn` as
// "unknown key '<key>'; skipped" (a long key quoted in part): every reader puts its own place first.
void WarnUnknownKeys(const nlohmann::json& object, std::span<const char* const> known,
                     const std::function<void(const std::string&)>& warn);

namespace file_form_detail {
void ClearRefusal();
bool Refused();
}  // namespace file_form_detail

// Reads a value of a known type through its form (forms of compound values read their parts so).
template <typename T>
bool ReadFileForm(const nlohmann::json& j, T& out, ValueReadContext* ctx, std::string& error) {
  const ValueType& type = ValueTypeOf<T>();
  const FileForm* form = FileForm::Of(type);
  if (form == nullptr) return error = "this field cannot be set from a file", false;
  return form->read(type, j, &out, ctx, error);
}

// As above; on failure `refused` tells a value the type cannot hold (RefuseValue) from one of the
// wrong kind.
template <typename T>
bool ReadFileForm(const nlohmann::json& j, T& out, ValueReadContext* ctx, std::string& error, bool& refused) {
  file_form_detail::ClearRefusal();
  bool read = ReadFileForm(j, out, ctx, error);
  refused = !read && file_form_detail::Refused();
  return read;
}

// Writes a value of a known type in its form; null when the type has none.
template <typename T>
nlohmann::json WriteFileForm(const T& value, ValueWriteContext* ctx = nullptr) {
  const ValueType& type = ValueTypeOf<T>();
  const FileForm* form = FileForm::Of(type);
  return form ? form->write(type, &value, ctx) : nlohmann::json(nullptr);
}

// How a file's reader hears of a field it could not set: `what` is the whole text after the file
// and object ("Class.field: reason; ..."); `refused` marks a value the field cannot hold, which is
// an error line, where anything else not understood is a warning.
using FieldReport = std::function<void(const std::string& what, bool refused)>;

// Sets the registered fields of `target` that `fields` names ({"field": value, ...}) through their
// forms. A field that is unknown, class-wide, of a type without a form or badly written is left as
// it was and reported as "Class.field: reason; skipped"; a value it cannot hold as
// "Class.field: reason; the field keeps its default".
void ReadFields(Object& target, const nlohmann::json& fields, ValueReadContext* ctx, const FieldReport& report);

}  // namespace engine

// At namespace scope in the value type's source file.
#define LANTERN_FILE_FORM(T, read, write)                                                  \
  [[maybe_unused]] static const bool LANTERN_REGISTER_CAT(lantern_file_form_, __LINE__) = \
      ::engine::FileForm::Register<T, &read, &write>()
