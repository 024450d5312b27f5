// CheckLine on every line of any script: the compiler's one-pass look-ahead
// index must answer each line's check as reading the lines themselves does,
// and the label a line seeks does not depend on its outer spaces.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/check_line.h"
#include "compiler/script_index.h"
#include "compiler/script_source.h"
#include "compiler/script_text.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/in_memory_look_ahead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = kv::SplitSourceLines(std::span<const std::uint8_t>(data, size));
  kv::ScriptIndex index(lines);
  kv::fuzz::InMemoryLookAhead plain(lines);
  std::int32_t lineNumber = 0;
  for (const std::string& sourceLine : lines) {
    ++lineNumber;
    std::string_view line = kv::StripSpaces(sourceLine);
    KV_FUZZ_CHECK(kv::LabelSoughtBy(line) == kv::LabelSoughtBy(sourceLine));
    if (line.empty() || line.front() == ';') continue;
    KV_FUZZ_CHECK(kv::CheckLine(line, lineNumber, index) == kv::CheckLine(line, lineNumber, plain));
  }
  return 0;
}
