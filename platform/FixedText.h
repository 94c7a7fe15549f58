#pragma once
// A short text built from parts in fixed storage, so that building it allocates
// nothing; what does not fit is cut off.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

template <size_t Capacity>
class TFixedText {
 public:
  TFixedText& operator<<(std::string_view part) {
    const size_t n = std::min(part.size(), Capacity - length_);
    std::copy_n(part.data(), n, text_.data() + length_);
    length_ += n;
    return *this;
  }
  std::string_view View() const { return {text_.data(), length_}; }
  void Clear() { length_ = 0; }

 private:
  std::array<char, Capacity> text_{};
  size_t length_ = 0;
};
