// The compiled script file (.SCR) that the game runs: one 256-byte record
// per stored line, in source order, with no header and no trailer. A record
// is a length byte (1 to 255) and the line's bytes exactly as read; the
// bytes after the text are zeros.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_ops.h"

namespace kv {

constexpr std::size_t kScriptRecordSize = 256;
using ScriptRecord = std::array<std::uint8_t, kScriptRecordSize>;

// The record of one line; a text longer than 255 bytes keeps its first 255.
ScriptRecord MakeScriptRecord(std::string_view text);

// The compiled file's name for a source name as typed, beside the source:
// the directory part kept as typed, the file name cut at its first "." and
// ".SCR" added. CAVE.TXT, CAVE.A.B and CAVE give CAVE.SCR, ..\CAVE.TXT gives
// ..\CAVE.SCR, /home/john.doe/cave.txt gives /home/john.doe/cave.SCR.
std::string CompiledScriptName(std::string_view sourceName);

// Writes a compiled script. The records go to a new file that replaces the
// old one only at Commit, so a reader (the game on another node) never finds
// a half-written script; destroying an uncommitted writer leaves no new file.
class CompiledScriptWriter {
 public:
  static Expected<CompiledScriptWriter> Begin(std::string_view dosPath);

  [[nodiscard]] Status Append(std::string_view text);
  [[nodiscard]] Status Commit();

 private:
  explicit CompiledScriptWriter(SafeFileWriter file) : file_(std::move(file)) {}
  Status WritePending();

  SafeFileWriter file_;
  std::vector<std::uint8_t> pending_;
};

}  // namespace kv
