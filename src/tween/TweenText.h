#pragma once
// A text handed to the control operations of the tween engine (a kind text or a tween's name).
// A caller's text may be missing, a null `const char*`, which the operations refuse with a
// warning line: a std::string_view made from it would read through the null pointer.

#include <string>
#include <string_view>

namespace tween {

class TweenText {
 public:
  TweenText(const char* text) : text_(text != nullptr ? text : std::string_view()), null_(text == nullptr) {}
  TweenText(std::string_view text) : text_(text) {}
  TweenText(const std::string& text) : text_(text) {}

  bool IsNull() const { return null_; }
  std::string_view view() const { return text_; }

 private:
  std::string_view text_;
  bool null_ = false;
};

}  // namespace tween
