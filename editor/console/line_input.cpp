// Reading one line at the cursor, with echo and the editing keys a sysop
// expects: Backspace and Delete, Left, Right, Home and End. The text is
// shown from the column the line began in; a change inside the line
// rewrites the line from the change on.
#include <string>

#include "common/upper_case.h"
#include "editor/console/console.h"

namespace kv {
namespace {

// Every code page 437 character but the control codes and 127, which the
// keyboard sends for keys of their own.
bool IsTypedCharacter(int code) {
  return (code >= 32 && code <= 126) || (code >= 128 && code <= 255);
}

class LineEdit {
 public:
  LineEdit(TextScreen& screen, int maxLength)
      : screen_(screen), column_(screen.WhereX()), row_(screen.WhereY()), maxLength_(maxLength) {}

  const std::string& Text() const { return text_; }

  void Insert(char c) {
    if (static_cast<int>(text_.size()) >= maxLength_) return;
    text_.insert(at_, 1, c);
    ++at_;
    if (at_ == text_.size()) {
      screen_.Write(c);  // at the end: an echo, as on a plain terminal
    } else {
      ShowFrom(at_ - 1, 0);
    }
  }
  void EraseBefore() {
    if (at_ == 0) return;
    --at_;
    text_.erase(at_, 1);
    if (at_ == text_.size()) {
      screen_.Write("\b \b");
    } else {
      ShowFrom(at_, 1);
    }
  }
  void EraseAt() {
    if (at_ == text_.size()) return;
    text_.erase(at_, 1);
    ShowFrom(at_, 1);
  }
  void MoveTo(std::size_t at) {
    at_ = std::min(at, text_.size());
    PlaceCursor();
  }
  void Left() {
    if (at_ > 0) MoveTo(at_ - 1);
  }
  void Right() { MoveTo(at_ + 1); }
  void End() { MoveTo(text_.size()); }

 private:
  // Rewrites the text from `from` on, blanks `blanks` cells behind it, and
  // puts the cursor back at its place in the line.
  void ShowFrom(std::size_t from, std::size_t blanks) {
    screen_.GotoXY(column_ + static_cast<int>(from), row_);
    screen_.Write(text_.substr(from) + std::string(blanks, ' '));
    PlaceCursor();
  }
  void PlaceCursor() { screen_.GotoXY(column_ + static_cast<int>(at_), row_); }

  TextScreen& screen_;
  const int column_, row_;
  const int maxLength_;
  std::string text_;
  std::size_t at_ = 0;  // the cursor's place in the text
};

}  // namespace

std::string LineInput(Console& console, int maxLength, std::string_view defaultText) {
  LineEdit line(console.screen, maxLength);
  for (;;) {
    KeyPress press = ReadKeyPress(console);
    if (press.extended) {
      switch (press.code) {
        case scan::Left:
          line.Left();
          break;
        case scan::Right:
          line.Right();
          break;
        case scan::Home:
          line.MoveTo(0);
          break;
        case scan::End:
          line.End();
          break;
        case scan::Delete:
          line.EraseAt();
          break;
        default:
          break;
      }
      continue;
    }
    int code = press.code;
    if (console.upperCaseInput) code = UpperCase(static_cast<char>(code)) & 0xFF;
    if (code == key::Enter) break;
    if (IsTypedCharacter(code)) {
      line.Insert(static_cast<char>(code));
    } else if (code == key::Backspace) {
      line.EraseBefore();
    }
  }
  return line.Text().empty() ? std::string(defaultText) : line.Text();
}

}  // namespace kv
