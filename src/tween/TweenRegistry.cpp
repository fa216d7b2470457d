/*
 * Keeps the tables in one linked list and, for each identifier, a vector of iterators into that
 * list, so a table found by its identifier is unlinked without walking the list. Enlist adds to
 * both and Erase takes from both. The stored iterators stay valid because inserting or erasing one
 * list node leaves the others alone.
 */
#include "tween/TweenRegistry.h"

#include "tween/TweenKeys.h"

namespace tween {

std::string TweenRegistry::IdOf(const engine::Hashtable& table) {
  const auto* id = table[TweenKeys::kId].TryAs<std::string>();
  return id != nullptr ? *id : std::string();
}

std::vector<TweenRegistry::Position>::iterator TweenRegistry::Locate(std::vector<Position>& positions,
                                                                    const engine::Hashtable& table) {
  auto at = positions.begin();
  while (at != positions.end() && !(**at == table)) ++at;
  return at;
}

void TweenRegistry::Enlist(const engine::Hashtable& table) {
  tables_.push_front(table);
  by_id_[IdOf(table)].push_back(tables_.begin());
}

void TweenRegistry::Erase(Index::iterator entry, std::vector<Position>::iterator at) {
  // The list node goes first, while `at` can still be read; erasing from the vector invalidates
  // `at`.
  tables_.erase(*at);
  entry->second.erase(at);
  if (entry->second.empty()) by_id_.erase(entry);
}

bool TweenRegistry::RemoveFirstWithId(std::string_view id) {
  auto entry = by_id_.find(std::string(id));
  if (entry == by_id_.end()) return false;
  // Enlist appends, so the last position is the newest. Erase drops an identifier with its last
  // position, so there is one to take.
  Erase(entry, entry->second.end() - 1);
  return true;
}

bool TweenRegistry::Remove(const engine::Hashtable& table) {
  auto entry = by_id_.find(IdOf(table));
  if (entry != by_id_.end()) {
    auto at = Locate(entry->second, table);
    if (at != entry->second.end()) return Erase(entry, at), true;
  }
  // The caller changed its identifier after enlisting: look under every identifier.
  for (entry = by_id_.begin(); entry != by_id_.end(); ++entry) {
    auto at = Locate(entry->second, table);
    if (at != entry->second.end()) return Erase(entry, at), true;
  }
  return false;
}

bool TweenRegistry::Contains(const engine::Hashtable& table) const {
  auto entry = by_id_.find(IdOf(table));
  if (entry != by_id_.end())
    for (const Position& at : entry->second)
      if (*at == table) return true;
  // The index misses a table whose identifier changed after enlisting, so the whole list is
  // compared.
  for (const engine::Hashtable& listed : tables_)
    if (listed == table) return true;
  return false;
}

void TweenRegistry::Clear() {
  tables_.clear();
  by_id_.clear();
}

}  // namespace tween
