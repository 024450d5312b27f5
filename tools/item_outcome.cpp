// Ending the console line of one item with its outcome.
#include "tools/item_outcome.h"

#include "tools/console_lines.h"
#include "tools/tool_texts.h"

namespace kv {

void EndItemLine(const ItemOutcome& outcome) {
  EndLine(outcome.done ? kDoneText : kFailedText);
  for (const std::string& message : outcome.messages) PrintLine(message);
}

}  // namespace kv
