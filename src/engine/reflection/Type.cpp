/*
 * Keeps one map of class descriptors by short name and answers questions about them: which members
 * a class has, and whether given arguments fit a method. A descriptor enters the map when its
 * class's StaticType() first runs, which builds the base's descriptor before it. Member searches
 * then climb from the class through Base() to Object, so the nearest declaration wins.
 */
#include "engine/reflection/Type.h"

#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace engine {
namespace {

// Built on first call because registration blocks run during static initialisation, in no fixed
// order across source files.
std::map<std::string, const Type*, std::less<>>& Registry() {
  static std::map<std::string, const Type*, std::less<>> types;
  return types;
}

}  // namespace

// The base is built first (its descriptor is made on first use), so its ancestry is complete.
Type::Type(std::string name, const Type& (*base)(), Factory factory)
    : name_(std::move(name)), base_(base), factory_(factory) {
  // A direct subclass of Object gets {Object, itself}, so Is() finds it at depth 1.
  if (base_ != nullptr) ancestry_ = base_().ancestry_;
  ancestry_.push_back(this);
}

std::vector<const FieldInfo*> Type::Fields() const {
  std::vector<const FieldInfo*> out;
  for (const Type* t = this; t != nullptr; t = t->Base())
    for (const FieldInfo& f : t->fields_) out.push_back(&f);
  return out;
}

const FieldInfo* Type::FindField(std::string_view name) const {
  for (const Type* t = this; t != nullptr; t = t->Base())
    for (const FieldInfo& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

std::vector<const MethodInfo*> Type::Methods() const {
  std::vector<const MethodInfo*> out;
  for (const Type* t = this; t != nullptr; t = t->Base())
    for (const MethodInfo& m : t->methods_) out.push_back(&m);
  return out;
}

// Matches the name alone: among overloads in one class, the first registered is returned.
const MethodInfo* Type::FindMethod(std::string_view name) const {
  for (const Type* t = this; t != nullptr; t = t->Base())
    for (const MethodInfo& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

const Type* Type::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

std::vector<const Type*> Type::All() {
  std::vector<const Type*> out;
  for (auto& [name, t] : Registry()) out.push_back(t);
  return out;
}

// Two classes with one short name would make every lookup by name ambiguous: refuse at start-up.
void detail::RegisterType(Type* type) {
  auto [it, added] = Registry().emplace(type->Name(), type);
  // Emplace keeps the earlier entry, so registering the same descriptor twice does nothing.
  if (!added && it->second != type) {
    std::fprintf(stderr, "lantern: two classes are registered under the name '%s'\n", type->Name().c_str());
    std::abort();
  }
}

bool MethodInfo::Accepts(std::span<const Value> args) const {
  if (args.size() != parameters.size()) return false;
  for (size_t i = 0; i < args.size(); ++i) {
    const ValueType* p = parameters[i];
    if (p->id == typeid(Value)) continue;
    // Exact types only: an int does not fit a float parameter.
    if (args[i].type() && args[i].type()->id == p->id) continue;
    if (p->accepts_object) {
      Object* o = args[i].AsObject();
      // AsObject() is null for a non-object too, so HasValue() separates them: an empty Value
      // passes as a null reference, the number 5 is refused.
      if ((o != nullptr || !args[i].HasValue()) && p->accepts_object(o)) continue;
    }
    return false;
  }
  return true;
}

Value MethodInfo::Invoke(Object* target, std::span<const Value> args) const { return invoke(target, args); }

Object* Value::AsObject() const {
  if (type_ == nullptr || type_->as_object == nullptr) return nullptr;
  return type_->as_object(RawData());
}

std::string detail::DemangledName(const std::type_info& info) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(info.name());
}

// Object is the root: it has no base and no factory.
const Type& Object::StaticType() {
  // Never deleted, since every subclass keeps this pointer in its ancestry.
  static Type* type = [] {
    auto* t = new Type("Object", nullptr, nullptr);
    detail::RegisterType(t);
    return t;
  }();
  return *type;
}
const Type& Object::GetType() const { return StaticType(); }

// Asks the object's dynamic class; o must not be null.
bool detail::IsOfType(const Object* o, const Type& type) { return o->GetType().Is(type); }

}  // namespace engine
