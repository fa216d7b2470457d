#pragma once
// The class library's hash table, as the tween engine's argument tables use it: text keys and
// values of any kind. A table is held by reference, as on the platform: every copy of a Hashtable
// names one table, so a tween and the registry that lists it read and write the same entries.
// Clone makes a second table whose entries hold the same values (an array or an object in one is
// the same array or object in the other). A key holding null is present, unlike a key never added:
// callers test many keys for presence before they read them. Entries are walked in the order their
// keys were first added, so every run that walks a table does the same thing.

#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Hashtable {
 public:
  struct Entry {
    std::string key;
    Value value;
  };

  // A new, empty table.
  Hashtable() : table_(std::make_shared<Table>()) {}
  // No table: the platform's null. Any use but the tests below throws NullReferenceException.
  Hashtable(std::nullptr_t) {}

  explicit operator bool() const { return table_ != nullptr; }
  bool IsNull() const { return table_ == nullptr; }

  int Count() const { return static_cast<int>(entries().size()); }
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  // The entry's value, or nullptr when the key is absent.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // The value under the key: null for an absent key as for a key holding null, as the platform's
  // indexer reads.
  const Value& operator[](std::string_view key) const;
  // The value under the key as T; throws InvalidCastException when it is absent or of another type.
  template <typename T>
  const T& Get(std::string_view key) const {
    return (*this)[key].As<T>();
  }

  // Adds the key, or replaces its value where it stands in the walk.
  template <typename T>
  void Set(std::string_view key, T&& value) {
    SetValue(key, ValueOf(std::forward<T>(value)));
  }
  // False when the key was absent.
  bool Remove(std::string_view key);
  void Clear() { entries().clear(); }

  // A second table with the same entries in the same order.
  Hashtable Clone() const;

  // Insertion order. Adding or removing keys while walking invalidates the walk; replacing values
  // does not.
  std::vector<Entry>::const_iterator begin() const { return entries().begin(); }
  std::vector<Entry>::const_iterator end() const { return entries().end(); }

  // Identity: two handles are equal when they name one table.
  friend bool operator==(const Hashtable& a, const Hashtable& b) { return a.table_ == b.table_; }

  // How a value enters a table. An engine object given by pointer is kept as a checked reference,
  // since tables outlive the call that fills them and must read as null once the object is gone;
  // every kind of text is kept as a std::string.
  template <typename T>
  static Value ValueOf(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, Value>) {
      return std::forward<T>(value);
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
      return Value(Ref<std::remove_cv_t<std::remove_pointer_t<D>>>(const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(value)));
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                         std::is_same_v<D, std::string_view>) {
      return Value(std::string(value));
    } else {
      return Value(std::forward<T>(value));
    }
  }

 private:
  struct Table {
    std::vector<Entry> entries;
  };

  std::vector<Entry>& entries() const;
  void SetValue(std::string_view key, Value value);

  std::shared_ptr<Table> table_;
};

}  // namespace engine
