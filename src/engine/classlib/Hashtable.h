#pragma once
// The class library's hash table, as the tween engine's argument tables use it: text keys and
// values of any kind. A table is held by reference, as on the platform: every copy of a Hashtable
// names one table, so a tween and the registry that lists it read and write the same entries.
// Clone makes a second table whose entries hold the same values (an array or an object in one is
// the same array or object in the other). A key holding null is present, unlike a key never added:
// callers test many keys for presence before they read them. Entries are walked in the order their
// keys were first added, so every run that walks a table does the same thing.
//
// Code that reads a key every frame names it by a Key, interned once: the lookup then compares
// small numbers held side by side instead of texts spread over the entries. A reader of the same
// few keys every frame keeps their Places, and finds them again only after keys come or go.

#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

  // A key text interned for the life of the process: equal texts give equal keys. Interning costs
  // a hash lookup, so a key is made once (a constant beside its text) and not per lookup.
  class Key {
   public:
    explicit Key(std::string_view text);
    std::string_view text() const;
    friend bool operator==(Key a, Key b) { return a.id_ == b.id_; }

   private:
    friend class Hashtable;
    uint32_t id_;
  };

  // Where a few keys stood in one table at their last lookup, for a reader that looks the same
  // keys up in the same table every frame: while no key has been added to or removed from the
  // table since, a lookup reads the place found last. Values are always read from the table
  // itself, so a value replaced meanwhile is read as it is now. The keys are a constant list that
  // the places refer to, not a copy.
  template <size_t N>
  class Places {
   public:
    explicit Places(const std::array<Key, N>& keys) : keys_(&keys) {}
    const Value* Find(const Hashtable& table, size_t which) { return table.FindAt(*this, which); }
    Value* Find(Hashtable& table, size_t which) { return table.FindAt(*this, which); }

   private:
    friend class Hashtable;
    const std::array<Key, N>* keys_;
    uint64_t shape_ = 0;  // the table's shape at the last lookup; 0 before the first
    std::array<int16_t, N> at_{};  // -1: absent; kBeyond: past what 16 bits hold, looked up by key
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
  const Value* Find(Key key) const;
  Value* Find(Key key);
  bool ContainsKey(Key key) const { return Find(key) != nullptr; }
  // The value under the key: null for an absent key as for a key holding null, as the platform's
  // indexer reads.
  const Value& operator[](std::string_view key) const;
  const Value& operator[](Key key) const;
  // The value under the key as T; throws InvalidCastException when it is absent or of another type.
  template <typename T>
  const T& Get(std::string_view key) const {
    return (*this)[key].As<T>();
  }
  template <typename T>
  const T& Get(Key key) const {
    return (*this)[key].As<T>();
  }

  // Adds the key, or replaces its value where it stands in the walk.
  template <typename T>
  void Set(std::string_view key, T&& value) {
    SetValue(key, ValueOf(std::forward<T>(value)));
  }
  template <typename T>
  void Set(Key key, T&& value) {
    SetValue(key, ValueOf(std::forward<T>(value)));
  }
  // False when the key was absent.
  bool Remove(std::string_view key);
  void Clear();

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
  // The interned key of each entry, in the entries' order: a lookup by Key reads this array alone
  // until it finds the entry. The shape is renewed whenever a key is added or removed, from one
  // count for all tables, so that no two tables and no two shapes of one table share a number.
  struct Table {
    Table();
    uint64_t shape;
    std::vector<uint32_t> ids;
    std::vector<Entry> entries;
  };

  static constexpr int16_t kBeyond = -2;
  template <size_t N>
  Value* FindAt(Places<N>& places, size_t which) const {
    Table& t = table();
    if (places.shape_ != t.shape) {
      for (size_t i = 0; i < N; ++i) {
        const int at = IndexOf((*places.keys_)[i]);
        places.at_[i] = at <= INT16_MAX ? static_cast<int16_t>(at) : kBeyond;
      }
      places.shape_ = t.shape;
    }
    int at = places.at_[which];
    if (at == kBeyond) at = IndexOf((*places.keys_)[which]);
    return at < 0 ? nullptr : &t.entries[static_cast<size_t>(at)].value;
  }

  Table& table() const {
    if (table_ == nullptr) ThrowNull();
    return *table_;
  }
  [[noreturn]] static void ThrowNull();
  std::vector<Entry>& entries() const { return table().entries; }
  // The entry's place, or -1.
  int IndexOf(std::string_view key) const;
  int IndexOf(Key key) const;
  void SetValue(std::string_view key, Value value);
  void SetValue(Key key, Value value);
  void Add(Key key, std::string_view text, Value value);

  std::shared_ptr<Table> table_;
};

}  // namespace engine
