#include "engine/reflection/ShownTypeName.h"

#include "engine/reflection/Value.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The C++ spellings that read otherwise to a designer. Namespaces (lower-case qualifiers) go from
// every name; the templates below show what they hold.
constexpr std::pair<std::string_view, std::string_view> kShownNames[] = {
    {"std::__cxx11::basic_string", "string"}, {"std::basic_string", "string"}, {"std::basic_string_view", "string"},
    {"char const*", "string"},                {"unsigned char", "byte"},       {"signed char", "sbyte"},
    {"unsigned short", "ushort"},             {"unsigned int", "uint"},        {"long long", "long"},
    {"unsigned long long", "ulong"},          {"unsigned long", "ulong"},
};
// Templates that a designer sees through: a reference or a handle shows what it refers to, a list
// its items with "[]", an array with its length.
constexpr std::string_view kTransparent[] = {"engine::Ref", "std::unique_ptr", "std::shared_ptr", "std::weak_ptr"};
constexpr std::string_view kLists[] = {"std::vector", "std::deque", "std::list"};
// Template arguments that only say how a container keeps its items.
constexpr std::string_view kPlumbing[] = {"std::allocator", "std::char_traits", "std::less", "std::hash",
                                          "std::equal_to", "std::default_delete"};

// What the platform calls the standard library's failures.
constexpr std::pair<std::string_view, std::string_view> kExceptionNames[] = {
    {"std::out_of_range", "IndexOutOfRangeException"},
    {"std::invalid_argument", "ArgumentException"},
    {"std::domain_error", "ArgumentException"},
    {"std::length_error", "ArgumentOutOfRangeException"},
    {"std::bad_alloc", "OutOfMemoryException"},
    {"std::bad_array_new_length", "OutOfMemoryException"},
    {"std::bad_any_cast", "InvalidCastException"},
    {"std::bad_cast", "InvalidCastException"},
    {"std::bad_variant_access", "InvalidCastException"},
    {"std::bad_optional_access", "InvalidOperationException"},
    {"std::bad_function_call", "NullReferenceException"},
    {"std::ios_base::failure", "IOException"},
    {"std::filesystem", "IOException"},
    {"std::overflow_error", "OverflowException"},
    {"std::underflow_error", "OverflowException"},
    {"std::range_error", "OverflowException"},
};

// One name of a demangled type: its head ("std::vector"), its template arguments and what
// follows them (" const*", "::Inner").
struct TypeNode {
  std::string head;
  std::vector<TypeNode> args;
  bool templated = false;
  std::string tail;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  TypeNode Type() {
    TypeNode node;
    node.head = Until("<,>");
    if (Peek() == '<') {
      ++at_;
      node.templated = true;
      node.args = List();
      if (Peek() == '>') ++at_;
      node.tail = Until(",>");
    }
    return node;
  }

  // Types separated by commas, up to a closing '>' or the end.
  std::vector<TypeNode> List() {
    std::vector<TypeNode> types;
    while (at_ < text_.size() && Peek() != '>') {
      types.push_back(Type());
      if (Peek() == ',') ++at_;
      while (Peek() == ' ') ++at_;
    }
    return types;
  }

 private:
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  // Up to the first of `stops` outside parentheses (a function type's parameters keep their commas).
  std::string Until(std::string_view stops) {
    const size_t from = at_;
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (depth == 0 && stops.find(c) != std::string_view::npos) break;
    }
    return std::string(text_.substr(from, at_ - from));
  }

  std::string_view text_;
  size_t at_ = 0;
};

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

template <size_t N>
bool Among(std::string_view head, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), head) != std::end(names);
}

// Writes parsed names in the designer's words. A short name drops every namespace qualifier (the
// lower-case ones: "engine::", "std::__cxx11::") and keeps those of enclosing classes
// ("ParticleSystem::EmissionModule"); a full name keeps the game's namespaces and drops only the
// standard library's, whose types it shows by their designer names anyway, and its pointers.
struct Namer {
  bool full = false;

  std::string WithoutNamespaces(std::string_view text) const {
    std::string out;
    for (size_t i = 0; i < text.size();) {
      const bool startsWord = IsWordCharacter(text[i]) && (i == 0 || !IsWordCharacter(text[i - 1]));
      if (startsWord && (std::islower(static_cast<unsigned char>(text[i])) || text[i] == '_')) {
        size_t end = i;
        while (end < text.size() && IsWordCharacter(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (text.substr(end, 2) == "::" && (!full || word == "std" || word.starts_with("__"))) {
          i = end + 2;
          continue;
        }
      }
      out += text[i++];
    }
    return out;
  }

  // A plain name, or a function type "void (int, float)" with its parameters shown one by one.
  std::string Head(std::string_view head) const {
    head = Trimmed(head);
    for (const auto& [cpp, shown] : kShownNames)
      if (head == cpp) return std::string(shown);
    if (const size_t open = head.find('('); open != std::string_view::npos && head.back() == ')') {
      std::string out = Head(head.substr(0, open)) + " (";
      Parser parser(head.substr(open + 1, head.size() - open - 2));
      const std::vector<TypeNode> params = parser.List();
      for (size_t i = 0; i < params.size(); ++i) out += (i ? ", " : "") + Shown(params[i]);
      return out + ")";
    }
    return WithoutNamespaces(head);
  }

  // What follows a name: a pointer or reference to an object reads as the object, "const" goes;
  // a full name keeps them.
  std::string Tail(std::string_view tail) const {
    if (full) return WithoutNamespaces(tail);
    std::string out;
    for (size_t i = 0; i < tail.size(); ++i) {
      if (tail.substr(i, 6) == " const") {
        i += 5;
        continue;
      }
      if (tail[i] != '*' && tail[i] != '&') out += tail[i];
    }
    return WithoutNamespaces(out);
  }

  std::string Shown(const TypeNode& node) const {
    const std::string_view head = Trimmed(node.head);
    if (!node.templated) {
      std::string name(head);
      // "char const*" is one spelling; other pointers read as what they point at.
      if (std::string shown = Head(name); shown != WithoutNamespaces(name)) return shown;
      const size_t end = name.find_last_not_of("*& ");
      std::string tail = end == std::string::npos ? std::string() : name.substr(end + 1);
      name = name.substr(0, end + 1);
      if (name.ends_with(" const")) name.resize(name.size() - 6);
      return Head(name) + Tail(tail);
    }
    std::vector<const TypeNode*> args;
    for (const TypeNode& arg : node.args)
      if (!Among(Trimmed(arg.head), kPlumbing)) args.push_back(&arg);
    std::string shown;
    if (!args.empty() && Among(head, kTransparent)) {
      shown = Shown(*args.front());
    } else if (!args.empty() && Among(head, kLists)) {
      shown = Shown(*args.front()) + "[]";
    } else if (args.size() == 2 && head == "std::array") {
      std::string length(Trimmed(args[1]->head));  // "3ul"
      while (!length.empty() && !std::isdigit(static_cast<unsigned char>(length.back()))) length.pop_back();
      shown = Shown(*args.front()) + "[" + length + "]";
    } else if (std::string name = Head(head); name == "string") {
      shown = name;
    } else {
      shown = name + "<";
      for (size_t i = 0; i < args.size(); ++i) shown += (i ? ", " : "") + Shown(*args[i]);
      shown += ">";
    }
    return shown + Tail(node.tail);
  }
};

}  // namespace

std::string ShownTypeName(std::string_view demangled) {
  Parser parser(demangled);
  return Namer{}.Shown(parser.Type());
}

std::string ShownFullTypeName(std::string_view demangled) {
  Parser parser(demangled);
  return Namer{.full = true}.Shown(parser.Type());
}

std::string ShownTypeName(const std::type_info& type) { return ShownTypeName(detail::DemangledName(type)); }

std::string ValueType::ShownName() const { return ShownTypeName(name); }

std::string ShownExceptionName(const std::exception& e) {
  const std::string name = detail::DemangledName(typeid(e));
  if (!name.starts_with("std::")) return ShownTypeName(name);
  for (const auto& [cpp, shown] : kExceptionNames)
    if (name.starts_with(cpp)) return std::string(shown);
  return "Exception";
}

}  // namespace engine
