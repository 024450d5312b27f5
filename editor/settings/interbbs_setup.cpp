// InterBbsSetup: the inter-BBS options, on a screen the command writes
// itself: the two directories, the league and node identifiers and the
// mailer type in interbbs.cfg (a bare name, in the game directory), and
// the inter-BBS switch in karnveld.cfg. Both files are written on leaving.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/game_file_names.h"
#include "common/interbbs_settings.h"
#include "common/upper_case.h"
#include "editor/commands.h"
#include "editor/console/table_keys.h"
#include "editor/file_failure.h"
#include "editor/settings/settings_store.h"

namespace kv {
namespace {

enum class OptionKind : std::uint8_t {
  Directory,   // a path, ended with a backslash and upper-cased
  Identifier,  // two characters, upper-cased; another length is refused
  Switch,      // the inter-BBS switch of karnveld.cfg, toggled
  Mailer,      // None or Front Door, toggled
};

// One option of the screen: its menu entry and the explanation lines below
// it, the row where its value is typed (from kValueColumn), and the
// accessors of a directory or identifier.
struct Option {
  char key;
  std::string_view label;
  std::array<std::string_view, 3> explanation;  // unused lines stay empty
  int row;
  OptionKind kind;
  std::string (InterBbsSettings::*text)() const = nullptr;
  void (InterBbsSettings::*setText)(std::string_view) = nullptr;
  std::string_view name = {};  // how a refused identifier is named
};

using IS = InterBbsSettings;
using enum OptionKind;

constexpr std::array<Option, 6> kOptions = {{
    {'1',
     ") Inbound  Dir : ",
     {"     {The path to where your inbound packets can be found}"},
     2,
     Directory,
     &IS::InboundDir,
     &IS::SetInboundDir},
    {'2',
     ") Outbound Dir : ",
     {"     {The path where your Outbound Netmail}", "     {messages will be created.  \"*.msg\"}"},
     4,
     Directory,
     &IS::OutboundDir,
     &IS::SetOutboundDir},
    {'3',
     ") League ID    : ",
     {"     {2 Character unique league ID. Should be the same as the other BBS}",
      "     {in your league}"},
     7,
     Identifier,
     &IS::LeagueId,
     &IS::SetLeagueId,
     "League ID"},
    {'4',
     ") Node   ID    : ",
     {"     {Your 2 Character unigue node ID. Must match your Node number in}",
      "     {the Nodelist}"},
     10,
     Identifier,
     &IS::NodeId,
     &IS::SetNodeId,
     "Node ID"},
    {'5', ") Inter BBS ON/OFF : ", {"     {Disable/Enable Inter-BBS Features}"}, 13, Switch},
    {'6',
     ") Mailer Type : ",
     {"     {If set to Front Door all Karnveld Packets will be attached to a FIDO}",
      "     {style *.msg in the outbound directory. If set to None the just the}",
      "     {Karnveld Packet will be created!}"},
     15,
     Mailer},
}};

// Each option's row is the one the screen puts it on: the heading on row
// 1, then every entry followed by its explanation lines.
constexpr bool RowsFollowTheScreen() {
  int row = 2;
  for (const Option& option : kOptions) {
    if (option.row != row) return false;
    ++row;
    // By reference: GCC 12 does not take a copy out of the table as constant.
    for (const std::string_view& line : option.explanation) {
      if (!line.empty()) ++row;
    }
  }
  return true;
}
static_assert(RowsFollowTheScreen());

constexpr auto kOptionKeys = KeysOf(kOptions, "Q");

// Where a value is typed.
constexpr int kValueColumn = 20;

std::string ValueOf(const Option& option, const InterBbsSettings& settings, bool enabled) {
  switch (option.kind) {
    case Directory:
    case Identifier:
      return (settings.*option.text)();
    case Switch:
      return enabled ? "ON " : "OFF";
    case Mailer:
      return settings.MailerType() == kMailerNone ? "None" : "Front DooR";
  }
  return {};
}

// Where a refused entry is reported, below the screen's last line.
constexpr int kNoticeRow = 21;

void DrawOptions(TextScreen& screen, const InterBbsSettings& settings, bool enabled,
                 std::string_view notice) {
  screen.ClearScreen();
  screen.SetForeground(kRed);
  screen.WriteLine("Inter-BBS Options");
  for (const Option& option : kOptions) {
    WriteMenuEntry(screen, option.key, option.label);
    screen.SetForeground(kWhite);
    screen.WriteLine(ValueOf(option, settings, enabled));
    for (std::string_view line : option.explanation) {
      if (line.empty()) continue;
      screen.SetForeground(kLightGrey);
      screen.WriteLine(line);
    }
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
  state.screen.GotoXY(kValueColumn, row);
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
  state.screen.GotoXY(kValueColumn, row);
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
  Expected<InterBbsSettings> loaded = LoadOrCreateInterBbsSettings(kInterBbsFile);
  if (!loaded) {
    ReportFailedRead(state, kInterBbsFile, loaded.status());
    return;
  }
  InterBbsSettings settings = std::move(loaded).value();
  std::string notice;
  for (;;) {
    DrawOptions(state.screen, settings, enabled, notice);
    notice.clear();
    const char key = MenuKey(state, kOptionKeys.Text());
    if (key == 'Q') break;
    const Option& option = *std::ranges::find(kOptions, key, &Option::key);
    switch (option.kind) {
      case Directory:
        (settings.*option.setText)(ReadDirectory(state, option.row, (settings.*option.text)()));
        break;
      case Identifier:
        if (std::optional<std::string> id =
                ReadIdentifier(state, option.row, (settings.*option.text)())) {
          (settings.*option.setText)(*id);
        } else {
          notice = RefusedIdentifier(option.name, (settings.*option.text)());
        }
        break;
      case Switch:
        enabled = !enabled;
        break;
      case Mailer:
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
