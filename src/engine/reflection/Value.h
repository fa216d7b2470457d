#pragma once
// Values that cross the reflection registry: fields read and written by name, arguments of
// messages and delayed calls, values of scene files and text presets. A Value knows the identity
// of its C++ type (a ValueType), so a handler's signature can be checked and a field set from text.

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <any>
#include <array>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Type;

// What reading a scene or prefab file needs to resolve references by path.
class ValueReadContext {
 public:
  virtual ~ValueReadContext() = default;
  // An object or component of the same file, by its path; nullptr (with `error` set) when missing.
  virtual Object* ResolveObject(std::string_view path, const Type& wanted, std::string& error) = 0;
  // An asset (texture, clip, prefab, text) by its resources path.
  virtual Object* ResolveAsset(std::string_view path, const Type& wanted, std::string& error) = 0;
};

// Maps an object of the original tree to its copy (Instantiate); returns the argument when outside.
using ObjectRemap = std::function<Object*(Object*)>;

// The descriptor of one C++ type as the registry sees it.
struct ValueType {
  std::type_index id = typeid(void);
  std::string name;
  // Sets *out from JSON; false with `error` set when the JSON has the wrong kind.
  bool (*from_json)(const nlohmann::json& j, void* out, ValueReadContext* ctx, std::string& error) = nullptr;
  nlohmann::json (*to_json)(const void* in) = nullptr;
  // Rewires object references held in *value; null when the type holds none.
  void (*remap)(void* value, const ObjectRemap& map) = nullptr;
  // For Ref<T> and T*: the engine object held, and whether an object fits the type.
  Object* (*as_object)(const void* value) = nullptr;
  bool (*accepts_object)(const Object* object) = nullptr;
  void (*set_object)(void* value, Object* object) = nullptr;
  // For enums: the names of their values, for scene files and presets.
  std::vector<std::pair<std::string, long long>> enum_names;
  const ValueType* element = nullptr;  // for lists
  // The address of a std::any's content when it holds this type.
  const void* (*any_data)(const std::any& a) = nullptr;
  // Equality of two values of this type (its operator==); null when the type has none.
  bool (*equals)(const void* a, const void* b) = nullptr;
  bool is_void() const { return id == typeid(void); }
};

template <typename T>
const ValueType& ValueTypeOf();

// Enums name their values for files: LANTERN_ENUM_NAMES(WrapMode, {{"Once", 1}, {"Loop", 2}}).
template <typename E>
struct EnumNames {
  static std::vector<std::pair<std::string, long long>> Get() { return {}; }
};
#define LANTERN_ENUM_NAMES(E, ...)                                      \
  template <>                                                           \
  struct engine::EnumNames<E> {                                         \
    static std::vector<std::pair<std::string, long long>> Get() { return __VA_ARGS__; } \
  }

// How a C++ type reads and writes itself. The primary template serves any copyable type without a
// file form; specialisations below give numbers, texts, enums, references and lists their forms.
template <typename T, typename = void>
struct ValueTraits {
  static constexpr bool kHasJson = false;
  static bool FromJson(const nlohmann::json&, T&, ValueReadContext*, std::string& error) {
    error = "this field cannot be set from a file";
    return false;
  }
  static nlohmann::json ToJson(const T&) { return nullptr; }
};

template <>
struct ValueTraits<bool> {
  static constexpr bool kHasJson = true;
  static bool FromJson(const nlohmann::json& j, bool& out, ValueReadContext*, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json ToJson(const bool& v) { return v; }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kHasJson = true;
  static bool FromJson(const nlohmann::json& j, T& out, ValueReadContext*, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) return error = "expected a whole number", false;
    }
    out = j.get<T>();
    return true;
  }
  static nlohmann::json ToJson(const T& v) { return v; }
};

template <>
struct ValueTraits<std::string> {
  static constexpr bool kHasJson = true;
  static bool FromJson(const nlohmann::json& j, std::string& out, ValueReadContext*, std::string& error) {
    if (!j.is_string()) return error = "expected a text", false;
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json ToJson(const std::string& v) { return v; }
};

template <typename E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHasJson = true;
  static bool FromJson(const nlohmann::json& j, E& out, ValueReadContext*, std::string& error) {
    if (j.is_number_integer()) {
      out = static_cast<E>(j.get<long long>());
      return true;
    }
    if (j.is_string()) {
      for (auto& [name, v] : EnumNames<E>::Get())
        if (name == j.get<std::string>()) {
          out = static_cast<E>(v);
          return true;
        }
      return error = "unknown name '" + j.get<std::string>() + "'", false;
    }
    return error = "expected a name or a number", false;
  }
  static nlohmann::json ToJson(const E& v) {
    for (auto& [name, n] : EnumNames<E>::Get())
      if (n == static_cast<long long>(v)) return name;
    return static_cast<long long>(v);
  }
};

// Resolves a reference written in a file: {"ref": "path"} names an object or component of the same
// file, {"asset": "path"} a resource; null or "" leaves it unset.
Object* ResolveJsonReference(const nlohmann::json& j, const Type& wanted, ValueReadContext* ctx,
                             std::string& error, bool& is_null);

template <typename T>
struct ValueTraits<Ref<T>> {
  static constexpr bool kHasJson = true;
  static bool FromJson(const nlohmann::json& j, Ref<T>& out, ValueReadContext* ctx, std::string& error) {
    bool is_null = false;
    Object* o = ResolveJsonReference(j, T::StaticType(), ctx, error, is_null);
    if (is_null) return out = nullptr, true;
    T* t = dynamic_cast<T*>(o);
    if (o != nullptr && t == nullptr) error = "the object named is not a " + std::string(typeid(T).name());
    if (t == nullptr) return false;
    out = t;
    return true;
  }
  static nlohmann::json ToJson(const Ref<T>& v) { return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr); }
};

template <typename T>
struct ValueTraits<std::vector<T>> {
  static constexpr bool kHasJson = ValueTraits<T>::kHasJson;
  static bool FromJson(const nlohmann::json& j, std::vector<T>& out, ValueReadContext* ctx, std::string& error) {
    if (!j.is_array()) return error = "expected a list", false;
    std::vector<T> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      if (!ValueTraits<T>::FromJson(j[i], item, ctx, error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json ToJson(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& x : v) a.push_back(ValueTraits<T>::ToJson(x));
    return a;
  }
};

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

// A type holding references inside a value of its own (a bound call) rewires them through
// ValueTraits<T>::Remap(value, map).
template <typename T, typename = void>
struct HasTraitsRemap : std::false_type {};
template <typename T>
struct HasTraitsRemap<T, std::void_t<decltype(ValueTraits<T>::Remap(std::declval<T&>(), std::declval<const ObjectRemap&>()))>>
    : std::true_type {};

template <typename T>
constexpr bool HoldsReferences() {
  if constexpr (IsRef<T>::value) return true;
  else if constexpr (HasTraitsRemap<T>::value) return true;
  else if constexpr (std::is_pointer_v<T>) return std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
  else if constexpr (IsVector<T>::value) return HoldsReferences<typename IsVector<T>::Element>();
  else return false;
}

template <typename T>
void Remap(T& v, const ObjectRemap& map) {
  if constexpr (IsRef<T>::value) {
    using U = typename IsRef<T>::Target;
    if (Object* o = v.get()) v = dynamic_cast<U*>(map(o));
  } else if constexpr (std::is_pointer_v<T>) {
    using U = std::remove_pointer_t<T>;
    if (v) v = dynamic_cast<U*>(map(const_cast<std::remove_cv_t<U>*>(v)));
  } else if constexpr (IsVector<T>::value) {
    for (auto& x : v) Remap(x, map);
  } else if constexpr (HasTraitsRemap<T>::value) {
    ValueTraits<T>::Remap(v, map);
  }
}

std::string DemangledName(const std::type_info& info);

// Whether values of T compare with ==. The containers declare == for any element, so their
// answer is their element's.
template <typename T>
struct HasEquality : std::bool_constant<std::equality_comparable<T>> {};
template <typename T, typename A>
struct HasEquality<std::vector<T, A>> : HasEquality<T> {};
template <typename T, size_t N>
struct HasEquality<std::array<T, N>> : HasEquality<T> {};
}  // namespace detail

template <typename T>
const ValueType& ValueTypeOf() {
  static const ValueType type = [] {
    ValueType t;
    t.id = typeid(T);
    t.name = detail::DemangledName(typeid(T));
    if constexpr (!std::is_void_v<T>) {
      if constexpr (std::is_copy_constructible_v<T>)
        t.any_data = [](const std::any& a) -> const void* { return std::any_cast<T>(&a); };
      if constexpr (detail::HasEquality<T>::value)
        t.equals = [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); };
      if constexpr (ValueTraits<T>::kHasJson) {
        t.from_json = [](const nlohmann::json& j, void* out, ValueReadContext* ctx, std::string& error) {
          return ValueTraits<T>::FromJson(j, *static_cast<T*>(out), ctx, error);
        };
        t.to_json = [](const void* in) { return ValueTraits<T>::ToJson(*static_cast<const T*>(in)); };
      }
      if constexpr (detail::HoldsReferences<T>())
        t.remap = [](void* v, const ObjectRemap& map) { detail::Remap(*static_cast<T*>(v), map); };
      if constexpr (detail::IsRef<T>::value) {
        using U = typename detail::IsRef<T>::Target;
        t.as_object = [](const void* v) -> Object* { return static_cast<const T*>(v)->get(); };
        t.accepts_object = [](const Object* o) { return o == nullptr || dynamic_cast<const U*>(o) != nullptr; };
        t.set_object = [](void* v, Object* o) { *static_cast<T*>(v) = dynamic_cast<U*>(o); };
      } else if constexpr (std::is_pointer_v<T> &&
                           std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        t.as_object = [](const void* v) -> Object* { return const_cast<U*>(*static_cast<const T*>(v)); };
        t.accepts_object = [](const Object* o) { return o == nullptr || dynamic_cast<const U*>(o) != nullptr; };
        t.set_object = [](void* v, Object* o) { *static_cast<T*>(v) = dynamic_cast<U*>(o); };
      }
      if constexpr (std::is_enum_v<T>) t.enum_names = EnumNames<T>::Get();
      if constexpr (detail::IsVector<T>::value) t.element = &ValueTypeOf<typename detail::IsVector<T>::Element>();
    }
    return t;
  }();
  return type;
}

// A type-erased value with its type's identity.
class Value {
 public:
  Value() = default;
  template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
  Value(T&& v) : data_(std::forward<T>(v)), type_(&ValueTypeOf<std::decay_t<T>>()) {}
  Value(const char* text) : Value(std::string(text)) {}

  bool HasValue() const { return type_ != nullptr; }
  const ValueType* type() const { return type_; }
  template <typename T>
  bool Is() const {
    return type_ != nullptr && type_->id == typeid(T);
  }
  // The held value as T; throws InvalidCastException when it holds another type.
  template <typename T>
  const T& As() const {
    if (const T* p = std::any_cast<T>(&data_)) return *p;
    throw InvalidCastException("Specified cast is not valid: " + (type_ ? type_->name : std::string("null")) +
                               " is not " + ValueTypeOf<T>().name);
  }
  template <typename T>
  T* TryAs() {
    return std::any_cast<T>(&data_);
  }
  template <typename T>
  const T* TryAs() const {
    return std::any_cast<T>(&data_);
  }
  // The engine object held by a reference or pointer value, else nullptr.
  Object* AsObject() const;
  const void* RawData() const { return type_ && type_->any_data ? type_->any_data(data_) : nullptr; }
  std::any& any() { return data_; }
  const std::any& any() const { return data_; }

  // The platform's text of the value (numbers, texts, object names) for log lines.
  std::string ToString() const;

  // The platform's Equals on boxed values: two nulls are equal; engine objects by identity,
  // whatever reference holds them; other values when their types are one and its operator==
  // says so: numbers, texts and rectangles exactly, vectors and colours as the engine compares
  // them (within 1e-5), arrays by identity. A value of a type without equality equals nothing.
  bool Equals(const Value& other) const {
    if (type_ == nullptr || other.type_ == nullptr) return type_ == other.type_;
    if (type_->as_object != nullptr && other.type_->as_object != nullptr) return AsObject() == other.AsObject();
    if (type_->id != other.type_->id || type_->equals == nullptr) return false;
    return type_->equals(RawData(), other.RawData());
  }

 private:
  std::any data_;
  const ValueType* type_ = nullptr;
};

}  // namespace engine
