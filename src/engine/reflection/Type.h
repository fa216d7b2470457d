#pragma once
// The reflection registry. Each class that needs it declares LANTERN_OBJECT(Class, Base) inside its
// definition and one registration block next to it:
//
//   LANTERN_REGISTER(Flashlight) {
//     LANTERN_FIELD(drainInterval);               // public, instance, named as the member
//     LANTERN_FIELD(charge_, Private);
//     LANTERN_STATIC_FIELD(charge);
//     LANTERN_CALLABLE(Take);
//     LANTERN_CALLABLE_ALIAS(Take, kUseMessage);  // Take also answers to the use message
//     t.Field("clip", &Flashlight::clip_);        // a file name other than the member's
//   }
//
// One registry serves text presets and scene files (fields by name), Instantiate (copies every
// registered field), SendMessage, Invoke and coroutines by name, the event hubs' binding of handler
// methods by name prefix, and searches by class name.

#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class Type;
template <typename C>
class TypeBuilder;

enum class Access { Public, Private };

// One field of a class: instance or static, public or not, in declaration order.
class FieldInfo {
 public:
  std::string name;
  const ValueType* type = nullptr;
  Access access = Access::Public;
  bool is_static = false;
  const Type* owner = nullptr;

  bool IsPublic() const { return access == Access::Public; }
  Value Get(const Object* target) const { return get(*this, target); }
  // Throws InvalidCastException when the value has another type.
  void Set(Object* target, const Value& value) const { set(*this, target, value); }
  // The field's storage in `target` (the static's storage for static fields).
  void* Address(Object* target) const { return address(*this, target); }

  // Plain functions made per value type (get, set) and per class and value type (address), so
  // that a registration block makes no code per field: `where` holds the member pointer, or the
  // static's address, that `address` reads back.
  Value (*get)(const FieldInfo& field, const Object* target) = nullptr;
  void (*set)(const FieldInfo& field, Object* target, const Value& value) = nullptr;
  void* (*address)(const FieldInfo& field, Object* target) = nullptr;
  alignas(std::max_align_t) unsigned char where[16] = {};
};

// One method of a class, with its parameter and result types.
class MethodInfo {
 public:
  std::string name;
  std::vector<const ValueType*> parameters;
  const ValueType* result = nullptr;
  Access access = Access::Public;
  bool is_static = false;
  const Type* owner = nullptr;
  std::type_index signature = typeid(void);  // the C++ function type R(Args...)

  bool IsPublic() const { return access == Access::Public; }
  // Calls with values that must match the parameters (an object fits a reference parameter of its
  // class); throws ArgumentException on a mismatch.
  Value Invoke(Object* target, std::span<const Value> args) const;
  bool Accepts(std::span<const Value> args) const;

  // A delegate of this method on `target`, or an empty one when the signature differs.
  template <typename Sig>
  Delegate<Sig> CreateDelegate(Object* target) const {
    if (signature != typeid(Sig) || make_entry == nullptr) return {};
    typename Delegate<Sig>::Entry e;
    make_entry(target, &e, name);
    return Delegate<Sig>::FromEntry(std::move(e));
  }

  Value (*invoke)(Object* target, std::span<const Value> args) = nullptr;
  // Fills a Delegate<signature>::Entry bound to target.
  void (*make_entry)(Object* target, void* entry, std::string_view name) = nullptr;
};

class Type {
 public:
  using Factory = Object* (*)();

  const std::string& Name() const { return name_; }
  const Type* Base() const { return base_ ? &base_() : nullptr; }
  // True when this class derives (directly or not) from `other`; false for the class itself.
  bool IsSubclassOf(const Type& other) const { return this != &other && Is(other); }
  // This class or a subclass of it: one look at the ancestor standing at `other`'s depth.
  bool Is(const Type& other) const {
    const size_t depth = other.ancestry_.size() - 1;
    return depth < ancestry_.size() && ancestry_[depth] == &other;
  }

  // This class's fields in declaration order, then its bases', nearest first.
  std::vector<const FieldInfo*> Fields() const;
  const std::vector<FieldInfo>& DeclaredFields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  // Methods of this class first (a derived method hides a base method of the same name).
  std::vector<const MethodInfo*> Methods() const;
  const std::vector<MethodInfo>& DeclaredMethods() const { return methods_; }
  const MethodInfo* FindMethod(std::string_view name) const;

  bool CanCreate() const { return factory_ != nullptr; }
  Object* Create() const { return factory_ ? factory_() : nullptr; }

  // Engine messages the class overrides (a bit per message of Behaviour).
  uint32_t MessageMask() const { return message_mask_; }

  static const Type* Find(std::string_view name);
  static std::vector<const Type*> All();

  // Used by TypeBuilder only.
  Type(std::string name, const Type& (*base)(), Factory factory);
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  uint32_t message_mask_ = 0;

 private:
  std::string name_;
  const Type& (*base_)() = nullptr;
  Factory factory_ = nullptr;
  // Object first, this class last: the ancestor at depth d is ancestry_[d].
  std::vector<const Type*> ancestry_;
};

namespace detail {
void RegisterType(Type* type);

template <typename T>
using Plain = std::remove_cvref_t<T>;

template <typename Sig>
struct SignatureOf;
template <typename R, typename... A>
struct SignatureOf<R(A...)> {
  static std::vector<const ValueType*> Parameters() { return {&ValueTypeOf<Plain<A>>()...}; }
  static const ValueType* Result() { return &ValueTypeOf<Plain<R>>(); }
};

// Converts an argument for a parameter: the exact type, or an engine object for a reference or
// pointer parameter of a class it belongs to.
template <typename P>
P ArgumentAs(const Value& v) {
  using T = Plain<P>;
  if constexpr (std::is_same_v<T, Value>) {
    return v;
  } else {
    if (const T* p = v.TryAs<T>()) return *p;
    if constexpr (IsRef<T>::value || (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>)) {
      const ValueType& want = ValueTypeOf<T>();
      Object* o = v.AsObject();
      if ((o != nullptr || !v.HasValue()) && want.accepts_object(o)) {
        T out{};
        want.set_object(&out, o);
        return out;
      }
    }
    throw ArgumentException("Object of type '" + v.TypeShownName() +
                            "' cannot be converted to type '" + ValueTypeOf<T>().ShownName() + "'.");
  }
}

template <typename M>
Value GetField(const FieldInfo& field, const Object* target) {
  return Value(*static_cast<const M*>(field.Address(const_cast<Object*>(target))));
}
template <typename M>
void SetField(const FieldInfo& field, Object* target, const Value& value) {
  *static_cast<M*>(field.Address(target)) = value.As<M>();
}

// A result that cannot be copied (a Coroutine) travels as a shared pointer to it.
template <typename R, typename F>
Value CallAndWrap(F&& f) {
  if constexpr (std::is_void_v<R>) {
    f();
    return Value();
  } else if constexpr (!std::is_copy_constructible_v<Plain<R>>) {
    return Value(std::make_shared<Plain<R>>(f()));
  } else {
    return Value(f());
  }
}
}  // namespace detail

// Collects one class's registration block.
template <typename C>
class TypeBuilder {
 public:
  using Class = C;
  explicit TypeBuilder(Type& type) : type_(type) {}

  template <typename M>
  TypeBuilder& Field(std::string name, M C::*member, Access access = Access::Public) {
    FieldInfo f = DescribeField<M>(std::move(name), access);
    static_assert(sizeof(member) <= sizeof(f.where));
    std::memcpy(f.where, &member, sizeof(member));
    f.address = [](const FieldInfo& field, Object* o) -> void* {
      M C::*m;
      std::memcpy(&m, field.where, sizeof(m));
      return &(static_cast<C*>(o)->*m);
    };
    type_.fields_.push_back(std::move(f));
    return *this;
  }

  // A field that a base of the class declares but does not register itself (a plain part, or a
  // template the registered classes derive from): it is registered as the class's own, in the place
  // the block gives it.
  template <typename M, typename B>
    requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>)
  TypeBuilder& Field(std::string name, M B::*member, Access access = Access::Public) {
    return Field(std::move(name), static_cast<M C::*>(member), access);
  }

  template <typename M>
  TypeBuilder& StaticField(std::string name, M* storage, Access access = Access::Public) {
    FieldInfo f = DescribeField<M>(std::move(name), access);
    f.is_static = true;
    std::memcpy(f.where, &storage, sizeof(storage));
    f.address = [](const FieldInfo& field, Object*) -> void* {
      M* s;
      std::memcpy(&s, field.where, sizeof(s));
      return s;
    };
    type_.fields_.push_back(std::move(f));
    return *this;
  }

  template <auto M>
  TypeBuilder& Method(std::string name, Access access = Access::Public) {
    AddMethod<M>(std::move(name), access, M);
    return *this;
  }

  Type& type() { return type_; }

 private:
  template <typename M>
  FieldInfo DescribeField(std::string name, Access access) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = &ValueTypeOf<M>();
    f.access = access;
    f.owner = &type_;
    f.get = &detail::GetField<M>;
    f.set = &detail::SetField<M>;
    return f;
  }

  template <auto M, typename K, typename R, typename... A>
  void AddMethod(std::string name, Access access, R (K::*)(A...)) {
    AddMember<M, K, R, A...>(std::move(name), access, false);
  }
  template <auto M, typename K, typename R, typename... A>
  void AddMethod(std::string name, Access access, R (K::*)(A...) const) {
    AddMember<M, K, R, A...>(std::move(name), access, true);
  }
  template <auto M, typename R, typename... A>
  void AddMethod(std::string name, Access access, R (*)(A...)) {
    MethodInfo m = Describe<R, A...>(std::move(name), access);
    m.is_static = true;
    m.invoke = [](Object*, std::span<const Value> args) -> Value {
      return InvokeStatic<M, R, A...>(args, std::index_sequence_for<A...>{});
    };
    m.make_entry = [](Object*, void* entry, std::string_view method_name) {
      auto d = Delegate<R(A...)>::Function(M, method_name);
      *static_cast<typename Delegate<R(A...)>::Entry*>(entry) = d.At(0);
    };
    type_.methods_.push_back(std::move(m));
  }

  template <auto M, typename K, typename R, typename... A>
  void AddMember(std::string name, Access access, bool) {
    MethodInfo m = Describe<R, A...>(std::move(name), access);
    m.invoke = [](Object* target, std::span<const Value> args) -> Value {
      return InvokeMember<M, K, R, A...>(target, args, std::index_sequence_for<A...>{});
    };
    m.make_entry = [](Object* target, void* entry, std::string_view method_name) {
      auto d = Delegate<R(A...)>::template Bind<M>(static_cast<K*>(static_cast<C*>(target)), method_name);
      *static_cast<typename Delegate<R(A...)>::Entry*>(entry) = d.At(0);
    };
    type_.methods_.push_back(std::move(m));
  }

  template <typename R, typename... A>
  MethodInfo Describe(std::string name, Access access) {
    MethodInfo m;
    m.name = std::move(name);
    m.parameters = detail::SignatureOf<R(A...)>::Parameters();
    m.result = detail::SignatureOf<R(A...)>::Result();
    m.access = access;
    m.owner = &type_;
    m.signature = typeid(R(A...));
    return m;
  }

  template <auto M, typename K, typename R, typename... A, size_t... I>
  static Value InvokeMember(Object* target, std::span<const Value> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) throw ArgumentException("Parameter count mismatch.");
    K* self = static_cast<K*>(static_cast<C*>(target));
    return detail::CallAndWrap<R>([&]() -> decltype(auto) { return (self->*M)(detail::ArgumentAs<A>(args[I])...); });
  }
  template <auto M, typename R, typename... A, size_t... I>
  static Value InvokeStatic(std::span<const Value> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) throw ArgumentException("Parameter count mismatch.");
    return detail::CallAndWrap<R>([&]() -> decltype(auto) { return M(detail::ArgumentAs<A>(args[I])...); });
  }

  Type& type_;
};

namespace detail {
template <typename C, typename = void>
struct HasMessageMask : std::false_type {};
template <typename C>
struct HasMessageMask<C, std::void_t<decltype(C::template MessageMaskOf<C>())>> : std::true_type {};

template <typename C>
Type& BuildType(const char* qualified_name, const Type& (*base)(), void (*registration)(TypeBuilder<C>&)) {
  Type::Factory factory = nullptr;
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
    factory = []() -> Object* { return new C(); };
  auto* type = new Type(std::string(ShortMethodName(qualified_name)), base, factory);
  if constexpr (HasMessageMask<C>::value) type->message_mask_ = C::template MessageMaskOf<C>();
  TypeBuilder<C> builder(*type);
  registration(builder);
  RegisterType(type);
  return *type;
}
}  // namespace detail

}  // namespace engine

// Inside a class definition: its reflection descriptor and its base. Leaves access public.
#define LANTERN_OBJECT(Class, BaseClass)                                            \
 public:                                                                            \
  using Super = BaseClass;                                                          \
  static const ::engine::Type& StaticType();                                        \
  const ::engine::Type& GetType() const override { return Class::StaticType(); }    \
  static void RegisterMembers(::engine::TypeBuilder<Class>& t);

#define LANTERN_REGISTER_CAT2(a, b) a##b
#define LANTERN_REGISTER_CAT(a, b) LANTERN_REGISTER_CAT2(a, b)
#define LANTERN_REGISTER_IMPL(Class, flag)                                                         \
  const ::engine::Type& Class::StaticType() {                                                       \
    static_assert(std::is_base_of_v<Class::Super, Class>, #Class " registers a base it does not derive from"); \
    static const ::engine::Type& type =                                                             \
        ::engine::detail::BuildType<Class>(#Class, &Class::Super::StaticType, &Class::RegisterMembers); \
    return type;                                                                                    \
  }                                                                                                 \
  [[maybe_unused]] static const bool flag = (Class::StaticType(), true);                            \
  void Class::RegisterMembers([[maybe_unused]] ::engine::TypeBuilder<Class>& t)

// At namespace scope in the class's source file: its registration block, a member of the class,
// so it reaches private fields.
#define LANTERN_REGISTER(Class) LANTERN_REGISTER_IMPL(Class, LANTERN_REGISTER_CAT(lantern_registered_, __LINE__))

// Inside a registration block: a member registered under its own name, optionally Private.
#define LANTERN_MEMBER_OF_BUILDER(member) &std::remove_reference_t<decltype(t)>::Class::member
#define LANTERN_ACCESS(...) __VA_OPT__(, ::engine::Access::__VA_ARGS__)
#define LANTERN_FIELD(member, ...) t.Field(#member, LANTERN_MEMBER_OF_BUILDER(member) LANTERN_ACCESS(__VA_ARGS__))
#define LANTERN_STATIC_FIELD(member, ...) \
  t.StaticField(#member, LANTERN_MEMBER_OF_BUILDER(member) LANTERN_ACCESS(__VA_ARGS__))
#define LANTERN_CALLABLE(member, ...) \
  t.Method<LANTERN_MEMBER_OF_BUILDER(member)>(#member LANTERN_ACCESS(__VA_ARGS__))
// A second name for a registered method, for a message whose text differs from the entry's own:
// messages, delayed calls and coroutines by name then find the method under either name.
#define LANTERN_CALLABLE_ALIAS(member, name, ...) \
  t.Method<LANTERN_MEMBER_OF_BUILDER(member)>(std::string(name) LANTERN_ACCESS(__VA_ARGS__))
