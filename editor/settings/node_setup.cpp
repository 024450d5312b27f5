// NodeSetup: the door settings of one node in node.cfg (GameDirPrefix +
// "node.cfg", see common/node_file.h).
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_file_names.h"
#include "common/node_file.h"
#include "editor/commands.h"
#include "editor/console/table_keys.h"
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
      screen.WriteLine(FileFailureLine("Cannot open", path, status));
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

std::string DropFileText(std::uint8_t kind) {
  return kind < kDropFileKinds.size() ? std::string(kDropFileKinds[kind]) : std::string();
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

std::string DigitText(std::uint8_t value) { return std::to_string(value); }

std::uint8_t NextDropFileKind(std::uint8_t kind) {
  return kind >= kDropFileKinds.size() - 1 ? 0 : static_cast<std::uint8_t>(kind + 1);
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

enum class NodeFieldKind : std::uint8_t {
  Stepped,        // a code stepped on; its text rewritten, the line cleared after it
  SteppedPadded,  // the same, its texts of one width and written over each other
  Digit,          // one digit typed, kept only up to `maximum`
  Text,           // a text typed in `width` characters
  Hex,            // a hexadecimal text (HexFieldText) typed in `width` characters
};

// One field of the "NODE" screen: the key that edits it, where its value
// stands, and the accessors of its kind (the others stay null).
struct NodeField {
  char key;
  int column, row;
  NodeFieldKind kind;
  int width = 0;
  std::uint8_t maximum = 0;
  std::uint8_t (NodeRecord::*code)() const = nullptr;
  void (NodeRecord::*setCode)(std::uint8_t) = nullptr;
  std::string (*codeText)(std::uint8_t) = nullptr;
  std::uint8_t (*next)(std::uint8_t) = nullptr;
  std::string (NodeRecord::*text)() const = nullptr;
  void (NodeRecord::*setText)(std::string_view) = nullptr;
};

using NR = NodeRecord;
using enum NodeFieldKind;

constexpr std::array<NodeField, 7> kNodeFields = {{
    {.key = 'A',
     .column = 23,
     .row = 4,
     .kind = Stepped,
     .code = &NR::DropFileKind,
     .setCode = &NR::SetDropFileKind,
     .codeText = DropFileText,
     .next = NextDropFileKind},
    {.key = 'B',
     .column = 36,
     .row = 5,
     .kind = Text,
     .width = 44,
     .text = &NR::DropFilePath,
     .setText = &NR::SetDropFilePath},
    {.key = 'C',
     .column = 16,
     .row = 6,
     .kind = Stepped,
     .code = &NR::CommPort,
     .setCode = &NR::SetCommPort,
     .codeText = PortText,
     .next = NextPort},
    {.key = 'D',
     .column = 28,
     .row = 7,
     .kind = Digit,
     .width = 1,
     .maximum = 7,
     .code = &NR::NodeSettingD,
     .setCode = &NR::SetNodeSettingD,
     .codeText = DigitText},
    {.key = 'E',
     .column = 25,
     .row = 14,
     .kind = SteppedPadded,
     .code = &NR::CommKind,
     .setCode = &NR::SetCommKind,
     .codeText = CommKindText,
     .next = NextCommKind},
    {.key = 'F',
     .column = 20,
     .row = 21,
     .kind = Hex,
     .width = 10,
     .text = &NR::NodeHexF,
     .setText = &NR::SetNodeHexF},
    {.key = 'G',
     .column = 34,
     .row = 22,
     .kind = Hex,
     .width = 10,
     .text = &NR::NodeHexG,
     .setText = &NR::SetNodeHexG},
}};

constexpr auto kNodeKeys = KeysOf(kNodeFields, "Q");

// Where the cursor waits for a key.
constexpr int kKeyColumn = 31, kKeyRow = 25;

std::string ValueText(const NodeField& field, const NodeRecord& record) {
  if (field.codeText != nullptr) return field.codeText((record.*field.code)());
  return (record.*field.text)();
}

void DrawNode(EditorState& state, std::uint32_t node, const NodeRecord& record) {
  TextScreen& screen = state.screen;
  LoadScreen(state, "NODE");
  DrawScreen(state);
  screen.SetForeground(kWhite);
  WriteAt(screen, 45, 2, std::to_string(node));
  for (const NodeField& field : kNodeFields) {
    WriteAt(screen, field.column, field.row, ValueText(field, record));
  }
}

void EditField(EditorState& state, const NodeField& field, NodeRecord& record) {
  TextScreen& screen = state.screen;
  switch (field.kind) {
    case Stepped:
      (record.*field.setCode)(field.next((record.*field.code)()));
      ClearAndWrite(screen, field.column, field.row, ValueText(field, record));
      break;
    case SteppedPadded:
      (record.*field.setCode)(field.next((record.*field.code)()));
      WriteAt(screen, field.column, field.row, ValueText(field, record));
      break;
    case Digit: {
      WriteAt(screen, field.column, field.row, " \b");
      std::optional<std::int32_t> value = ParseNumber(LineInput(state, field.width, ""));
      if (value && *value >= 0 && *value <= field.maximum) {
        (record.*field.setCode)(static_cast<std::uint8_t>(*value));
      }
      WriteAt(screen, field.column, field.row, ValueText(field, record));
      break;
    }
    case Text:
      screen.GotoXY(field.column, field.row);
      screen.ClearToEndOfLine();
      (record.*field.setText)(LineInput(state, field.width, (record.*field.text)()));
      ClearAndWrite(screen, field.column, field.row, ValueText(field, record));
      break;
    case Hex: {
      screen.GotoXY(field.column, field.row);
      screen.ClearToEndOfLine();
      const std::string old = (record.*field.text)();
      (record.*field.setText)(HexFieldText(LineInput(state, field.width, old), old));
      ClearAndWrite(screen, field.column, field.row, ValueText(field, record));
      break;
    }
  }
}

}  // namespace

void NodeSetup(EditorState& state) {
  const std::string path = state.Path(kNodeSettingsFile);
  std::optional<std::uint32_t> node = ChooseNode(state, path);
  if (!node) return;
  Expected<NodeRecord> read = ReadNode(path, *node - 1);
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
    screen.GotoXY(kKeyColumn, kKeyRow);
    const char key = MenuKey(state, kNodeKeys.Text());
    if (key == 'Q') break;
    changed = true;
    screen.SetForeground(kWhite);
    EditField(state, *std::ranges::find(kNodeFields, key, &NodeField::key), record);
  }
  if (!changed) return;
  if (Status status = WriteNode(path, *node - 1, record); status != Status::Ok) {
    ReportFailedWrite(state, kNodeSettingsFile, status);
  }
}

}  // namespace kv
