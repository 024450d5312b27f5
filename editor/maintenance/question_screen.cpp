/*
 * Writes the text and then a prompt on one row, and leaves the key to the caller's callback, so
 * each command decides which keys count; the echo ends the prompt's row.
 */
#include "editor/maintenance/question_screen.h"

#include <string>

namespace kv {

char AskOnCleanScreen(EditorState& state, std::span<const std::string_view> lines,
                      std::string_view question, const std::function<char()>& readKey) {
  TextScreen& screen = state.screen;
  screen.ClearScreen();
  screen.SetForeground(kLightGrey);
  for (std::string_view line : lines) screen.WriteLine(line);
  std::string prompt = state.sysopFirstName.Text();
  prompt += question;
  screen.Write(prompt);
  const char answer = readKey();
  screen.WriteLine(std::string(1, answer));
  return answer;
}

}  // namespace kv
