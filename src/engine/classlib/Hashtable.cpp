#include "engine/classlib/Hashtable.h"

namespace engine {

std::vector<Hashtable::Entry>& Hashtable::entries() const {
  if (table_ == nullptr) throw NullReferenceException();
  return table_->entries;
}

// Tables are small (a dozen keys at most), so a walk beats hashing the key.
const Value* Hashtable::Find(std::string_view key) const {
  for (const Entry& e : entries())
    if (e.key == key) return &e.value;
  return nullptr;
}

Value* Hashtable::Find(std::string_view key) {
  for (Entry& e : entries())
    if (e.key == key) return &e.value;
  return nullptr;
}

const Value& Hashtable::operator[](std::string_view key) const {
  static const Value null;
  const Value* v = Find(key);
  return v != nullptr ? *v : null;
}

void Hashtable::SetValue(std::string_view key, Value value) {
  if (Value* v = Find(key)) {
    *v = std::move(value);
    return;
  }
  entries().push_back(Entry{std::string(key), std::move(value)});
}

bool Hashtable::Remove(std::string_view key) {
  auto& list = entries();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->key == key) {
      list.erase(it);
      return true;
    }
  return false;
}

Hashtable Hashtable::Clone() const {
  Hashtable copy;
  copy.table_->entries = entries();
  return copy;
}

}  // namespace engine
