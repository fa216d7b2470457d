/*
 * Builds, cuts and compares the member lists behind delegates. Combine, Remove and WithoutTarget
 * never edit a list in place: they copy entries into a new one holding a single reference, or hand
 * back a chain sharing an existing list. A result with no members becomes a chain without a list.
 */
#include "engine/reflection/Delegate.h"

namespace engine::detail {

DelegateChain::DelegateChain(DelegateEntry e) : DelegateChain(std::vector<DelegateEntry>{std::move(e)}) {}

DelegateChain::DelegateChain(std::vector<DelegateEntry> entries) : list_(new List{1, std::move(entries)}) {}

void DelegateChain::Destroy(List* l) { delete l; }

DelegateChain DelegateChain::Combine(const DelegateChain& a, const DelegateChain& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  std::vector<DelegateEntry> all = a.list_->entries;
  all.insert(all.end(), b.list_->entries.begin(), b.list_->entries.end());
  return DelegateChain(std::move(all));
}

DelegateChain DelegateChain::Remove(const DelegateChain& a, const DelegateChain& b) {
  if (a.IsEmpty() || b.IsEmpty()) return a;
  const auto& x = a.list_->entries;
  const auto& y = b.list_->entries;
  // Keeps the unsigned subtraction below from wrapping.
  if (y.size() > x.size()) return a;
  // Tests before decrementing, so start reaches 0 without wrapping. Removing A B from A B A B
  // tries start 2 first, matches, and leaves A B.
  for (size_t start = x.size() - y.size() + 1; start-- > 0;) {
    bool match = true;
    for (size_t k = 0; k < y.size() && match; ++k) match = x[start + k].SameCall(y[k]);
    if (!match) continue;
    std::vector<DelegateEntry> rest(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(start));
    rest.insert(rest.end(), x.begin() + static_cast<std::ptrdiff_t>(start + y.size()), x.end());
    return rest.empty() ? DelegateChain() : DelegateChain(std::move(rest));
  }
  return a;
}

DelegateChain DelegateChain::WithoutTarget(const void* target) const {
  if (IsEmpty()) return *this;
  std::vector<DelegateEntry> rest;
  for (const DelegateEntry& e : list_->entries)
    if (e.target != target) rest.push_back(e);
  return rest.empty() ? DelegateChain() : DelegateChain(std::move(rest));
}

// Order matters: A B differs from B A. Equal counts keep both At calls in range.
bool operator==(const DelegateChain& a, const DelegateChain& b) {
  if (a.Count() != b.Count()) return false;
  for (size_t i = 0; i < a.Count(); ++i)
    if (!a.At(i).SameCall(b.At(i))) return false;
  return true;
}

}  // namespace engine::detail
