#pragma once
// The untyped pointer list of the class library: indexed from 0, appends at the end,
// and raises EListError on an index outside 0 .. Count() - 1.

#include <stdexcept>
#include <string>
#include <vector>

class EListError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class TList {
 public:
  // Appends and returns the new item's index.
  int Add(void* item) {
    items_.push_back(item);
    return static_cast<int>(items_.size()) - 1;
  }
  void* Get(int index) const {
    Check(index);
    return items_[static_cast<size_t>(index)];
  }
  void Put(int index, void* item) {
    Check(index);
    items_[static_cast<size_t>(index)] = item;
  }
  void Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
  }
  // Removes the first entry equal to item; returns its former index or -1.
  int Remove(void* item) {
    const int index = IndexOf(item);
    if (index >= 0) {
      Delete(index);
    }
    return index;
  }
  int IndexOf(void* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == item) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }

  // Typed access for callers that know what the list holds.
  template <typename T>
  T* At(int index) const {
    return static_cast<T*>(Get(index));
  }

 private:
  void Check(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) {
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
  }

  std::vector<void*> items_;
};
