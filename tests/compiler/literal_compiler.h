// The script compiler's look-aheads and main loop written the literal way,
// as the yardstick for the fast ones: every look-ahead opens the look-ahead
// copy on disk and reads it from its first line, and the source is read
// line by line as a text file. Slow by design; tests only.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/check_line.h"
#include "compiler/compiled_script.h"
#include "compiler/look_ahead.h"
#include "compiler/script_text.h"

namespace kv::test {

// A text file read line by line: a line ends at CR (an LF right after it is
// skipped) or at a lone LF, the byte 26 ends the file, a line keeps at most
// 255 characters and the rest of it is skipped. Reading past the end yields
// empty lines.
class TextFileReader {
 public:
  explicit TextFileReader(std::string bytes) : bytes_(std::move(bytes)) {}
  static TextFileReader Open(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return TextFileReader(bytes.str());
  }

  bool Eof() const { return at_ >= bytes_.size() || bytes_[at_] == '\x1a'; }

  std::string ReadLine() {
    std::string line;
    while (!Eof() && bytes_[at_] != '\r' && bytes_[at_] != '\n') {
      if (line.size() < 255) line += bytes_[at_];
      ++at_;
    }
    if (at_ < bytes_.size() && bytes_[at_] == '\r') {
      ++at_;
      if (at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
    } else if (at_ < bytes_.size() && bytes_[at_] == '\n') {
      ++at_;
    }
    return line;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// Answers each question by opening the copy and reading it from line 1.
class RereadingLookAhead final : public LookAhead {
 public:
  explicit RereadingLookAhead(std::string copyHostPath) : path_(std::move(copyHostPath)) {}

  // Read lines 1 to n+1, keep the last; while it lacks ENDIF and lines
  // remain, read on.
  bool EndifLookAhead(std::int32_t lineNumber) const override {
    TextFileReader copy = TextFileReader::Open(path_);
    std::string kept;
    for (std::int64_t line = 1; line <= std::int64_t{lineNumber} + 1; ++line)
      kept = copy.ReadLine();
    while (UpperCased(kept).find("ENDIF") == std::string::npos && !copy.Eof()) {
      kept = copy.ReadLine();
    }
    return UpperCased(kept).find("ENDIF") != std::string::npos;
  }

  // Read line 1; while it lacks the key and lines remain, read on.
  bool LabelLookAhead(std::string_view name) const override {
    std::string key = ":" + UpperCased(name);
    TextFileReader copy = TextFileReader::Open(path_);
    std::string line = copy.ReadLine();
    while (UpperCased(line).find(key) == std::string::npos && !copy.Eof()) line = copy.ReadLine();
    return UpperCased(line).find(key) != std::string::npos;
  }

 private:
  std::string path_;
};

// What a run of the compiler must leave: the look-ahead copy, the compiled
// records or the number of the first rejected line, and what the progress
// row shows last.
struct LiteralCompile {
  std::string copy;
  std::vector<std::uint8_t> compiled;
  std::optional<std::int32_t> rejectedLine;
  std::string lastProgress;  // "" when the source has no lines
};

// Compiles source bytes the literal way: copies every line into the
// look-ahead copy at copyHostPath, then reads the source again from its
// first line and checks line by line.
inline LiteralCompile CompileLiterally(const std::string& source, const std::string& copyHostPath) {
  LiteralCompile result;
  for (TextFileReader reader(source); !reader.Eof();) result.copy += reader.ReadLine() + "\r\n";
  std::ofstream(copyHostPath, std::ios::binary) << result.copy;

  RereadingLookAhead lookAhead(copyHostPath);
  TextFileReader reader(source);
  std::int32_t lineNumber = 0;
  while (!reader.Eof()) {
    std::string line = reader.ReadLine();
    ++lineNumber;
    result.lastProgress = std::to_string(lineNumber);
    std::string_view stripped = StripSpaces(line);
    if (stripped.empty() || stripped.front() == ';') continue;
    if (!CheckLine(stripped, lineNumber, lookAhead)) {
      result.rejectedLine = lineNumber;
      result.compiled.clear();
      break;
    }
    ScriptRecord record = MakeScriptRecord(stripped);
    result.compiled.insert(result.compiled.end(), record.begin(), record.end());
    result.lastProgress = "DONE";
  }
  return result;
}

}  // namespace kv::test
