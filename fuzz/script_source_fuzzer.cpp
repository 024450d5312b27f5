// A whole script source of any content, compiled as `lorecomp` does: the
// lines as read hold no line end and at most 255 characters, the
// look-ahead copy holds them line for line, and the run ends in one of its
// exit codes with a compiled script exactly when it compiled.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compiler/compiled_script.h"
#include "compiler/script_compiler.h"
#include "compiler/script_source.h"
#include "fuzz/fuzz_support.h"
#include "platform/plain_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> source(data, size);
  std::vector<std::string> lines = kv::SplitSourceLines(source);
  std::size_t bytesInLines = 0;
  for (const std::string& line : lines) {
    KV_FUZZ_CHECK(line.size() <= kv::kMaxScriptLineLength);
    KV_FUZZ_CHECK(line.find_first_of("\r\n\x1a") == std::string::npos);
    bytesInLines += line.size();
  }
  KV_FUZZ_CHECK(bytesInLines <= size);

  kv::fuzz::ClearScratch();
  kv::fuzz::WriteScratchFile("CAVE.TXT", source);
  std::string shown;
  int exitCode;
  {
    kv::PlainConsole console(
        [&](std::string_view bytes) {
          shown += bytes;
          return kv::Status::Ok;
        },
        kv::ConsoleMode::Transcript);
    std::vector<std::string> arguments = {"CAVE.TXT"};
    exitCode = kv::RunScriptCompiler(arguments, console);
  }
  std::string copy = kv::LookAheadCopy(lines);
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("TEMP.$$$") ==
                std::vector<std::uint8_t>(copy.begin(), copy.end()));
  std::vector<std::uint8_t> compiled = kv::fuzz::ReadScratchFile("CAVE.SCR");
  if (exitCode == kv::kCompiledOrNothingToDo) {
    KV_FUZZ_CHECK(kv::fuzz::ScratchFileExists("CAVE.SCR"));
    KV_FUZZ_CHECK(compiled.size() % kv::kScriptRecordSize == 0);
    KV_FUZZ_CHECK(compiled.size() / kv::kScriptRecordSize <= lines.size());
  } else {
    KV_FUZZ_CHECK(exitCode == kv::kLineRejected);
    KV_FUZZ_CHECK(!kv::fuzz::ScratchFileExists("CAVE.SCR"));
    KV_FUZZ_CHECK(shown.find("Invalid Command on Line Number ") != std::string::npos);
  }
  return 0;
}
