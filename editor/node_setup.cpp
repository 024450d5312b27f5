// NodeSetup: the door settings of one node in node.cfg (GameDirPrefix +
// "node.cfg"), created with 256 default records when it is missing. A file
// too short for the node asked for starts that node from the default
// record, and saving it fills the records in between with defaults.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/game_file_names.h"
#include "common/node_record.h"
#include "editor/commands.h"
#include "editor/file_failure.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "platform/line_reader.h"

namespace kv {
namespace {

constexpr int kNodeNumberLength = 60;
// Node n uses record n - 1; the file's last record belongs to no node.
constexpr int kLastNode = kNodeFileRecords - 1;

Status CreateNodeFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const NodeRecord record = DefaultNodeRecord();
  for (int i = 0; i < kNodeFileRecords; ++i) {
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return WriteWholeFile(path, bytes);
}

// Record n of the file, or the default record when the file is too short.
Result<NodeRecord> ReadNode(const std::string& path, std::uint32_t index) {
  auto file = RecordFile::Open(path, OpenMode::Read, NodeRecord::kSize);
  if (!file) return file.status();
  NodeRecord record;
  Status status = file->Read(index, record.Bytes());
  if (status == Status::EndOfFile) return DefaultNodeRecord();
  if (status != Status::Ok) return status;
  return record;
}

Status WriteNode(const std::string& path, std::uint32_t index, const NodeRecord& record) {
  auto file = RecordFile::Open(path, OpenMode::ReadWrite, NodeRecord::kSize);
  if (!file) return file.status();
  auto count = file->Count();
  if (!count) return count.status();
  const NodeRecord filler = DefaultNodeRecord();
  for (std::uint32_t n = *count; n < index; ++n) {
    if (Status status = file->Write(n, filler.Bytes()); status != Status::Ok) return status;
  }
  if (Status status = file->Write(index, record.Bytes()); status != Status::Ok) return status;
  return file->Close();
}

// Asks for a node until one of node.cfg's nodes is given; any other text
// is refused with a line that says which nodes there are. Answers nothing
// when the sysop leaves with Escape or Enter alone, and when node.cfg can
// be neither read nor created (after saying so).
std::optional<std::uint32_t> ChooseNode(EditorState& state, const std::string& path) {
  TextScreen& screen = state.screen;
  std::string refusal;
  for (;;) {
    screen.ClearScreen();
    Status status = RecordFile::Open(path, OpenMode::Read, NodeRecord::kSize).status();
    if (status == Status::FileNotFound) status = CreateNodeFile(path);
    if (status != Status::Ok) {
      screen.WriteLine("Cannot open " + DisplayPath(path) + ": " + std::string(StatusText(status)));
      screen.Write("Press a Key > ");
      WaitForKey(state);
      return std::nullopt;
    }
    if (!refusal.empty()) screen.WriteLine(refusal);
    screen.Write("Edit Which Node ? > ");
    std::optional<std::string> typed = ReadLineUnlessEscape(screen, state.keys, kNodeNumberLength);
    if (!typed || typed->empty()) return std::nullopt;
    std::optional<std::int32_t> node = ParseNumber(*typed);
    if (node && *node >= 1 && *node <= kLastNode) return static_cast<std::uint32_t>(*node);
    refusal = "There is no node " + *typed + ": the nodes are 1 to " + std::to_string(kLastNode) +
              ".\r\nEscape or Enter alone goes back to the menu.";
  }
}

void ClearAndWrite(TextScreen& screen, int column, int row, std::string_view text) {
  screen.GotoXY(column, row);
  screen.ClearToEndOfLine();
  screen.Write(text);
}

std::string_view DropFileText(std::uint8_t kind) {
  return kind < kDropFileKinds.size() ? kDropFileKinds[kind] : "";
}

std::string PortText(std::uint8_t port) {
  return port == kPortFromDropFile ? "Read From Dropfile" : std::to_string(port);
}

std::string CommKindText(std::uint8_t kind) {
  if (kind >= kCommKinds.size()) return "";
  std::string text(kCommKinds[kind]);
  text.resize(kCommKinds[0].size(), ' ');
  return text;
}

void DrawNode(EditorState& state, std::uint32_t node, const NodeRecord& record) {
  TextScreen& screen = state.screen;
  LoadScreen(state, "NODE");
  DrawScreen(state);
  screen.SetForeground(kWhite);
  WriteAt(screen, 45, 2, std::to_string(node));
  WriteAt(screen, 23, 4, DropFileText(record.DropFileKind()));
  WriteAt(screen, 36, 5, record.DropFilePath());
  WriteAt(screen, 16, 6, PortText(record.CommPort()));
  WriteAt(screen, 28, 7, std::to_string(record.NodeSettingD()));
  WriteAt(screen, 25, 14, CommKindText(record.CommKind()));
  WriteAt(screen, 20, 21, record.NodeHexF());
  WriteAt(screen, 34, 22, record.NodeHexG());
}

std::uint8_t NextPort(std::uint8_t port) {
  if (port == 16) return kPortFromDropFile;
  if (port == kPortFromDropFile) return 1;
  return static_cast<std::uint8_t>(port + 1);
}

// Standard, then Boca, then DigiBoard.
std::uint8_t NextCommKind(std::uint8_t kind) {
  constexpr std::array<std::uint8_t, 3> kNext = {2, 0, 1};
  return kind < kNext.size() ? kNext[kind] : 0;
}

// A hexadecimal text as F and G keep it: "$" and a number of 0 or more is
// taken as typed, 0 or no number at all becomes "0", and a plain decimal
// number leaves the old text.
std::string HexFieldText(std::string_view typed, const std::string& old) {
  std::optional<std::int32_t> value = ParseNumber(typed);
  if (!value || *value == 0) return "0";
  if (*value > 0 && typed.front() == '$') return std::string(typed);
  return old;
}

void EditHex(EditorState& state, int column, int row, std::string (NodeRecord::*get)() const,
             void (NodeRecord::*set)(std::string_view), NodeRecord& record) {
  TextScreen& screen = state.screen;
  screen.GotoXY(column, row);
  screen.ClearToEndOfLine();
  std::string old = (record.*get)();
  (record.*set)(HexFieldText(LineInput(state, 10, old), old));
  ClearAndWrite(screen, column, row, (record.*get)());
}

}  // namespace

void NodeSetup(EditorState& state) {
  const std::string path = state.Path(kNodeSettingsFile);
  std::optional<std::uint32_t> node = ChooseNode(state, path);
  if (!node) return;
  Result<NodeRecord> read = ReadNode(path, *node - 1);
  if (!read) {
    state.screen.WriteLine(FileFailureLine("Cannot read", path, read.status()));
    state.screen.Write("Press a Key > ");
    WaitForKey(state);
    return;
  }
  NodeRecord record = *read;
  DrawNode(state, *node, record);
  TextScreen& screen = state.screen;
  bool changed = false;
  for (;;) {
    screen.GotoXY(31, 25);
    char key = MenuKey(state, "ABCDEFGQ");
    if (key == 'Q') break;
    changed = true;
    screen.SetForeground(kWhite);
    switch (key) {
      case 'A':
        record.SetDropFileKind(
            record.DropFileKind() >= 4 ? 0 : static_cast<std::uint8_t>(record.DropFileKind() + 1));
        ClearAndWrite(screen, 23, 4, DropFileText(record.DropFileKind()));
        break;
      case 'B':
        screen.GotoXY(36, 5);
        screen.ClearToEndOfLine();
        record.SetDropFilePath(LineInput(state, 44, record.DropFilePath()));
        ClearAndWrite(screen, 36, 5, record.DropFilePath());
        break;
      case 'C':
        record.SetCommPort(NextPort(record.CommPort()));
        ClearAndWrite(screen, 16, 6, PortText(record.CommPort()));
        break;
      case 'D': {
        WriteAt(screen, 28, 7, " \b");
        std::optional<std::int32_t> value = ParseNumber(LineInput(state, 1, ""));
        if (value && *value >= 0 && *value <= 7)
          record.SetNodeSettingD(static_cast<std::uint8_t>(*value));
        WriteAt(screen, 28, 7, std::to_string(record.NodeSettingD()));
        break;
      }
      case 'E':
        record.SetCommKind(NextCommKind(record.CommKind()));
        WriteAt(screen, 25, 14, CommKindText(record.CommKind()));
        break;
      case 'F':
        EditHex(state, 20, 21, &NodeRecord::NodeHexF, &NodeRecord::SetNodeHexF, record);
        break;
      case 'G':
        EditHex(state, 34, 22, &NodeRecord::NodeHexG, &NodeRecord::SetNodeHexG, record);
        break;
      default:
        break;
    }
  }
  if (!changed) return;
  if (Status status = WriteNode(path, *node - 1, record); status != Status::Ok) {
    ReportFailedWrite(state, kNodeSettingsFile, status);
  }
}

}  // namespace kv
