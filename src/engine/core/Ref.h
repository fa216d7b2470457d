#pragma once
// A reference to an engine object that outlives a call: a checked weak handle. It reads as null
// once the object is destroyed, which is the platform's null test. Dereferencing a null or dead
// reference throws MissingReferenceException instead of touching freed memory.

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

class Type;
[[noreturn]] void ThrowMissingReference(const Type& type, bool was_set);

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), handle_(object ? object->handle() : ObjectHandle{}) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(static_cast<T*>(other.get())), handle_(other.handle()) {}

  // The object, or nullptr when unset or destroyed.
  T* get() const { return handle_.index != 0 && Object::IsAlive(handle_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }

  // True when the reference was set to an object at some point (destroyed or not).
  bool WasSet() const { return handle_.index != 0; }
  ObjectHandle handle() const { return handle_; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  template <typename U>
  Ref<U> As() const {
    return Ref<U>(RecordCast<U>(get()));
  }

 private:
  T* checked() const {
    T* p = get();
    if (p == nullptr) ThrowMissingReference(T::StaticType(), WasSet());
    return p;
  }

  T* ptr_ = nullptr;
  ObjectHandle handle_;
};

}  // namespace engine
