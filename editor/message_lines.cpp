// Message lines on rows where they cannot scroll.
#include "editor/message_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kv {
namespace {

constexpr auto kWidth = static_cast<std::size_t>(kScreenColumns);

}  // namespace

void WriteMessageLines(TextScreen& screen, std::span<const std::string> lines) {
  std::vector<std::string_view> rows;
  for (const std::string& line : lines) {
    std::string_view rest = line;
    // The search covers one character more than a row holds, so a word that ends exactly in the
    // last column stays whole when a blank follows it.
    while (rest.size() > kWidth) {
      // At the last blank that fits, so that words stay whole where they can.
      const std::size_t blank = rest.substr(0, kWidth + 1).rfind(' ');
      // A blank at index 0 does not count, as a cut there would give an empty row.
      const bool atBlank = blank != std::string_view::npos && blank > 0;
      const std::size_t cut = atBlank ? blank : kWidth;
      rows.push_back(rest.substr(0, cut));
      rest.remove_prefix(atBlank ? cut + 1 : cut);
    }
    rows.push_back(rest);
  }
  if (rows.empty()) return;
  const int needed = std::min(static_cast<int>(rows.size()), kScreenRows);
  int top = screen.CursorRow() + 1;
  // With 25 rows, the cursor on row 24 and three rows needed, top would be 25 and the last row 27,
  // so top becomes 23.
  if (top + needed - 1 > kScreenRows) top = kScreenRows - needed + 1;
  screen.ResetWindow();
  for (int i = 0; i < needed; ++i) {
    const int row = top + i;
    screen.GotoXY(1, row);
    screen.ClearToEndOfLine();
    const std::string_view text = rows[static_cast<std::size_t>(i)];
    for (std::size_t column = 0; column < text.size(); ++column) {
      // Cells are put in place one by one, since writing through the cursor into the last column
      // of the bottom row could scroll the screen.
      screen.Put(static_cast<int>(column) + 1, row,
                 {static_cast<std::uint8_t>(text[column]), screen.Attribute()});
    }
  }
  const std::string_view last = rows[static_cast<std::size_t>(needed - 1)];
  screen.GotoXY(std::min(static_cast<int>(last.size()) + 1, kScreenColumns), top + needed - 1);
}

}  // namespace kv
