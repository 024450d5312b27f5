// InterBbsSetup: the inter-BBS options, on a screen the command writes
// itself: the two directories, the league and node identifiers and the
// mailer type in interbbs.cfg (a bare name, in the game directory), and
// the inter-BBS switch in karnveld.cfg. Both files are written on leaving.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "common/interbbs_settings.h"
#include "common/upper_case.h"
#include "editor/commands.h"
#include "editor/file_failure.h"
#include "editor/settings_store.h"

namespace kv {
namespace {

constexpr std::string_view kInterBbsFile = "interbbs.cfg";

// One row of the screen: an explanation line, or a menu entry followed by
// a value in white.
struct Row {
  char key;  // 0 for an explanation
  std::string_view text;
};

constexpr std::array<Row, 17> kExplainedRows = {{
    {'1', ") Inbound  Dir : "},
    {0, "     {The path to where your inbound packets can be found}"},
    {'2', ") Outbound Dir : "},
    {0, "     {The path where your Outbound Netmail}"},
    {0, "     {messages will be created.  \"*.msg\"}"},
    {'3', ") League ID    : "},
    {0, "     {2 Character unique league ID. Should be the same as the other BBS}"},
    {0, "     {in your league}"},
    {'4', ") Node   ID    : "},
    {0, "     {Your 2 Character unigue node ID. Must match your Node number in}"},
    {0, "     {the Nodelist}"},
    {'5', ") Inter BBS ON/OFF : "},
    {0, "     {Disable/Enable Inter-BBS Features}"},
    {'6', ") Mailer Type : "},
    {0, "     {If set to Front Door all Karnveld Packets will be attached to a FIDO}"},
    {0, "     {style *.msg in the outbound directory. If set to None the just the}"},
    {0, "     {Karnveld Packet will be created!}"},
}};

std::string ValueOf(char key, const InterBbsSettings& settings, bool enabled) {
  switch (key) {
    case '1':
      return settings.InboundDir();
    case '2':
      return settings.OutboundDir();
    case '3':
      return settings.LeagueId();
    case '4':
      return settings.NodeId();
    case '5':
      return enabled ? "ON " : "OFF";
    default:
      return settings.MailerType() == kMailerNone ? "None" : "Front DooR";
  }
}

// Where a refused entry is reported, below the screen's last line.
constexpr int kNoticeRow = 21;

void DrawOptions(TextScreen& screen, const InterBbsSettings& settings, bool enabled,
                 std::string_view notice) {
  screen.ClearScreen();
  screen.SetForeground(kRed);
  screen.WriteLine("Inter-BBS Options");
  for (const Row& row : kExplainedRows) {
    if (row.key == 0) {
      screen.SetForeground(kLightGrey);
      screen.WriteLine(row.text);
      continue;
    }
    WriteMenuEntry(screen, row.key, row.text);
    screen.SetForeground(kWhite);
    screen.WriteLine(ValueOf(row.key, settings, enabled));
  }
  WriteMenuEntry(screen, 'Q', ")uit");
  if (notice.empty()) return;
  // The cursor goes back behind (Q)uit, where the key is awaited.
  const int column = screen.WhereX(), row = screen.WhereY();
  screen.SetForeground(kLightRed);
  WriteAt(screen, 1, kNoticeRow, notice);
  screen.GotoXY(column, row);
}

std::string ReadDirectory(EditorState& state, int row, const std::string& current) {
  state.screen.GotoXY(20, row);
  state.screen.ClearToEndOfLine();
  state.screen.SetForeground(kWhite);
  PString<79> directory(LineInput(state, 50, current));
  std::string text = directory.Text();
  if (!text.empty() && text.back() != '\\') text.push_back('\\');
  return UpperCase(text);
}

// A league or node identifier: two characters, upper-cased. Enter alone
// keeps the current one; any other length is refused and answers nothing,
// so that the BBS keeps its place in the league.
std::optional<std::string> ReadIdentifier(EditorState& state, int row, const std::string& current) {
  state.screen.GotoXY(20, row);
  state.screen.ClearToEndOfLine();
  state.screen.SetForeground(kWhite);
  std::string id = UpperCase(LineInput(state, 2, current));
  if (id == current || id.size() == 2) return id;
  return std::nullopt;
}

std::string RefusedIdentifier(std::string_view what, const std::string& kept) {
  return std::string(what) + " not changed: it must be 2 characters" +
         (kept.empty() ? std::string(".") : ", it stays " + kept + ".");
}

}  // namespace

void InterBbsSetup(EditorState& state) {
  ReloadSettings(state);
  bool enabled = state.settings.InterBbsEnabled();
  // Settings that can be neither read nor created are told, and not edited:
  // a save would replace what could not be read.
  Result<InterBbsSettings> loaded = LoadOrCreateInterBbsSettings(kInterBbsFile);
  if (!loaded) {
    ReportFailedRead(state, kInterBbsFile, loaded.status());
    return;
  }
  InterBbsSettings settings = std::move(loaded).value();
  std::string notice;
  for (;;) {
    DrawOptions(state.screen, settings, enabled, notice);
    notice.clear();
    char key = MenuKey(state, "123456Q");
    if (key == 'Q') break;
    switch (key) {
      case '1':
        settings.SetInboundDir(ReadDirectory(state, 2, settings.InboundDir()));
        break;
      case '2':
        settings.SetOutboundDir(ReadDirectory(state, 4, settings.OutboundDir()));
        break;
      case '3':
        if (std::optional<std::string> id = ReadIdentifier(state, 7, settings.LeagueId())) {
          settings.SetLeagueId(*id);
        } else {
          notice = RefusedIdentifier("League ID", settings.LeagueId());
        }
        break;
      case '4':
        if (std::optional<std::string> id = ReadIdentifier(state, 10, settings.NodeId())) {
          settings.SetNodeId(*id);
        } else {
          notice = RefusedIdentifier("Node ID", settings.NodeId());
        }
        break;
      case '5':
        enabled = !enabled;
        break;
      default:
        settings.SetMailerType(settings.MailerType() == kMailerNone ? kMailerFrontDoor
                                                                    : kMailerNone);
        break;
    }
  }
  if (Status status = SaveInterBbsSettings(kInterBbsFile, settings); status != Status::Ok) {
    ReportFailedWrite(state, kInterBbsFile, status);
  }
  state.settings.SetInterBbsEnabled(enabled);
  RewriteSettings(state);
}

}  // namespace kv
