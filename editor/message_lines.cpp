// Message lines on rows where they cannot scroll.
#include "editor/message_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kv {

void WriteMessageLines(TextScreen& screen, std::span<const std::string> lines) {
  std::vector<std::string_view> rows;
  for (const std::string& line : lines) {
    std::string_view rest = line;
    do {
      rows.push_back(rest.substr(0, kScreenColumns));
      rest.remove_prefix(std::min<std::size_t>(rest.size(), kScreenColumns));
    } while (!rest.empty());
  }
  if (rows.empty()) return;
  const int needed = std::min(static_cast<int>(rows.size()), kScreenRows);
  int top = screen.CursorRow() + 1;
  if (top + needed - 1 > kScreenRows) top = kScreenRows - needed + 1;
  screen.ResetWindow();
  for (int i = 0; i < needed; ++i) {
    const int row = top + i;
    screen.GotoXY(1, row);
    screen.ClearToEndOfLine();
    const std::string_view text = rows[static_cast<std::size_t>(i)];
    for (std::size_t column = 0; column < text.size(); ++column) {
      screen.Put(static_cast<int>(column) + 1, row,
                 {static_cast<std::uint8_t>(text[column]), screen.Attribute()});
    }
  }
  const std::string_view last = rows[static_cast<std::size_t>(needed - 1)];
  screen.GotoXY(std::min(static_cast<int>(last.size()) + 1, kScreenColumns), top + needed - 1);
}

}  // namespace kv
