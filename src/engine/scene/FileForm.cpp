/*
 * Turns engine values into JSON and back by looking up, for a value's type, a pair of read and
 * write functions in one table keyed by type id. Types with no entry there fall back on four
 * shared pairs, for enums, records, references and lists, which work from the type's descriptor.
 * ReadFields drives a load: it finds each named field and its form, and the form writes straight
 * into the target, while lists and records come back to FileForm::Of for their parts. A failed
 * read answers false with a text in `error`; a thread-local flag beside it marks a value the type
 * cannot hold, so it has to be lowered before each read whose refusal matters.
 */
#include "engine/scene/FileForm.h"
#include "engine/core/Debug.h"

#include "engine/reflection/Record.h"
#include "engine/reflection/ShownTypeName.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

using nlohmann::json;

// Set by RefuseValue and read back by whoever asked for the value; nested forms (lists, records)
// pass a refusal of their parts up without knowing about it.
thread_local bool value_refused = false;

bool ReadBool(const json& j, bool& out, ValueReadContext*, std::string& error) {
  // The comma operator stores the text first and then yields false, so the one statement both
  // explains and fails; the readers below use the same idiom. `out` is not touched on this path.
  if (!j.is_boolean()) return error = "expected true or false", false;
  out = j.get<bool>();
  return true;
}
json WriteBool(const bool& v, ValueWriteContext*) { return v; }

template <typename T>
constexpr const char* kNumberName = std::is_floating_point_v<T> ? "a floating-point number" : "a whole number";
template <>
constexpr const char* kNumberName<float> = "a float";
template <>
constexpr const char* kNumberName<int> = "an int";

// Checks kind first and range second, because the two fail differently: text for a number is a
// plain error, a number too large goes through RefuseValue.
template <typename T>
bool ReadNumber(const json& j, T& out, ValueReadContext*, std::string& error) {
  if (!j.is_number()) return error = "expected a number", false;
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    // A number written as 3.0 is kept as floating-point by the library, so it fails here although
    // its value is whole.
    if (!j.is_number_integer()) return error = "expected a whole number", false;
    // The library keeps whole numbers as 64-bit values, signed or not; a narrower field would wrap.
    bool fits = j.is_number_unsigned()
                    ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                    : j.get<std::int64_t>() >= static_cast<std::int64_t>(Limits::min()) &&
                          (Limits::digits >= 63 || j.get<std::int64_t>() <= static_cast<std::int64_t>(Limits::max()));
    // For an unsigned char, 300 fails against 255 and -1 fails against 0. The digits >= 63 test
    // skips the upper bound for 64-bit types: cast to int64, the maximum of an unsigned long long
    // would become -1 and reject every signed value from 0 up. The unary plus promotes character
    // types so that the limits print as numbers.
    if (!fits)
      return RefuseValue(error, fmt::format("{} is outside the range of {} ({} to {})", j.dump(), kNumberName<T>,
                                            +Limits::min(), +Limits::max()));
  } else {
    double v = j.get<double>();
    // Compared as a double, before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38. NaN compares false with everything, so it needs the isfinite test.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(Limits::max()))
      return RefuseValue(error, fmt::format("{} is not a finite value of {}", j.dump(), kNumberName<T>));
  }
  out = j.get<T>();
  return true;
}
template <typename T>
json WriteNumber(const T& v, ValueWriteContext*) {
  // Character types go out as numbers too, 'A' as 65, which is the kind ReadNumber expects back.
  return v;
}

bool ReadText(const json& j, std::string& out, ValueReadContext*, std::string& error) {
  if (!j.is_string()) return error = "expected a text", false;
  out = j.get<std::string>();
  return true;
}
json WriteText(const std::string& v, ValueWriteContext*) { return v; }

using Forms = std::unordered_map<std::type_index, FileForm>;

template <typename T, bool (*Read)(const json&, T&, ValueReadContext*, std::string&),
          json (*Write)(const T&, ValueWriteContext*)>
void Add(Forms& forms) {
  // emplace keeps the first entry if a type is added twice, whereas FileForm::Register overwrites.
  forms.emplace(ValueTypeOf<T>().id, FileForm::Make<T, Read, Write>());
}

// char, signed char and unsigned char, like long and long long, are distinct types with their own
// ids even where their widths agree, so each needs an entry.
template <typename... T>
void AddNumbers(Forms& forms) {
  (Add<T, &ReadNumber<T>, &WriteNumber<T>>(forms), ...);
}

// Enums: a name of the enum's table, or any whole number.
bool ReadEnum(const ValueType& type, const json& j, void* out, ValueReadContext*, std::string& error) {
  if (j.is_number_integer()) {
    long long n = j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<long long>::max())
                      ? -1  // named by no enum of ours either way
                      : j.get<long long>();
    bool named = false;
    for (auto& [name, v] : type.enum_names) named = named || v == n;
    // An enum without a table of names takes any number, as it always did.
    if (!named && !type.enum_names.empty())
      // By its full name: enums of one name ("Mode") stand in several namespaces.
      return RefuseValue(error, fmt::format("{} is no value of {}", j.dump(), ShownFullTypeName(type.name)));
    type.set_enum_value(out, n);
    return true;
  }
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    for (auto& [name, v] : type.enum_names)
      if (name == text) {
        type.set_enum_value(out, v);
        return true;
      }
    // Not a RefuseValue: an unknown name counts as text that was not understood, so ReadFields
    // reports it as skipped and not as a refusal.
    return error = "unknown name '" + Debug::Excerpt(text) + "'", false;
  }
  return error = "expected a name or a number", false;
}

// Where two names share a value, the first in the table is written. A value without a name goes
// out as its number.
json WriteEnum(const ValueType& type, const void* in, ValueWriteContext*) {
  long long n = type.enum_value(in);
  for (auto& [name, v] : type.enum_names)
    if (v == n) return name;
  return n;
}

// References: {"ref": "path"} (or the bare path) names an object or component of the same file,
// {"asset": "path"} a resource, {"builtin": "Sphere"} one of the engine's meshes of the primitive
// shapes; null or "" leaves the reference unset.
bool ReadReference(const ValueType& type, const json& j, void* out, ValueReadContext* ctx, std::string& error) {
  // Tested before `ctx` is looked at, so a reference can be cleared even where nothing can be
  // resolved.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    type.set_object(out, nullptr);
    return true;
  }
  const Type& wanted = type.referenced_type();
  Object* found = nullptr;
  // The size test sends an object with extra keys to the error at the end. contains() must come
  // before j["builtin"], since indexing a const object by a missing key is undefined.
  if (j.is_object() && j.size() == 1 && j.contains("builtin") && j["builtin"].is_string()) {
    // The engine's own meshes need no file to resolve against.
    const std::string& name = j["builtin"].get_ref<const std::string&>();
    found = BuiltinMeshes::Find(name);
    if (found == nullptr) error = "no built-in mesh is named '" + Debug::Excerpt(name) + "'";
  } else if (ctx == nullptr) {
    return error = "references cannot be resolved here", false;
  } else if (j.is_string()) {
    found = ctx->ResolveObject(j.get_ref<const std::string&>(), wanted, error);
  } else if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
    found = ctx->ResolveObject(j["ref"].get_ref<const std::string&>(), wanted, error);
  } else if (j.is_object() && j.size() == 1 && j.contains("asset") && j["asset"].is_string()) {
    found = ctx->ResolveAsset(j["asset"].get_ref<const std::string&>(), wanted, error);
  } else {
    return error = "expected a path, {\"ref\": path}, {\"asset\": path} or {\"builtin\": name}", false;
  }
  // `error` was set by the resolver or by the built-in branch. That branch never looked at
  // `wanted`, so a mesh named for a field of another class is caught by the next test.
  if (found == nullptr) return false;
  // A registered class stands for its unregistered subclasses too: the object may still not fit.
  if (!type.accepts_object(found)) return error = "the object named is not a " + type.ShownName(), false;
  type.set_object(out, found);
  return true;
}

json WriteReference(const ValueType& type, const void* in, ValueWriteContext* ctx) {
  const Object* o = type.as_object(in);
  // Becomes JSON null, which ReadReference takes as unset.
  if (o == nullptr) return nullptr;
  return ctx ? ctx->Name(*o) : json(o->name());
}

// Lists: an array of the item type's form. A list with a bad item leaves the field as it was.
bool ReadList(const ValueType& type, const json& j, void* out, ValueReadContext* ctx, std::string& error) {
  if (!j.is_array()) return error = "expected a list", false;
  const ListOps& list = *type.list;
  // Not null: FileForm::Of hands out the list form only after finding a form for the element type,
  // and entries are never removed from the table.
  const FileForm& item_form = *FileForm::Of(*type.element);
  // Items are gathered in a separate list, which the deleter disposes of on every way out,
  // including a failed item.
  std::unique_ptr<void, void (*)(void*)> items(list.make(), list.dispose);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!item_form.read(*type.element, j[i], list.append(items.get()), ctx, error)) {
      // Each level puts its place in front, so a bad number in a list of lists reads "item 1: item
      // 0: expected a number".
      error = "item " + std::to_string(i) + ": " + error;
      return false;
    }
  }
  list.move_into(items.get(), out);
  return true;
}

json WriteList(const ValueType& type, const void* in, ValueWriteContext* ctx) {
  const ListOps& list = *type.list;
  const FileForm& item_form = *FileForm::Of(*type.element);
  // A default json would be null; this way an empty list is written as [] and ReadList accepts it.
  json a = json::array();
  for (size_t i = 0, n = list.size(in); i < n; ++i) a.push_back(item_form.write(*type.element, list.item(in, i), ctx));
  return a;
}

// Records: an object of their fields by name. Fields left out keep their values; an unknown or bad
// field leaves the whole record as it was, so that no record is ever half read.
bool ReadRecord(const ValueType& type, const json& j, void* out, ValueReadContext* ctx, std::string& error) {
  const RecordInfo& info = *type.record;
  if (!j.is_object()) return error = "expected {\"field\": value, ...} for a " + info.name, false;
  // Starting from a clone is what lets omitted fields keep their values: with a = 1 and b = 2,
  // {"b": 5} changes only the clone's b, and the assignment at the end stores 1 and 5.
  std::unique_ptr<void, void (*)(void*)> copy(info.clone(out), info.dispose);
  for (auto& [key, value] : j.items()) {
    const RecordField* f = info.Find(key);
    // Stricter than ReadFields, which reports an unknown key and carries on.
    if (f == nullptr) return error = Debug::Excerpt(key) + ": unknown field", false;
    const FileForm* form = FileForm::Of(*f->type);
    if (form == nullptr) return error = key + ": this field cannot be set from a file", false;
    if (!form->read(*f->type, value, f->At(copy.get()), ctx, error)) return error = key + ": " + error, false;
  }
  info.assign(out, copy.get());
  return true;
}

// Fields whose type has no form are left out, and ReadRecord in turn leaves omitted fields alone.
json WriteRecord(const ValueType& type, const void* in, ValueWriteContext* ctx) {
  json j = json::object();
  for (const RecordField& f : type.record->fields)
    if (const FileForm* form = FileForm::Of(*f.type)) j[f.name] = form->write(*f.type, f.At(in), ctx);
  return j;
}

// One instance of each serves all its types, since the functions are given the descriptor.
// FileForm::Of returns the addresses of these constants, so they must live as long as the program.
constexpr FileForm kEnumForm{&ReadEnum, &WriteEnum};
constexpr FileForm kRecordForm{&ReadRecord, &WriteRecord};
constexpr FileForm kReferenceForm{&ReadReference, &WriteReference};
constexpr FileForm kListForm{&ReadList, &WriteList};

// The language's own types have their forms before anything registers or asks.
Forms& Table() {
  // A local static is built on first use, so registrations made by static initialisers in other
  // source files find the table ready whatever order those run in.
  static Forms forms = [] {
    Forms f;
    Add<bool, &ReadBool, &WriteBool>(f);
    AddNumbers<char, signed char, unsigned char, wchar_t, char8_t, char16_t, char32_t, short, unsigned short, int,
               unsigned, long, unsigned long, long long, unsigned long long, float, double, long double>(f);
    Add<std::string, &ReadText, &WriteText>(f);
    return f;
  }();
  return forms;
}

}  // namespace

// Answers false so that a form can end with `return RefuseValue(...)`. The flag stays up while
// outer forms add their prefixes to `error`, so a refused item deep in a list still counts as a
// refusal.
bool RefuseValue(std::string& error, std::string why) {
  error = std::move(why);
  value_refused = true;
  return false;
}

// The bounds run from INT32_MIN to UINT32_MAX so that one mask may be written signed or unsigned.
// The signed branch needs the upper bound as well, because a json built in code can hold a
// positive number as signed.
bool ReadLayerMaskBits(const nlohmann::json& j, int& out, std::string& error) {
  if (!j.is_number_integer()) return error = "expected a whole number (bit n for layer n)", false;
  // Whole numbers are kept as 64 bits, signed or not; the cut to 32 bits must not wrap.
  const bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <= UINT32_MAX
                        : j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= std::int64_t{UINT32_MAX};
  if (!fits)
    return RefuseValue(error, fmt::format("{} is outside the range of a layer mask ({} to {})", j.dump(), INT32_MIN,
                                          UINT32_MAX));
  // The casts keep the low 32 bits: -2 becomes 4294967294 and then -2 again, every layer but 0,
  // and 2147483648 becomes bit 31 alone, a negative int.
  out = static_cast<int>(static_cast<std::uint32_t>(j.is_number_unsigned() ? j.get<std::uint64_t>()
                                                                            : static_cast<std::uint64_t>(j.get<std::int64_t>())));
  return true;
}

void WarnUnknownKeys(const nlohmann::json& object, std::span<const char* const> known,
                     const std::function<void(const std::string&)>& warn) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    // `key` is a std::string, so == compares the characters and not the pointers.
    if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
      warn(fmt::format("unknown key '{}'; skipped", Debug::Excerpt(key)));
  }
}

namespace file_form_detail {
// The flag is local to this source file; these two let the ReadFileForm template in the header
// reach it.
void ClearRefusal() { value_refused = false; }
bool Refused() { return value_refused; }
}  // namespace file_form_detail

// Replaces an earlier entry, even one for a built-in type. As FileForm::Of looks in the table
// first, an enum or record registered here also stops using its shared form.
void FileForm::Register(const ValueType& type, FileForm form) { Table()[type.id] = form; }

const FileForm* FileForm::Of(const ValueType& type) {
  auto& table = Table();
  // The pointer stays valid when later registrations grow the table, because unordered_map does
  // not move its elements.
  if (auto it = table.find(type.id); it != table.end()) return &it->second;
  if (type.is_enum()) return &kEnumForm;
  // A record has a form even if some of its fields have none; those fail one by one when a file
  // names them.
  if (type.record != nullptr) return &kRecordForm;
  if (type.referenced_type != nullptr) return &kReferenceForm;
  // Recursive: a list of lists of float asks for the list of float, which asks for float. If the
  // innermost type has no form, neither has any list around it.
  if (type.list != nullptr && Of(*type.element) != nullptr) return &kListForm;
  return nullptr;
}

std::string Value::ToString() const {
  if (type_ == nullptr) return "Null";
  if (Object* o = AsObject()) return o->ToString();
  if (const FileForm* form = FileForm::Of(*type_)) {
    // Without a context, references inside lists and records come out as object names.
    json j = form->write(*type_, RawData(), nullptr);
    // dump() would put quotes and escapes around a text or an enum name.
    if (j.is_string()) return j.get<std::string>();
    return j.dump();
  }
  return type_->name;
}

Object* AssetReadContext::ResolveObject(std::string_view path, const Type&, std::string& error) {
  // The doubled braces are fmt's escape for single ones.
  error = fmt::format("'{}': this file holds no objects to refer to; name an asset with {{\"asset\": path}}",
                      Debug::Excerpt(path));
  return nullptr;
}

Object* AssetReadContext::ResolveAsset(std::string_view path, const Type& wanted, std::string& error) {
  Object* found = Resources::Load(path, wanted);
  if (found == nullptr) return error = fmt::format("no resource '{}' of class {}", Debug::Excerpt(path), wanted.Name()), nullptr;
  // Load was told the class, but the object's own type decides.
  return Fits(found, path, wanted, error);
}

// `found` must not be null; callers deal with a missing object first.
Object* AssetReadContext::Fits(Object* found, std::string_view path, const Type& wanted, std::string& error) {
  if (found->GetType().Is(wanted)) return found;
  error = fmt::format("'{}' is a {}, not a {}", Debug::Excerpt(path), found->GetType().Name(), wanted.Name());
  return nullptr;
}

// Fields are independent: one that fails is reported and the rest are still read, so the target
// may end up partly set.
void ReadFields(Object& target, const nlohmann::json& fields, ValueReadContext* ctx, const FieldReport& report) {
  const Type& type = target.GetType();
  for (auto& [key, value] : fields.items()) {
    const FieldInfo* f = type.FindField(key);
    std::string what = fmt::format("{}.{}", type.Name(), Debug::Excerpt(key));
    if (f == nullptr) {
      report(what + ": unknown field; skipped", false);
    } else if (f->is_static) {
      report(what + ": a class-wide field cannot be set from a file; skipped", false);
    } else if (const FileForm* form = FileForm::Of(*f->type); form == nullptr) {
      report(fmt::format("{}: a field of type {} cannot be set from a file; skipped", what, f->type->ShownName()), false);
    } else {
      std::string error;
      // Without this, a refusal in one field would make a later field's wrong-kind error look like
      // a refusal too.
      value_refused = false;
      if (form->read(*f->type, value, f->Address(&target), ctx, error)) continue;
      // For an unsigned char field, 300 is reported here with true, while "abc" takes the other
      // branch as "expected a number; skipped" with false.
      if (value_refused)
        report(fmt::format("{}: {}; the field keeps its default", what, error), true);
      else
        report(fmt::format("{}: {}; skipped", what, error), false);
    }
  }
}

}  // namespace engine
