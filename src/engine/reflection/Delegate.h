#pragma once
// The platform's delegate: a callable that is a bound method (a target and one of its methods), a
// free function or a lambda, or a chain of such. Two delegates are equal when they call the same
// methods on the same targets; invoking a chain calls its members in the order they were combined,
// and a value-returning chain yields the last member's result. Each member knows its method's name
// (lambdas carry a generated name starting with "<") and its target.
//
// A delegate is an immutable value, as on the platform: += and -= make a new chain, so a handler
// that changes the delegate it was called from does not disturb the call in progress. A member
// whose target is an engine object that has been destroyed is skipped, never called.

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// "Class::Method" -> "Method": the name a delegate shows for a method taken by its qualified name.
constexpr std::string_view ShortMethodName(std::string_view qualified) {
  auto at = qualified.rfind("::");
  std::string_view name = at == std::string_view::npos ? qualified : qualified.substr(at + 2);
  while (!name.empty() && (name.front() == '&' || name.front() == ' ')) name.remove_prefix(1);
  return name;
}

template <typename T>
ObjectHandle HandleOf(T* target) {
  if constexpr (std::is_base_of_v<Object, T>)
    return target ? target->handle() : ObjectHandle{};
  else
    return {};
}
}  // namespace detail

// One member of a delegate, whatever its signature. The thunk is kept without its type; the
// typed delegate that made the member casts it back to R (*)(const DelegateEntry&, Args...).
struct DelegateEntry {
  void* target = nullptr;        // the object a bound method runs on; the closure of a lambda
  void (*function)() = nullptr;  // a free function, cast back by its thunk
  void (*thunk)() = nullptr;
  std::string_view name;          // method name; must outlive the delegate (literal or registry)
  ObjectHandle object;            // set when the target is an engine object
  std::shared_ptr<void> closure;  // owns a lambda's state

  bool SameCall(const DelegateEntry& o) const {
    return target == o.target && thunk == o.thunk && function == o.function;
  }
  bool TargetAlive() const { return object.IsNull() || Object::IsAlive(object); }
  Object* TargetObject() const { return Object::Resolve(object); }
};

namespace detail {
// The chain of members behind every delegate, the same for all signatures, so that the list's
// code is made once (Delegate.cpp) rather than once per signature in every file that names one.
// An immutable, shared, non-atomically counted list: the engine runs on one thread.
class DelegateChain {
 public:
  bool IsEmpty() const { return !list_ || list_->entries.empty(); }
  explicit operator bool() const { return !IsEmpty(); }
  size_t Count() const { return list_ ? list_->entries.size() : 0; }
  const DelegateEntry& At(size_t i) const { return list_->entries.at(i); }

  // The last member's method name and target, as the platform's Method and Target report them.
  std::string_view MethodName() const { return IsEmpty() ? std::string_view{} : list_->entries.back().name; }
  void* Target() const { return IsEmpty() ? nullptr : list_->entries.back().target; }
  Object* TargetObject() const { return IsEmpty() ? nullptr : list_->entries.back().TargetObject(); }

  friend bool operator==(const DelegateChain& a, const DelegateChain& b);
  friend bool operator==(const DelegateChain& a, std::nullptr_t) { return a.IsEmpty(); }

  DelegateChain(const DelegateChain& o) : list_(o.list_) {
    if (list_) ++list_->refs;
  }
  DelegateChain(DelegateChain&& o) noexcept : list_(std::exchange(o.list_, nullptr)) {}
  DelegateChain& operator=(const DelegateChain& o) {
    if (o.list_) ++o.list_->refs;
    Release(list_);
    list_ = o.list_;
    return *this;
  }
  DelegateChain& operator=(DelegateChain&& o) noexcept {
    if (this != &o) {
      Release(list_);
      list_ = std::exchange(o.list_, nullptr);
    }
    return *this;
  }
  ~DelegateChain() { Release(list_); }

 protected:
  struct List {
    int refs = 0;
    std::vector<DelegateEntry> entries;
  };
  // Keeps the list alive while its members run: a member may replace the delegate it was called from.
  struct Hold {
    explicit Hold(List* l) : list(l) { ++list->refs; }
    ~Hold() { Release(list); }
    List* list;
  };

  DelegateChain() = default;
  explicit DelegateChain(DelegateEntry e);

  static DelegateChain Combine(const DelegateChain& a, const DelegateChain& b);
  // Removes the last occurrence of b's chain within a, as the platform does.
  static DelegateChain Remove(const DelegateChain& a, const DelegateChain& b);
  DelegateChain WithoutTarget(const void* target) const;

  static void Release(List* l) {
    if (l && --l->refs == 0) Destroy(l);
  }
  static void Destroy(List* l);

  List* list_ = nullptr;

 private:
  explicit DelegateChain(std::vector<DelegateEntry> entries);
};
}  // namespace detail

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> : public detail::DelegateChain {
 public:
  using Entry = DelegateEntry;
  using Thunk = R (*)(const Entry&, Args...);

  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // A method known at compile time, bound to a target: Delegate<void()>::Bind<&Foo::Bar>(foo, "Bar").
  template <auto Method, typename C>
  static Delegate Bind(C* target, std::string_view name) {
    Entry e;
    e.target = static_cast<void*>(target);
    e.thunk = Erase([](const Entry& self, Args... args) -> R {
      return (static_cast<C*>(self.target)->*Method)(std::forward<Args>(args)...);
    });
    e.name = name;
    e.object = detail::HandleOf(target);
    return Delegate(std::move(e));
  }

  // A static method or free function.
  static Delegate Function(R (*fn)(Args...), std::string_view name) {
    Entry e;
    e.function = reinterpret_cast<void (*)()>(fn);
    e.thunk = Erase([](const Entry& self, Args... args) -> R {
      return reinterpret_cast<R (*)(Args...)>(self.function)(std::forward<Args>(args)...);
    });
    e.name = name;
    return Delegate(std::move(e));
  }

  // A lambda or other callable; equal only to copies of itself. `owner`, when given, is the engine
  // object the callable works on: the call is skipped once it is destroyed.
  template <typename F>
  static Delegate Lambda(F&& f, std::string_view name = "<lambda>", const Object* owner = nullptr) {
    using Fn = std::decay_t<F>;
    auto closure = std::make_shared<Fn>(std::forward<F>(f));
    Entry e;
    e.target = closure.get();
    e.closure = std::move(closure);
    e.thunk = Erase([](const Entry& self, Args... args) -> R {
      return (*static_cast<Fn*>(self.target))(std::forward<Args>(args)...);
    });
    e.name = name;
    if (owner) e.object = owner->handle();
    return Delegate(std::move(e));
  }

  // Made by the reflection registry from a method it knows by name.
  static Delegate FromEntry(Entry e) { return Delegate(std::move(e)); }

  // Calls one member, whatever its target's state (the caller has checked it).
  static R Call(const Entry& e, Args... args) { return reinterpret_cast<Thunk>(e.thunk)(e, std::forward<Args>(args)...); }

  // Invoking an empty delegate does nothing and yields a default result.
  R operator()(Args... args) const { return Invoke(std::forward<Args>(args)...); }
  R Invoke(Args... args) const {
    if (IsEmpty()) return Default();
    Hold hold(list_);  // a member may replace this delegate while we walk it
    const auto& entries = list_->entries;
    if (entries.size() == 1) {
      const Entry& e = entries[0];
      if (!e.TargetAlive()) return Default();
      return Call(e, std::forward<Args>(args)...);
    }
    if constexpr (std::is_void_v<R>) {
      for (const Entry& e : entries)
        if (e.TargetAlive()) Call(e, args...);
    } else {
      R result = Default();
      for (const Entry& e : entries)
        if (e.TargetAlive()) result = Call(e, args...);
      return result;
    }
  }

  Delegate& operator+=(const Delegate& other) { return *this = Combine(*this, other); }
  Delegate& operator-=(const Delegate& other) { return *this = Remove(*this, other); }
  friend Delegate operator+(const Delegate& a, const Delegate& b) { return Combine(a, b); }
  friend Delegate operator-(const Delegate& a, const Delegate& b) { return Remove(a, b); }

  static Delegate Combine(const Delegate& a, const Delegate& b) { return Delegate(DelegateChain::Combine(a, b)); }
  // Removes the last occurrence of b's chain within a, as the platform does.
  static Delegate Remove(const Delegate& a, const Delegate& b) { return Delegate(DelegateChain::Remove(a, b)); }
  // Removes every member whose target is the given object (a component detaching its handlers).
  Delegate WithoutTarget(const void* target) const { return Delegate(DelegateChain::WithoutTarget(target)); }

 private:
  explicit Delegate(Entry e) : DelegateChain(std::move(e)) {}
  explicit Delegate(DelegateChain chain) : DelegateChain(std::move(chain)) {}

  static void (*Erase(Thunk thunk))() { return reinterpret_cast<void (*)()>(thunk); }

  static R Default() {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

namespace detail {
template <typename M>
struct MethodSignature;
template <typename C, typename R, typename... A>
struct MethodSignature<R (C::*)(A...)> {
  using Class = C;
  using Type = R(A...);
};
template <typename C, typename R, typename... A>
struct MethodSignature<R (C::*)(A...) const> {
  using Class = const C;
  using Type = R(A...);
};
}  // namespace detail

// A delegate of a method's own signature: MakeDelegate<&Foo::Bar>(foo, "Bar").
template <auto Method, typename C>
auto MakeDelegate(C* target, std::string_view name) {
  using Sig = typename detail::MethodSignature<decltype(Method)>::Type;
  return Delegate<Sig>::template Bind<Method>(target, name);
}

}  // namespace engine

// Binds a method by its qualified name, which also gives the delegate its method name:
// LANTERN_METHOD(this, &Flashlight::Drain).
#define LANTERN_METHOD(target, method) \
  ::engine::MakeDelegate<method>(target, ::engine::detail::ShortMethodName(#method))
