#pragma once
// Values that cross the reflection registry: fields read and written by name, arguments of
// messages and delayed calls, values of scene files and text presets. A Value knows the identity
// of its C++ type (a ValueType), so a handler's signature can be checked and a field set from text.
// Every component includes this header, so it stays free of the JSON library.

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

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
struct RecordInfo;

// Maps an object of the original tree to its copy (Instantiate); returns the argument when outside.
using ObjectRemap = std::function<Object*(Object*)>;

// A std::vector<T> seen through its items, so that the file forms of lists need no template.
struct ListOps {
  size_t (*size)(const void* list);
  const void* (*item)(const void* list, size_t i);
  // Adds a value-initialised item at the end and answers its address (valid until the next append).
  void* (*append)(void* list);
  // A new empty list for building into, so that a list read in part never reaches the field.
  void* (*make)();
  void (*dispose)(void* list);
  void (*move_into)(void* from, void* to);
};

// The descriptor of one C++ type as the registry sees it. How a type reads and writes itself in
// files is not here: the scene loader keeps those forms (engine/scene/FileForm.h), made from what
// this descriptor says of the type's kind.
struct ValueType {
  std::type_index id = typeid(void);
  std::string name;
  // Rewires object references held in *value; null when the type holds none.
  void (*remap)(void* value, const ObjectRemap& map) = nullptr;
  // For Ref<T> and T*: the engine object held, and whether an object fits the type.
  Object* (*as_object)(const void* value) = nullptr;
  bool (*accepts_object)(const Object* object) = nullptr;
  void (*set_object)(void* value, Object* object) = nullptr;
  // For Ref<T>: T's class, which an object named in a file must belong to.
  const Type& (*referenced_type)() = nullptr;
  // For enums: the names of their values, and the value as a whole number.
  std::vector<std::pair<std::string, long long>> enum_names;
  long long (*enum_value)(const void* value) = nullptr;
  void (*set_enum_value)(void* value, long long number) = nullptr;
  // For lists: the item type and the list's operations (none for std::vector<bool>, whose items
  // have no address).
  const ValueType* element = nullptr;
  const ListOps* list = nullptr;
  // The address of a std::any's content when it holds this type.
  const void* (*any_data)(const std::any& a) = nullptr;
  // Equality of two values of this type (its operator==); null when the type has none.
  bool (*equals)(const void* a, const void* b) = nullptr;
  // For records (engine/reflection/Record.h): their table of fields.
  const RecordInfo* record = nullptr;
  bool is_void() const { return id == typeid(void); }
  bool is_enum() const { return enum_value != nullptr; }
  // The type as error lines name it ("string", "Vector3", "GameObject[]"; ShownTypeName.h).
  std::string ShownName() const;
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

// A value type that holds references inside a value of its own (a bound call) rewires them on
// Instantiate through a specialisation with `static void Remap(T& value, const ObjectRemap& map)`.
template <typename T, typename = void>
struct ValueTraits {};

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

// A record names its fields in a table (engine/reflection/Record.h).
template <typename T>
concept IsRecord = requires {
  { T::RecordFields() } -> std::same_as<const RecordInfo&>;
};
// Rewires the references held by every field of the record at `record`.
void RemapRecord(const RecordInfo& info, void* record, const ObjectRemap& map);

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
  else if constexpr (IsRecord<T>) return true;  // whether a field holds one is known at run time
  else if constexpr (std::is_pointer_v<T>) return std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
  else if constexpr (IsVector<T>::value) return HoldsReferences<typename IsVector<T>::Element>();
  else return false;
}

template <typename T>
void Remap(T& v, const ObjectRemap& map) {
  if constexpr (IsRef<T>::value) {
    using U = typename IsRef<T>::Target;
    if (Object* o = v.get()) v = RecordCast<U>(map(o));
  } else if constexpr (std::is_pointer_v<T>) {
    using U = std::remove_pointer_t<T>;
    if (v) v = RecordCast<U>(map(const_cast<std::remove_cv_t<U>*>(v)));
  } else if constexpr (IsVector<T>::value) {
    for (auto& x : v) Remap(x, map);
  } else if constexpr (HasTraitsRemap<T>::value) {
    ValueTraits<T>::Remap(v, map);
  } else if constexpr (IsRecord<T>) {
    RemapRecord(T::RecordFields(), &v, map);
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

template <typename T>
inline constexpr ListOps kListOps = {
    [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
    [](const void* list, size_t i) -> const void* { return &(*static_cast<const std::vector<T>*>(list))[i]; },
    [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); },
    []() -> void* { return new std::vector<T>(); },
    [](void* list) { delete static_cast<std::vector<T>*>(list); },
    [](void* from, void* to) { *static_cast<std::vector<T>*>(to) = std::move(*static_cast<std::vector<T>*>(from)); },
};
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
      if constexpr (detail::HoldsReferences<T>())
        t.remap = [](void* v, const ObjectRemap& map) { detail::Remap(*static_cast<T*>(v), map); };
      if constexpr (detail::IsRecord<T>) t.record = &T::RecordFields();
      if constexpr (detail::IsRef<T>::value) {
        using U = typename detail::IsRef<T>::Target;
        t.as_object = [](const void* v) -> Object* { return static_cast<const T*>(v)->get(); };
        t.accepts_object = [](const Object* o) { return o == nullptr || RecordCast<const U>(o) != nullptr; };
        t.set_object = [](void* v, Object* o) { *static_cast<T*>(v) = RecordCast<U>(o); };
        t.referenced_type = &U::StaticType;
      } else if constexpr (std::is_pointer_v<T> &&
                           std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        t.as_object = [](const void* v) -> Object* { return const_cast<U*>(*static_cast<const T*>(v)); };
        t.accepts_object = [](const Object* o) { return o == nullptr || RecordCast<const U>(o) != nullptr; };
        t.set_object = [](void* v, Object* o) { *static_cast<T*>(v) = RecordCast<U>(o); };
      }
      if constexpr (std::is_enum_v<T>) {
        t.enum_names = EnumNames<T>::Get();
        t.enum_value = [](const void* v) { return static_cast<long long>(*static_cast<const T*>(v)); };
        t.set_enum_value = [](void* v, long long n) { *static_cast<T*>(v) = static_cast<T>(n); };
      }
      if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::Element;
        t.element = &ValueTypeOf<E>();
        if constexpr (!std::is_same_v<E, bool> && std::is_default_constructible_v<E>) t.list = &detail::kListOps<E>;
      }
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
  // The held type as error lines name it; "null" for an empty value.
  std::string TypeShownName() const { return type_ ? type_->ShownName() : std::string("null"); }
  template <typename T>
  bool Is() const {
    return type_ != nullptr && type_->id == typeid(T);
  }
  // The held value as T; throws InvalidCastException when it holds another type.
  template <typename T>
  const T& As() const {
    if (const T* p = std::any_cast<T>(&data_)) return *p;
    throw InvalidCastException("Specified cast is not valid: " + TypeShownName() +
                               " is not " + ValueTypeOf<T>().ShownName());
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

  // The platform's text of the value (numbers, texts, object names) for log lines: a text as it
  // stands, an object as "name (Class)", anything else in its file form (defined beside the file
  // forms, engine/scene/FileForm.cpp).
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
