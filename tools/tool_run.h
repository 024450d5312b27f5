// The state of one karntool run: where the game directory is, the inter-BBS
// settings loaded at start, and whether the score bulletins still need a
// rebuild before the run ends.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

struct ToolRun {
  std::string gameDirPrefix;  // the game directory and one backslash
  std::string inboundDir;     // where packets from the league arrive, used as stored
  std::string outboundDir;    // where the netmail messages go, used as stored
  std::string leagueId;       // upper case
  std::string nodeId;         // upper case
  bool scoresNeeded = false;  // a league packet was merged since the last rebuild
  // Why the settings cannot carry an export or an import ("interbbs.cfg is
  // missing"); empty when they can.
  std::string settingsProblem;
};

// How a job of the run ended: a fatal stop skips the remaining parameters
// and the closing banner, and the run ends with exit code 0, the scheduler
// knowing no other.
enum class [[nodiscard]] JobEnd : std::uint8_t{Finished, FatalStop};

// Fixes the game directory and loads interbbs.cfg from the current
// directory. A missing, short or unreadable file, or one that names no
// league and node id of two characters each, gives empty settings and a
// settingsProblem: without them a packet would be named without ids,
// addressed to this BBS itself, looked for and announced in the game
// directory.
ToolRun StartToolRun();

}  // namespace kv
