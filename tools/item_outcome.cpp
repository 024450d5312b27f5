// Ending the console line of one item with its outcome.
#include "tools/item_outcome.h"

#include "tools/console_lines.h"
#include "tools/tool_texts.h"

namespace kv {

void EndItemLine(PlainConsole& console, const ItemOutcome& outcome) {
  ShowLine(console, outcome.done ? kDoneText : kFailedText);
  for (const std::string& message : outcome.messages) ShowLine(console, message);
}

}  // namespace kv
