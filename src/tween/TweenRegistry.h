#pragma once
// The registry of tween tables: every enlisted tween's argument table, newest first, until its
// tween retires or all tweens are stopped. A tween whose component the engine destroyed without
// retiring it (with its object at a scene change) leaves its table here. The list is linked and
// indexed by identifier, so enlisting and retiring cost the same with ten tweens or ten thousand.

#include "engine/classlib/Hashtable.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tween {

class TweenRegistry {
 public:
  // Puts the table at index 0, under the identifier it holds now.
  void Enlist(const engine::Hashtable& table);
  // Removes the newest table whose identifier is `id`; false when there is none.
  bool RemoveFirstWithId(std::string_view id);
  // Removes this very table; false when it is not listed.
  bool Remove(const engine::Hashtable& table);
  bool Contains(const engine::Hashtable& table) const;

  int Count() const { return static_cast<int>(tables_.size()); }
  void Clear();

  // Newest first.
  std::list<engine::Hashtable>::const_iterator begin() const { return tables_.begin(); }
  std::list<engine::Hashtable>::const_iterator end() const { return tables_.end(); }

 private:
  using Position = std::list<engine::Hashtable>::iterator;
  using Index = std::unordered_map<std::string, std::vector<Position>>;
  // A table whose `id` is no text is indexed under the empty text.
  static std::string IdOf(const engine::Hashtable& table);
  // The position of this table under one identifier, or the end of its positions.
  static std::vector<Position>::iterator Locate(std::vector<Position>& positions, const engine::Hashtable& table);
  void Erase(Index::iterator entry, std::vector<Position>::iterator at);

  std::list<engine::Hashtable> tables_;
  // The positions of each identifier's tables, oldest first.
  Index by_id_;
};

}  // namespace tween
