// interbbs.cfg and NODELIST.KVD: the settings' fields and directories, and
// the nodelist read as karntool reads it (five-line entries, each field cut
// to its capacity), with every entry's id and address looked at.
#include "check/league_checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "check/record_checks.h"
#include "common/game_file_names.h"
#include "common/upper_case.h"

namespace kv {
namespace {

// Checks the inter-BBS settings first and the nodelist second, because the settings decide how the
// nodelist is judged: NodeId, upper-cased, names the entry that must be in it, and either a NodeId
// or the game's switch makes the file required. The nodelist is split into lines and walked in
// groups of five, while a map of ids finds repeats and the BBS's own entry. Findings go to the
// report that GameFiles holds.
constexpr std::size_t kEntryLines = 5;

struct NodelistLine {
  std::string_view name;
  std::size_t capacity;  // 0: the separator, not read
};
// CheckNodelist takes index 0 as the id and 2 as the address, so a reordered table must be
// followed there. The separator stays last, since the length check stops before it.
constexpr NodelistLine kEntryLayout[kEntryLines] = {
    {"BbsId", 2}, {"EntryText", 25}, {"AddressText", 25}, {"RegionName", 20}, {"separator", 0}};

// The lines of a text, each ended by CR LF, CR or LF, or by the end.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into `text`, so the file's bytes must outlive the result.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF has to go as one line end; taken as two, it would add an empty line after each line
    // and upset the grouping by five.
    bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A zone, net, node or point: decimal digits of a value up to 65535.
bool IsAddressPart(std::string_view text) {
  unsigned value = 0;
  // from_chars stops at the first character that is no digit, so `end` must be the end of the
  // text: 12a is refused. 65536 parses but fails the limit, and a number too large for `unsigned`
  // gives an error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
         value <= 65535 && std::isdigit(static_cast<unsigned char>(text.front())) != 0;
}

// zone:net/node or zone:net/node.point, every part a number.
bool IsFullAddress(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t colon = text.find(':');
  std::size_t slash = text.find('/');
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) {
    return false;
  }
  // For 1:234/56.7 the colon is at 1 and the slash at 5: zone 1, net 234, and a node text 56.7
  // that the dot splits into 56 and 7. "56." is refused, as its point is empty.
  std::string_view node = text.substr(slash + 1);
  std::size_t dot = node.find('.');
  if (dot != std::string_view::npos && !IsAddressPart(node.substr(dot + 1))) return false;
  return IsAddressPart(text.substr(0, colon)) &&
         IsAddressPart(text.substr(colon + 1, slash - colon - 1)) &&
         IsAddressPart(node.substr(0, dot));
}

// An id that can stand in a packet file name (KV + league + sender +
// destination + .NNN) and be matched: two characters that are upper-case
// letters, digits or the punctuation a DOS file name allows.
bool IsPacketNameId(std::string_view id) {
  constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
  return id.size() == 2 && std::all_of(id.begin(), id.end(), [&](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  kPunctuation.find(c) != std::string_view::npos;
         });
}

void CheckNodelist(const GameFiles& files, const std::string& nodeId, bool required) {
  auto bytes = files.Read(kNodelistFile, required ? Presence::Required : Presence::Noted,
                          "the league's nodelist, which karntool reads");
  if (!bytes) return;
  const Place place = files.At(kNodelistFile);
  const std::vector<std::string_view> lines =
      Lines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  std::map<std::string, std::size_t> firstEntryOfId;
  std::size_t entries = 0;
  for (std::size_t first = 0; first < lines.size(); first += kEntryLines) {
    const std::size_t number = first / kEntryLines + 1;
    // `line` is an index into the whole file, not into the entry, and is shown counted from 1.
    auto at = [&](std::size_t line) {
      return Place(files.Report(), place.File(),
                   "entry " + std::to_string(number) + ", line " + std::to_string(line + 1));
    };
    // karntool takes an entry when its fourth line is there.
    if (lines.size() - first < kEntryLines - 1) {
      at(lines.size() - 1)
          .Problem("", "an entry cut off after its line " + std::to_string(lines.size() - first),
                   "five lines (id, name, address, region, separator); karntool drops it");
      break;
    }
    ++entries;
    // Stops before the separator, which the last entry may lack, so the index stays inside
    // `lines`.
    for (std::size_t line = 0; line + 1 < kEntryLines; ++line) {
      const std::string_view text = lines[first + line];
      if (text.size() > kEntryLayout[line].capacity) {
        at(first + line)
            .Note(kEntryLayout[line].name, std::to_string(text.size()) + " characters",
                  "at most " + std::to_string(kEntryLayout[line].capacity) +
                      " (the rest is not read)");
      }
    }
    const std::string id(lines[first].substr(0, kEntryLayout[0].capacity));
    if (!IsPacketNameId(id)) {
      at(first).Problem("BbsId", Quoted(id),
                        "two upper-case letters or digits (a packet file name carries it)");
    }
    // emplace keeps the first entry's number: if entries 1, 4 and 6 share an id, the notes at 4
    // and 6 both name entry 1.
    auto [known, added] = firstEntryOfId.emplace(id, number);
    if (!added) {
      at(first).Note("BbsId", Quoted(id) + " again",
                     "one entry per BBS (entry " + std::to_string(known->second) +
                         " has it; both get packets, at its address)");
    }
    const std::string_view address = lines[first + 2].substr(0, kEntryLayout[2].capacity);
    if (!IsFullAddress(address)) {
      at(first + 2).Problem("AddressText", Quoted(address), "zone:net/node or zone:net/node.point");
    }
  }
  if (entries == 0) {
    place.Problem("", "no entry", "an entry for every BBS of the league, this one included");
  } else if (!nodeId.empty() && !firstEntryOfId.contains(nodeId)) {
    place.Problem("BbsId", "no entry " + Quoted(nodeId),
                  "an entry for this BBS (NodeId of interbbs.cfg)");
  }
}

}  // namespace

void CheckLeagueSetup(const GameFiles& files, bool enabled) {
  auto bytes = files.Read(kInterBbsFile, enabled ? Presence::Required : Presence::Optional,
                          "the inter-BBS settings: the game settings switch inter-BBS on");
  if (!bytes) {
    // Without the settings the own id is unknown; an empty one turns off the search for this BBS's
    // entry.
    if (enabled) CheckNodelist(files, "", true);
    return;
  }
  const Place place = files.At(kInterBbsFile);
  std::optional<InterBbsSettings> settings = OnlyRecord<InterBbsSettings>(place, *bytes);
  if (!settings) return;
  CheckInterBbsSettings(place.Record(0), *settings);
  const struct {
    std::string_view field;
    std::string directory;
  } directories[] = {{"InboundDir", settings->InboundDir()},
                     {"OutboundDir", settings->OutboundDir()}};
  for (const auto& directory : directories) {
    if (!directory.directory.empty() && !files.DirectoryExists(directory.directory)) {
      place.Record(0).Problem(directory.field, Quoted(directory.directory) + ", no such directory",
                              "an existing directory");
    }
  }
  // A NodeId makes the nodelist required even with the switch off; with neither, a missing
  // nodelist is only a note.
  const bool inUse = enabled || !settings->NodeId().empty();
  CheckNodelist(files, UpperCase(settings->NodeId()), inUse);
}

}  // namespace kv
