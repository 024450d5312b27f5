#include "compiler/script_compiler.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler/check_line.h"
#include "compiler/compiled_script.h"
#include "compiler/script_index.h"
#include "compiler/script_source.h"
#include "compiler/script_text.h"
#include "platform/file_error.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "platform/toolkit_version.h"

namespace kv {
namespace {

// The banner shows the toolkit version; the date is the language's own.
constexpr std::string_view kBannerStart = "Karnveld Script Compiler vers ";
constexpr std::string_view kBannerDate = "   04/23/95";
constexpr std::string_view kProgressLabel = "Working On Line :";
constexpr int kProgressColumn = 19;

// The compiler's wording of a failed file: Error: Cannot write "PATH": disk full.
constexpr FailureWording kCompilerWording{"Error: Cannot ", VerbForm::Infinitive, true};

// The run goes on whatever the console answers; main reports a console that
// failed (Show).
void ShowProgress(PlainConsole& console, std::string_view text) {
  console.GotoXY(kProgressColumn, 1);
  console.ClearToEndOfLine();
  Show(console, text);
}

void ReportFileFailure(PlainConsole& console, Doing doing, std::string_view dosPath,
                       Status status) {
  ShowLine(console, FailureLine({doing, std::string(dosPath), status}, kCompilerWording));
}

// The error exit after a rejected line: the compiled script goes, whether
// it was being written or left from an earlier run.
int RejectLine(PlainConsole& console, const std::string& sourceName, std::int32_t lineNumber,
               const std::string& outputName) {
  ShowLine(console);
  ShowLine(console, "Error in " + sourceName);
  ShowLine(console, "Invalid Command on Line Number " + std::to_string(lineNumber));
  Status deleted = DeleteFile(outputName);
  if (deleted != Status::Ok && deleted != Status::FileNotFound) {
    ReportFileFailure(console, Doing::Deleting, outputName, deleted);
  }
  return kLineRejected;
}

}  // namespace

int RunScriptCompiler(std::span<const std::string> arguments, PlainConsole& console) {
  console.ClearScreen();
  if (arguments.size() != 1) {
    ShowLine(console, "Usage:  lorecomp <filename>");
    ShowLine(console, "Where:  Filename = ASCii file to be converted to *.SCR File");
    return kCompiledOrNothingToDo;
  }
  const std::string& sourceName = arguments[0];
  Expected<std::vector<std::uint8_t>> source = ReadWholeFile(sourceName);
  if (!source) {
    ShowLine(console, "Error: File \"" + sourceName + "\" Not Found");
    return kCompiledOrNothingToDo;
  }
  std::vector<std::string> lines = SplitSourceLines(*source);

  // A source whose own name ends in .SCR would be replaced by its compiled
  // script, and the sysop's text lost.
  std::string outputName = CompiledScriptName(sourceName);
  if (ResolvePath(outputName).host == ResolvePath(sourceName).host) {
    ShowLine(console,
             "Error: Cannot create \"" + DisplayPath(outputName) + "\": it is the source file");
    return kFileNotWritten;
  }
  Expected<CompiledScriptWriter> output = CompiledScriptWriter::Begin(outputName);
  if (!output) {
    ReportFileFailure(console, Doing::Creating, outputName, output.status());
    return kFileNotWritten;
  }
  if (Status copied = WriteLookAheadFile(lines); copied != Status::Ok) {
    ReportFileFailure(console, Doing::Writing, kLookAheadFileName, copied);
    return kFileNotWritten;
  }
  ScriptIndex index(lines);

  console.GotoXY(1, 1);
  Show(console, kProgressLabel);
  std::int32_t lineNumber = 0;
  for (const std::string& sourceLine : lines) {
    ++lineNumber;
    ShowProgress(console, std::to_string(lineNumber));
    std::string_view line = StripSpaces(sourceLine);
    if (line.empty() || line.front() == ';') continue;
    if (!CheckLine(line, lineNumber, index)) {
      return RejectLine(console, sourceName, lineNumber, outputName);
    }
    if (Status written = output->Append(line); written != Status::Ok) {
      ShowLine(console);
      ReportFileFailure(console, Doing::Writing, outputName, written);
      return kFileNotWritten;
    }
    ShowProgress(console, "DONE");
  }
  if (Status committed = output->Commit(); committed != Status::Ok) {
    ShowLine(console);
    ReportFileFailure(console, Doing::Writing, outputName, committed);
    return kFileNotWritten;
  }
  ShowLine(console);
  ShowLine(console,
           std::string(kBannerStart) + std::string(kToolkitVersion) + std::string(kBannerDate));
  return kCompiledOrNothingToDo;
}

}  // namespace kv
