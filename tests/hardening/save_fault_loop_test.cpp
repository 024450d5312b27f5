// Every save of every program under the file services' fault seam: for each
// kind of operation (write, sync, close, rename, link, unlink, directory
// sync), failing once or from then on, the Nth operation fails for N = 1,
// 2, ... until the save no longer meets the fault. After each run every
// file of the game directory holds its old bytes or the whole new content
// of a save without faults (never torn, never missing), and the failure was
// reported: a failed status, or a message line or exit code that the save
// without faults did not give. The programs run as child processes armed
// through KARNVELD_FAULT; the editor's saves are called at the library level
// in this process. Each case prints how many fault points it met; the
// suite's last line prints the whole count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/character_file.h"
#include "common/game_file_names.h"
#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "common/item_catalogue.h"
#include "common/map_files.h"
#include "common/monster_record.h"
#include "common/node_file.h"
#include "common/record_list_file.h"
#include "common/town_record.h"
#include "msgarea/stored_message_header.h"
#include "platform/fault_injection.h"
#include "tests/hardening/hardening_fixture.h"
#include "tests/hardening/save_fixtures.h"

namespace kv::test {
namespace {

// A file with a rule of its own beside "old bytes or the whole new content".
struct FileRule {
  std::string name;
  // Updated in place record by record: each record old or new. (The
  // upgrades and the editor's clear and lockdown change a character file so;
  // each change can be made again.)
  std::size_t recordSize = 0;
  // Another file that may hold the whole new content while this one is
  // missing (cfgmigrate's karnveld.new, once the old settings are deleted).
  std::string newContentMayLieIn;
  // Blanks what differs from run to run (the time of a message or page).
  std::function<void(Bytes&)> steady;
  // Files of one group may hold one another's new content: the stored
  // messages take their numbers in turn, so when one is not written the
  // next one takes its number.
  std::string group;
};

struct SaveCase {
  std::string name;
  std::function<void(const GameDir&)> setUp;
  // A built program and its arguments, run in the game directory ...
  std::vector<std::string> command;
  // ... or a save called in this process with the game directory's prefix.
  std::function<Status(const std::string& prefix)> save;
  std::vector<FileRule> rules;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

// What one run left and said.
struct Outcome {
  Snapshot files;
  bool fired = false;
  Status status = Status::Ok;  // of a save in this process
  int exitCode = 0;
  std::set<std::string> lines;  // the lines the program wrote, not the seam's
  std::string told;
};

std::set<std::string> LinesOf(const std::string& text, std::string& told) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kFaultLinePrefix)) continue;
    lines.insert(line);
    told += line + "\n";
  }
  return lines;
}

// Each run has a game directory of its own, whose name the files and lines
// may hold: it becomes one name of the same length, so runs compare.
void SameNameForEveryRun(std::string& text, const std::string& root) {
  std::string steady = root.substr(0, root.size() - 6) + "XXXXXX";
  for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) {
    text.replace(at, root.size(), steady);
  }
}

void SameNameForEveryRun(Bytes& bytes, const std::string& root) {
  std::string text(bytes.begin(), bytes.end());
  SameNameForEveryRun(text, root);
  bytes.assign(text.begin(), text.end());
}

Outcome RunSave(const SaveCase& c, const std::optional<FaultPlan>& plan) {
  GameDir dir("LG", "BB");
  c.setUp(dir);
  Outcome outcome;
  if (!c.command.empty()) {
    RunOptions options;
    options.directory = dir.root();
    std::string variable = plan ? FaultPlanText(*plan) : "";
    options.inChild = [&] {
      if (plan) setenv(std::string(kFaultVariable).c_str(), variable.c_str(), 1);
    };
    std::vector<std::string> arguments(c.command.begin() + 1, c.command.end());
    for (std::string& argument : arguments) {
      if (argument.starts_with("@")) argument = dir.root() + "/" + argument.substr(1);
    }
    ProgramRun run = RunProgram(ProgramPath(c.command.front()), arguments, options);
    EXPECT_EQ(run.signal, 0) << c.name;
    outcome.fired = run.errors.find(kFaultLinePrefix) != std::string::npos;
    outcome.exitCode = run.exitCode;
    std::string said = run.output + run.errors;
    SameNameForEveryRun(said, dir.root());
    outcome.lines = LinesOf(said, outcome.told);
  } else {
    if (plan) ArmFault(*plan);
    outcome.status = c.save(dir.root() + "/");
    outcome.fired = FaultFired();
    DisarmFault();
    outcome.told = std::string(StatusText(outcome.status));
  }
  outcome.files = TakeSnapshot(dir.dir().path());
  // karntool's run lock file stays by design, holding its last holder's id.
  outcome.files.erase("karntool.lck");
  for (auto& [name, bytes] : outcome.files) SameNameForEveryRun(bytes, dir.root());
  for (const FileRule& rule : c.rules) {
    auto found = outcome.files.find(rule.name);
    if (rule.steady && found != outcome.files.end()) rule.steady(found->second);
  }
  return outcome;
}

const FileRule* RuleFor(const SaveCase& c, const std::string& name) {
  for (const FileRule& rule : c.rules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

// What a run stopped by an unlink fault may leave, as the file services and
// karntool name it for the next run to remove: the new file of a safe
// rewrite, a netmail work file, the import marker.
bool IsLeftover(const std::string& name) {
  std::string base = name.substr(name.rfind('/') + 1);
  return (base.starts_with(".") && base.find(".new-") != std::string::npos) ||
         (name.starts_with("netmail/") && base.ends_with(".TMP")) || name == "KARNVELD.HLT";
}

const Bytes* Find(const Snapshot& files, const std::string& name) {
  auto found = files.find(name);
  return found == files.end() ? nullptr : &found->second;
}

bool SameRecordByRecord(const Bytes& got, const Bytes* old, const Bytes& fresh, std::size_t size) {
  if (old == nullptr || got.size() != old->size() || got.size() != fresh.size()) return false;
  std::span<const std::uint8_t> all(got), olds(*old), news(fresh);
  for (std::size_t at = 0; at < got.size(); at += size) {
    std::size_t length = std::min(size, got.size() - at);
    auto record = all.subspan(at, length);
    bool isOld = std::ranges::equal(record, olds.subspan(at, length));
    bool isNew = std::ranges::equal(record, news.subspan(at, length));
    if (!isOld && !isNew) return false;
  }
  return true;
}

// Why the file is neither old nor whole new after the run; empty when it is.
std::string Problem(const SaveCase& c, const FaultPlan& plan, const std::string& name,
                    const Outcome& before, const Outcome& clean, const Outcome& after) {
  const Bytes* old = Find(before.files, name);
  const Bytes* fresh = Find(clean.files, name);
  const Bytes* got = Find(after.files, name);
  auto same = [](const Bytes* a, const Bytes* b) {
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && *a == *b);
  };
  if (same(got, old) || same(got, fresh)) return {};
  if (plan.kind == FaultKind::Unlink && old == nullptr && fresh == nullptr && IsLeftover(name)) {
    return {};
  }
  for (const FileRule& other : c.rules) {
    const Bytes* held = Find(clean.files, other.name);
    if (other.newContentMayLieIn == name && same(got, held)) return {};
  }
  const FileRule* rule = RuleFor(c, name);
  if (rule != nullptr && !rule->group.empty()) {
    for (const FileRule& other : c.rules) {
      if (other.group == rule->group && got != nullptr && same(got, Find(clean.files, other.name)))
        return {};
    }
  }
  if (rule != nullptr && got != nullptr && fresh != nullptr && rule->recordSize > 0 &&
      SameRecordByRecord(*got, old, *fresh, rule->recordSize)) {
    return {};
  }
  if (rule != nullptr && got == nullptr && !rule->newContentMayLieIn.empty() && fresh != nullptr) {
    const Bytes* holder = Find(after.files, rule->newContentMayLieIn);
    if (holder != nullptr && *holder == *fresh) return {};
  }
  if (got == nullptr) return name + " is missing";
  return name + " is torn or foreign (" + std::to_string(got->size()) + " bytes; old " +
         (old ? std::to_string(old->size()) : "none") + ", new " +
         (fresh ? std::to_string(fresh->size()) : "none") + ")";
}

bool Reported(const SaveCase& c, const Outcome& clean, const Outcome& after) {
  if (!c.command.empty()) {
    if (after.exitCode != clean.exitCode) return true;
    for (const std::string& line : after.lines) {
      if (!clean.lines.contains(line)) return true;
    }
    return false;
  }
  return after.status != Status::Ok;
}

// The status each kind fails with: what the host answers most often there.
struct FaultChoice {
  FaultKind kind;
  Status status;
};
constexpr FaultChoice kFaults[] = {
    {FaultKind::Write, Status::DiskFull},        {FaultKind::Sync, Status::IoError},
    {FaultKind::Close, Status::IoError},         {FaultKind::Rename, Status::AccessDenied},
    {FaultKind::Link, Status::AccessDenied},     {FaultKind::Unlink, Status::AccessDenied},
    {FaultKind::DirectorySync, Status::IoError},
};

// A save that meets more fault points than this is stuck in a loop.
constexpr std::uint32_t kMostFaultPoints = 400;

std::size_t totalPaths = 0;
std::size_t totalPoints = 0;

// Bytes of fixed size made from a seed, so that old and new content differ.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

template <class Record>
std::vector<Record> Records(std::size_t count, std::uint8_t seed) {
  Bytes bytes = Pattern(count * Record::kSize, seed);
  return RecordsOf<Record>(bytes);
}

template <class Record>
Record OneRecord(std::uint8_t seed) {
  return Records<Record>(1, seed).front();
}

// The stored message's date and time, which a later run writes anew.
void SteadyMessage(Bytes& bytes) {
  if (bytes.size() < StoredMessageHeader::kSize) return;
  StoredMessageHeader header(std::span<const std::uint8_t, StoredMessageHeader::kSize>(
      bytes.data(), StoredMessageHeader::kSize));
  header.SetDatePart(std::string(11, '\0'));
  header.SetTimePart(std::string(9, '\0'));
  header.SetDateWritten(0);
  header.SetDateArrived(0);
  std::copy(header.Bytes().begin(), header.Bytes().end(), bytes.begin());
}

// The page's "Rebuilt" line, which holds the minute of the rebuild.
void SteadyPage(Bytes& bytes) {
  std::string text(bytes.begin(), bytes.end());
  std::size_t at = text.find("id=\"rebuilt\"");
  if (at == std::string::npos) return;
  std::size_t end = text.find('\n', at);
  for (std::size_t i = at; i < std::min(end, bytes.size()); ++i) bytes[i] = '-';
}

std::vector<FileRule> BulletinRules() { return {{"screens/lscores.html", 0, "", SteadyPage, ""}}; }

void ImportSetUp(const GameDir& dir) {
  dir.SetNodelist(kLeagueNodes);
  dir.SetLeague(Characters(20, "CC"));
  dir.Write("screens/lscores.ans", "old coloured bulletin\r\n");
  dir.Write("screens/lscores.asc", "old plain bulletin\r\n");
  dir.Write("screens/lscores.html", "<p>old scores page</p>\n");
}

Bytes OldMap() {
  Bytes map(576 * 84, 0);
  for (std::size_t cell = 0; cell < 576; ++cell) map[cell * 84 + 4] = 2;
  return map;
}

const std::vector<SaveCase>& Cases() {
  static const std::vector<SaveCase> cases = {
      // karntool
      {"KarntoolLeagueMerge",
       [](const GameDir& dir) {
         ImportSetUp(dir);
         dir.Write("inbound/KVLGAABB.000", LeaguePacket(Characters(5, "")));
       },
       {"karntool", "/IBBSIMPORT"},
       {},
       BulletinRules()},
      {"KarntoolScoreBulletins",
       [](const GameDir& dir) {
         ImportSetUp(dir);
         dir.SetLeague(Characters(30, "AA"));
       },
       {"karntool", "/IBBSSCORES"},
       {},
       BulletinRules()},
      {"KarntoolExportPacketsAndNetmail",
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         dir.SetPlayers(Characters(4, ""));
       },
       {"karntool", "/IBBSEXPORT"},
       {},
       {{"netmail/2.msg", 0, "", SteadyMessage, "messages"},
        {"netmail/3.msg", 0, "", SteadyMessage, "messages"}}},
      {"KarntoolMailAppend",
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         dir.Write("mail.bbs", Bytes(3 * 104, 7));
         dir.Write("inbound/KVLGAABB.001", MailPacket("Conan", "Greetings"));
       },
       {"karntool", "/IBBSIMPORT"},
       {},
       {}},
      // lorecomp
      {"LorecompCompiledScript",
       [](const GameDir& dir) {
         dir.Write("CAVE.TXT", Script(12));
         dir.Write("CAVE.SCR", std::string(256, 'O'));
       },
       {"lorecomp", "CAVE.TXT"},
       {},
       {}},
      // the upgrade utilities
      {"DatamigrateRewrites",
       [](const GameDir& dir) {
         dir.Write("data/map.dat", OldMap());
         dir.SetPlayers(Characters(3, ""));
         dir.Write("data/npcrec.dat", JoinedBytes(Characters(2, "")));
       },
       {"datamigrate"},
       {},
       {{"data/prec.dat", CharacterRecord::kSize, "", {}, ""},
        {"data/npcrec.dat", CharacterRecord::kSize, "", {}, ""}}},
      {"CfgmigrateRewrites",
       [](const GameDir& dir) {
         Bytes early(125, 0);
         PutPString(early, 0, 25, "Old BBS");
         dir.Write("karnveld.cfg", early);
         dir.SetPlayers(Characters(3, ""));
         for (const char* name : {"newnews.bbs", "oldnews.bbs", "mail.bbs"}) dir.Write(name, "x");
       },
       {"cfgmigrate"},
       {},
       {{"karnveld.cfg", 0, "karnveld.new", {}, ""},
        {"data/prec.dat", CharacterRecord::kSize, "", {}, ""}}},
      // karnsample
      {"KarnsampleGame",
       [](const GameDir&) {},
       {"karnsample", "@sample", KARNVELD_SCREEN_LIBRARY},
       {},
       {}},
      // the editor's saves, at the library level
      {"EditorCharacterFile",
       [](const GameDir& dir) { dir.SetPlayers(Characters(3, "")); },
       {},
       [](const std::string& prefix) {
         return SaveCharacters(prefix + std::string(kPlayerFile), Characters(5, "AA"));
       },
       {}},
      {"EditorCharacterUpdateInPlace",
       [](const GameDir& dir) { dir.SetPlayers(Characters(3, "")); },
       {},
       [](const std::string& prefix) {
         return UpdateEachCharacter(prefix + std::string(kPlayerFile),
                                    [](CharacterRecord& c) { c.SetIsAlive(false); })
             .status();
       },
       {{"data/prec.dat", CharacterRecord::kSize, "", {}, ""}}},
      {"EditorWeaponCatalogue",
       [](const GameDir& dir) { dir.Write("data/weapon.dat", Pattern(3 * 64, 1)); },
       {},
       [](const std::string& prefix) {
         return SaveWeaponCatalogue(prefix + std::string(kWeaponFile), Records<WeaponRecord>(4, 9));
       },
       {}},
      {"EditorArmourCatalogue",
       [](const GameDir& dir) { dir.Write("data/armor.dat", Pattern(3 * 63, 1)); },
       {},
       [](const std::string& prefix) {
         return SaveArmorCatalogue(prefix + std::string(kArmorFile), Records<ArmorRecord>(4, 9));
       },
       {}},
      {"EditorMap",
       [](const GameDir& dir) { dir.Write("data/map.dat", OldMap()); },
       {},
       [](const std::string& prefix) {
         return SaveMap(prefix + std::string(kMainMapFile), Records<MapCell>(576, 3));
       },
       {}},
      {"EditorMapList",
       [](const GameDir& dir) { dir.Write("data/mapcfg.dat", Pattern(2 * 44, 0)); },
       {},
       [](const std::string& prefix) {
         return SaveMapList(prefix + std::string(kMapListFile), Records<MapListEntry>(3, 5));
       },
       {}},
      {"EditorMapListAppend",
       [](const GameDir& dir) { dir.Write("data/mapcfg.dat", Pattern(2 * 44, 0)); },
       {},
       [](const std::string& prefix) {
         return AppendMapListEntry(prefix + std::string(kMapListFile), OneRecord<MapListEntry>(5));
       },
       {}},
      {"EditorTown",
       [](const GameDir& dir) { dir.Write("data/oakvale.dat", Pattern(106, 1)); },
       {},
       [](const std::string& prefix) {
         return SaveTown(prefix + "data\\oakvale.dat", OneRecord<TownRecord>(2));
       },
       {}},
      {"EditorNewTown",
       [](const GameDir&) {},
       {},
       [](const std::string& prefix) { return CreateTown(prefix + "data\\oakvale.dat"); },
       {}},
      {"EditorGameSettings",
       [](const GameDir& dir) { dir.Write("karnveld.cfg", Pattern(GameSettings::kSize, 1)); },
       {},
       [](const std::string& prefix) {
         return SaveGameSettings(prefix + std::string(kGameSettingsFile),
                                 OneRecord<GameSettings>(2));
       },
       {}},
      {"EditorDefaultGameSettings",
       [](const GameDir&) {},
       {},
       [](const std::string& prefix) {
         return LoadGameSettings(prefix + std::string(kGameSettingsFile)).status();
       },
       {}},
      {"EditorLockdown",
       [](const GameDir& dir) { dir.Write("karnveld.cfg", Bytes(GameSettings::kSize, 0)); },
       {},
       [](const std::string& prefix) {
         GameSettings settings;
         return ChangeLockedDown(prefix + std::string(kGameSettingsFile), true, settings);
       },
       {}},
      {"EditorInterBbsSettings",
       [](const GameDir&) {},
       {},
       [](const std::string& prefix) {
         return SaveInterBbsSettings(prefix + std::string(kInterBbsFile),
                                     OneRecord<InterBbsSettings>(2));
       },
       {}},
      {"EditorMonsterRecord",
       [](const GameDir& dir) { dir.Write("data/mrec.dat", Pattern(3 * 204, 1)); },
       {},
       [](const std::string& prefix) {
         Expected<MonsterFile> file =
             MonsterFile::Open(prefix + std::string(kMonsterFile), OpenMode::ReadWrite);
         if (!file) return file.status();
         if (Status status = file->Write(1, OneRecord<MonsterRecord>(2)); status != Status::Ok) {
           return status;
         }
         return file->Close();
       },
       {}},
      {"EditorMonsterAppend",
       [](const GameDir& dir) { dir.Write("data/mrec.dat", Pattern(3 * 204, 1)); },
       {},
       [](const std::string& prefix) {
         Expected<MonsterFile> file =
             MonsterFile::Open(prefix + std::string(kMonsterFile), OpenMode::ReadWrite);
         if (!file) return file.status();
         if (Status status = file->Append(OneRecord<MonsterRecord>(2)); status != Status::Ok) {
           return status;
         }
         return file->Close();
       },
       {}},
      {"EditorNodeRecord",
       [](const GameDir& dir) { dir.Write("node.cfg", Pattern(4 * NodeRecord::kSize, 1)); },
       {},
       [](const std::string& prefix) {
         return WriteNode(prefix + std::string(kNodeSettingsFile), 2, OneRecord<NodeRecord>(3));
       },
       {}},
      {"EditorNodePastTheEnd",
       [](const GameDir& dir) { dir.Write("node.cfg", Pattern(2 * NodeRecord::kSize + 7, 1)); },
       {},
       [](const std::string& prefix) {
         return WriteNode(prefix + std::string(kNodeSettingsFile), 5, OneRecord<NodeRecord>(3));
       },
       {}},
      {"EditorNewNodeFile",
       [](const GameDir&) {},
       {},
       [](const std::string& prefix) {
         return CreateNodeFile(prefix + std::string(kNodeSettingsFile));
       },
       {}},
  };
  return cases;
}

class SaveFaultLoop : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFaultLoop, EveryFaultPointLeavesOldOrWholeNewFilesAndIsReported) {
  const SaveCase& c = GetParam();
  GameDir fresh("LG", "BB");
  c.setUp(fresh);
  Outcome before;
  before.files = TakeSnapshot(fresh.dir().path());
  for (auto& [name, bytes] : before.files) SameNameForEveryRun(bytes, fresh.root());
  Outcome clean = RunSave(c, std::nullopt);
  ASSERT_FALSE(clean.fired);
  ASSERT_EQ(clean.status, Status::Ok) << clean.told;
  ASSERT_NE(before.files, clean.files) << "the save changes nothing";
  std::size_t points = 0;
  for (const FaultChoice& choice : kFaults) {
    for (bool persistent : {false, true}) {
      for (std::uint32_t n = 1;; ++n) {
        FaultPlan plan{choice.kind, n, choice.status, persistent};
        std::string trace = c.name + " with " + FaultPlanText(plan);
        Outcome after = RunSave(c, plan);
        if (!after.fired) {
          // Past the last operation of the kind the save is the clean one.
          EXPECT_EQ(after.files, clean.files) << trace;
          break;
        }
        ++points;
        std::set<std::string> names;
        for (const Snapshot* files : {&before.files, &clean.files, &after.files}) {
          for (const auto& [name, bytes] : *files) names.insert(name);
        }
        for (const std::string& name : names) {
          std::string problem = Problem(c, plan, name, before, clean, after);
          EXPECT_TRUE(problem.empty()) << trace << ": " << problem << "\n" << after.told;
        }
        EXPECT_TRUE(Reported(c, clean, after)) << trace << ": the failure was not reported\n"
                                               << after.told;
        if (n >= kMostFaultPoints) {
          ADD_FAILURE() << trace << ": still failing";
          break;
        }
      }
    }
  }
  ++totalPaths;
  totalPoints += points;
  std::cout << "Save path " << c.name << ": " << points << " fault points\n";
  RecordProperty("fault_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(Programs, SaveFaultLoop, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

// The count for the whole run, after the last case.
class CountPrinter : public ::testing::Environment {
 public:
  void TearDown() override {
    if (totalPaths > 0) {
      std::cout << "Save fault loop: " << totalPaths << " save paths, " << totalPoints
                << " fault points\n";
    }
  }
};

[[maybe_unused]] const auto* const kCountPrinter =
    ::testing::AddGlobalTestEnvironment(new CountPrinter);

}  // namespace
}  // namespace kv::test
