#pragma once
// Types as a level designer reads them in error lines: "string", "int", "Vector3", "GameObject",
// a component's registered class name, "float[]" for a list, "IndexOutOfRangeException" for the
// failure of a bad index. The engine knows its types by their C++ names; no error line shows one.

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// A C++ type name as the compiler's demangler writes it ("std::vector<engine::Ref<engine::GameObject>,
// std::allocator<...> >"), in the designer's words ("GameObject[]").
std::string ShownTypeName(std::string_view demangled);
std::string ShownTypeName(const std::type_info& type);
// As ShownTypeName, keeping the game's namespaces ("engine::Quaternion", "engine::GameObject[]").
std::string ShownFullTypeName(std::string_view demangled);

// The kind of a failure, as the platform names its exceptions: the engine's own by their class,
// the standard library's by the platform's exception of the same meaning.
std::string ShownExceptionName(const std::exception& e);

}  // namespace engine
