#pragma once
// The platform's array: a fixed-length list of elements held by reference. Every copy of an Array
// names the same elements, and two arrays are equal only when they are one. Argument tables hold
// paths (points, transforms) this way, so a cloned table shares its path with the original and a
// tween told apart from another by its path is told apart by identity, as on the platform.

#include "engine/core/Exceptions.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

template <typename T>
class Array {
 public:
  // An array of no elements (not null: the platform's `new T[0]`).
  Array() : items_(std::make_shared<std::vector<T>>()) {}
  explicit Array(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}
  Array(std::initializer_list<T> items) : Array(std::vector<T>(items)) {}

  int Length() const { return static_cast<int>(items_->size()); }
  // Checked: an index outside the array throws IndexOutOfRangeException. The elements belong to
  // every copy, so a const Array still hands them out for writing.
  T& operator[](int index) const {
    if (index < 0 || index >= Length()) throw IndexOutOfRangeException();
    return (*items_)[static_cast<size_t>(index)];
  }
  const std::vector<T>& items() const { return *items_; }
  auto begin() const { return items_->begin(); }
  auto end() const { return items_->end(); }

  friend bool operator==(const Array& a, const Array& b) { return a.items_ == b.items_; }

 private:
  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace engine
