// The two league score bulletins as text: `lscores.ans` with ANSI colour
// codes and `lscores.asc` plain. Both share one layout; the plain bulletin
// is the coloured one with every colour code left out.
#pragma once

#include <string>
#include <string_view>

#include "tools/score_entry.h"

namespace kv {

struct BulletinColours {
  std::string_view head;   // the column titles
  std::string_view mark;   // the Karnveld marker
  std::string_view name;   // the aliases
  std::string_view label;  // class labels and the rule
  std::string_view value;  // quests and scores
};

inline constexpr BulletinColours kAnsiBulletinColours{
    "\x1b[1;32;40m",  // bright green on black
    "\x1b[0;31;40m",  // red on black
    "\x1b[0;32;40m",  // green on black
    "\x1b[1;35;40m",  // bright magenta on black
    "\x1b[1;37;40m",  // bright white on black
};
inline constexpr BulletinColours kPlainBulletinColours{};

// Text from another BBS made safe for callers' terminals: every control byte
// (below 32, and 127) becomes a blank, so no escape sequence passes.
std::string BulletinSafeText(std::string_view text);

// The four header lines, each ended by CR LF.
void AppendBulletinHeader(std::string& out, const BulletinColours& colours);

// One row, ended by CR LF; regions are the region names of the entry's BBS
// from the nodelist, already joined and made safe.
void AppendBulletinRow(std::string& out, const BulletinColours& colours, const ScoreEntry& entry,
                       std::string_view regions);

}  // namespace kv
