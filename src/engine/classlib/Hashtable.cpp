#include "engine/classlib/Hashtable.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

// Every key text interned so far, numbered in the order first seen. The pool only grows: a key
// stands for its text for the life of the process, so the pool is not reset with the statics
// (it holds no game state, and the keys held in constants must stay valid).
struct KeyPool {
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // A deque keeps every text where it is, so the map's views stay valid as the pool grows.
  std::deque<std::string> texts;
  std::unordered_map<std::string_view, uint32_t, TextHash, std::equal_to<>> ids;
};

KeyPool& Pool() {
  static KeyPool pool;
  return pool;
}

}  // namespace

Hashtable::Key::Key(std::string_view text) {
  KeyPool& pool = Pool();
  if (auto it = pool.ids.find(text); it != pool.ids.end()) {
    id_ = it->second;
    return;
  }
  id_ = static_cast<uint32_t>(pool.texts.size());
  pool.ids.emplace(pool.texts.emplace_back(text), id_);
}

std::string_view Hashtable::Key::text() const { return Pool().texts[id_]; }

namespace {
// The engine is single-threaded: tables are made and changed on the main thread only.
uint64_t next_shape = 1;
}  // namespace

Hashtable::Table::Table() : shape(next_shape++) {}

void Hashtable::ThrowNull() { throw NullReferenceException(); }

// Tables are small (a dozen keys at most), so a walk beats hashing the key.
int Hashtable::IndexOf(std::string_view key) const {
  const std::vector<Entry>& list = entries();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].key == key) return static_cast<int>(i);
  return -1;
}

int Hashtable::IndexOf(Key key) const {
  const std::vector<uint32_t>& ids = table().ids;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == key.id_) return static_cast<int>(i);
  return -1;
}

const Value* Hashtable::Find(std::string_view key) const {
  const int i = IndexOf(key);
  return i < 0 ? nullptr : &table_->entries[static_cast<size_t>(i)].value;
}

Value* Hashtable::Find(std::string_view key) {
  const int i = IndexOf(key);
  return i < 0 ? nullptr : &table_->entries[static_cast<size_t>(i)].value;
}

const Value* Hashtable::Find(Key key) const {
  const int i = IndexOf(key);
  return i < 0 ? nullptr : &table_->entries[static_cast<size_t>(i)].value;
}

Value* Hashtable::Find(Key key) {
  const int i = IndexOf(key);
  return i < 0 ? nullptr : &table_->entries[static_cast<size_t>(i)].value;
}

namespace {
const Value kNull;
}  // namespace

const Value& Hashtable::operator[](std::string_view key) const {
  const Value* v = Find(key);
  return v != nullptr ? *v : kNull;
}

const Value& Hashtable::operator[](Key key) const {
  const Value* v = Find(key);
  return v != nullptr ? *v : kNull;
}

void Hashtable::Add(Key key, std::string_view text, Value value) {
  Table& t = table();
  t.entries.push_back(Entry{std::string(text), std::move(value)});
  t.ids.push_back(key.id_);
  t.shape = next_shape++;
}

// A new key is interned only when it is added: replacing a value costs no hash lookup.
void Hashtable::SetValue(std::string_view key, Value value) {
  if (Value* v = Find(key)) {
    *v = std::move(value);
    return;
  }
  Add(Key(key), key, std::move(value));
}

void Hashtable::SetValue(Key key, Value value) {
  if (Value* v = Find(key)) {
    *v = std::move(value);
    return;
  }
  Add(key, key.text(), std::move(value));
}

bool Hashtable::Remove(std::string_view key) {
  const int i = IndexOf(key);
  if (i < 0) return false;
  table_->entries.erase(table_->entries.begin() + i);
  table_->ids.erase(table_->ids.begin() + i);
  table_->shape = next_shape++;
  return true;
}

void Hashtable::Clear() {
  Table& t = table();
  t.entries.clear();
  t.ids.clear();
  t.shape = next_shape++;
}

Hashtable Hashtable::Clone() const {
  Hashtable copy;
  copy.table_->ids = table().ids;
  copy.table_->entries = table().entries;
  return copy;
}

}  // namespace engine
