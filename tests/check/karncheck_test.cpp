// karncheck over a correct game directory and over damaged copies of it,
// one damage each: every damage is told on a line that names the file and
// the field, the exit code says whether anything is wrong, and no file of
// the directory changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "common/character_record.h"
#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "common/item_records.h"
#include "common/map_records.h"
#include "common/monster_record.h"
#include "common/node_record.h"
#include "common/screen_record.h"
#include "common/town_record.h"
#include "sample/sample_game.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Every file under the directory with its bytes and its modification time.
using Snapshot = std::map<std::string, std::pair<Bytes, fs::file_time_type>>;

// Keys are paths relative to the directory, so two snapshots of the same TempDir compare equal
// only if names, bytes and times all agree. The directory itself has no entry, since the iterator
// starts with what lies inside it.
Snapshot TakeSnapshot(const TempDir& dir) {
  Snapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    std::string relative = fs::relative(entry.path(), dir.path()).string();
    if (entry.is_regular_file()) {
      snapshot[relative] = {dir.Read(relative), entry.last_write_time()};
    } else {
      // Whatever is not a regular file gets a trailing slash and no bytes. That covers
      // directories, whose time moves when an entry is created or removed in them, and the FIFO of
      // one damage, which must not be opened here because reading it would wait for a writer.
      snapshot[relative + "/"] = {{}, entry.last_write_time()};
    }
  }
  return snapshot;
}

// A correct game directory: the sample, with the node setup the editor
// makes.
void MakeCorrectGame(const TempDir& dir) {
  // A failed ASSERT leaves just this helper. The calling test records the failure but runs on with
  // whatever directory there is.
  ASSERT_TRUE(MakeSampleGame(dir.str(), KARNVELD_SCREEN_LIBRARY));
  Bytes nodes;
  // All slots of the node file get the same default record, so a test can change any one of them
  // by its number.
  for (int i = 0; i < kNodeFileRecords; ++i) {
    NodeRecord record = DefaultNodeRecord();
    nodes.insert(nodes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  dir.Write("node.cfg", nodes);
}

ProgramRun Check(const std::string& directory) {
  return RunProgram(ProgramPath("karncheck"), {directory});
}

// Changes record n of a file of Records through the record's accessors.
template <class Record>
void ChangeRecord(const TempDir& dir, std::string_view file, std::size_t n,
                  const std::function<void(Record&)>& change) {
  // The whole file is read, one record is changed as a copy, and the whole file is written back,
  // so the size and the other records stay as they were. Callers must name Record themselves,
  // because it cannot be deduced from a lambda passed as a std::function.
  Bytes bytes = dir.Read(file);
  // Records count from 0, so record n needs (n + 1) * kSize bytes. The check must come before
  // subspan, which has undefined behaviour past the end.
  ASSERT_LE((n + 1) * Record::kSize, bytes.size()) << file;
  Record record(std::span<const std::uint8_t>(bytes)
                    .subspan(n * Record::kSize)
                    .template first<Record::kSize>());
  change(record);
  std::copy(record.Bytes().begin(), record.Bytes().end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(n * Record::kSize));
  dir.Write(file, bytes);
}

// The record number of the first cell of the kind in a map file.
std::size_t FirstCellOf(const TempDir& dir, std::string_view file, CellKind kind) {
  Bytes bytes = dir.Read(file);
  // The bound admits whole cells only, so a cut-off cell at the end is not looked at.
  for (std::size_t n = 0; (n + 1) * MapCell::kSize <= bytes.size(); ++n) {
    // The kind is the byte at offset 4 of a cell, compared raw without building a MapCell.
    if (bytes[n * MapCell::kSize + 4] == static_cast<std::uint8_t>(kind)) return n;
  }
  // Without a match the test is marked as failed, but the caller still gets 0 and goes on with the
  // first cell.
  ADD_FAILURE() << "no such cell in " << file;
  return 0;
}

// Follows the first town cell of the main map to its file: the cell's LinkName plus ".DAT" is
// compared with the names in data, both in upper case. The name returned is the one on disk,
// because the host file system may tell upper from lower case where the link does not.
std::string FirstTownFile(const TempDir& dir) {
  Bytes bytes = dir.Read("data/map.dat");
  MapCell cell(std::span<const std::uint8_t>(bytes)
                   .subspan(FirstCellOf(dir, "data/map.dat", CellKind::Town) * MapCell::kSize)
                   .first<MapCell::kSize>());
  for (const auto& entry : fs::directory_iterator(dir / "data")) {
    std::string name = entry.path().filename().string();
    std::string upper = name, link = cell.LinkName() + ".DAT";
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // step through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : link) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == link) return "data/" + name;
  }
  ADD_FAILURE() << "no town file";
  return {};
}

void Resize(const TempDir& dir, std::string_view file, std::ptrdiff_t change) {
  Bytes bytes = dir.Read(file);
  // A negative change cuts and a positive one appends bytes of value 7. The sum is taken in a
  // signed type so that a cut works: 134 - 34 leaves 100. A cut must not exceed the file's size,
  // or the cast back would give a huge number.
  bytes.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bytes.size()) + change), 7);
  dir.Write(file, bytes);
}

void SetNodelist(const TempDir& dir, const std::string& text) { dir.Write("NODELIST.KVD", text); }

const std::string kGoodNodelist =
    "01\r\nSample One\r\n99:100/1\r\nNorthmarch\r\n-----\r\n"
    "02\r\nSample Two\r\n99:100/2\r\nSouthfen\r\n-----\r\n";

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The line is searched for as plain text, so it may leave out parts known only at run
// time, such as a town file's name.
struct Damage {
  std::string name;
  std::function<void(const TempDir&)> apply;
  std::string line;  // a part of the line that must tell it
};

std::vector<Damage> Damages() {
  return {
      // sizes
      {"SettingsCut", [](const TempDir& d) { Resize(d, "karnveld.cfg", -34); },
       "karnveld.cfg, size: found 100 bytes, expected 134 (one record)"},
      {"InterBbsLonger", [](const TempDir& d) { Resize(d, "interbbs.cfg", 1); },
       "interbbs.cfg, size: found 168 bytes, expected 167"},
      {"NodeFileShort", [](const TempDir& d) { Resize(d, "node.cfg", -106); },
       "node.cfg, size: found 27030 bytes, expected 27136"},
      {"PlayersTorn", [](const TempDir& d) { Resize(d, "data/prec.dat", 5); },
       "data/prec.dat, size: found"},
      {"MapShort", [](const TempDir& d) { Resize(d, "data/caves.dat", -84); },
       "data/caves.dat, size: found 48300 bytes, expected 48384"},
      {"LibraryTorn", [](const TempDir& d) { Resize(d, "data/editor.dat", -13); },
       "data/editor.dat, size: found"},
      {"ScriptTorn", [](const TempDir& d) { Resize(d, "SHRINE.SCR", 3); }, "SCR, size: found"},
      {"TownFileLonger", [](const TempDir& d) { Resize(d, FirstTownFile(d), 1); },
       ".dat, size: found 107 bytes, expected 106 (one record)"},
      // capacities
      {"MonsterNameTooLong",
       [](const TempDir& d) {
         // Byte 0 is the length byte of MonsterName. Setting it raw makes the name claim 30
         // characters in a field for 20, while the text bytes and the file size stay as they were.
         ChangeRecord<MonsterRecord>(d, "data/mrec.dat", 1, [](auto& r) { r.Bytes()[0] = 30; });
       },
       "data/mrec.dat, record 1, MonsterName: found length byte 30, expected at most 20"},
      {"AliasTooLong",
       [](const TempDir& d) {
         ChangeRecord<CharacterRecord>(d, "data/npcrec.dat", 0,
                                       [](auto& r) { r.Bytes()[47] = 15; });
       },
       "data/npcrec.dat, record 0, Alias: found length byte 15, expected at most 14"},
      {"SpareWeaponNameTooLong",
       [](const TempDir& d) {
         // Byte 268 + 64 = 332 is the length byte that the report calls SpareWeapons 2 Name.
         ChangeRecord<CharacterRecord>(d, "data/prec.dat", 1,
                                       [](auto& r) { r.Bytes()[268 + 64] = 200; });
       },
       "data/prec.dat, record 1, SpareWeapons 2 Name: found length byte 200, expected at most 25"},
      {"CellTextTooLong",
       [](const TempDir& d) {
         // Text has its length byte at 5 and room for 58 characters, so 59 is the smallest length
         // that is wrong. The field ends at byte 63, which puts the length byte of Glyphs at 64,
         // used further down.
         ChangeRecord<MapCell>(d, "data/map.dat", 3, [](auto& r) { r.Bytes()[5] = 59; });
       },
       "data/map.dat, record 3, Text: found length byte 59, expected at most 58"},
      // values
      {"CellKindUnknown",
       [](const TempDir& d) {
         ChangeRecord<MapCell>(d, "data/map.dat", 5,
                               [](auto& r) { r.SetKind(static_cast<CellKind>(20)); });
       },
       "data/map.dat, record 5, Kind: found 20, expected 0 to 13"},
      {"LookOfFiveBytes",
       [](const TempDir& d) {
         // Glyphs must be exactly 6 bytes long, so a shorter length is a problem too, unlike in
         // the text fields, where just the capacity is a limit.
         ChangeRecord<MapCell>(d, "data/caves.dat", 7, [](auto& r) { r.Bytes()[64] = 5; });
       },
       "data/caves.dat, record 7, Glyphs: found length byte 5, expected 6"},
      {"CellOutOfPlace",
       [](const TempDir& d) {
         // A cell's Position follows from its record number: record 30 must hold 601, so a 0 there
         // is wrong although another cell might hold it.
         ChangeRecord<MapCell>(d, "data/map.dat", 30, [](auto& r) { r.SetPosition(0); });
       },
       "data/map.dat, record 30, Position: found 0, expected 601"},
      {"WeaponSkillUnknown",
       [](const TempDir& d) {
         ChangeRecord<WeaponRecord>(d, "data/weapon.dat", 0, [](auto& r) { r.SetSkill(7); });
       },
       "data/weapon.dat, record 0, Skill: found 7, expected 0 to 3"},
      {"TownNumberTooHigh",
       [](const TempDir& d) {
         // The town file is looked up at run time, so the expected text starts after its name.
         ChangeRecord<TownRecord>(d, FirstTownFile(d), 0, [](auto& r) { r.SetTownNumberI(150); });
       },
       ", record 0, TownNumberI: found 150, expected 0 to 99"},
      {"NoSuchPort",
       [](const TempDir& d) {
         ChangeRecord<NodeRecord>(d, "node.cfg", 3, [](auto& r) { r.SetCommPort(20); });
       },
       "node.cfg, record 3, CommPort: found 20"},
      {"SkillAbove100",
       [](const TempDir& d) {
         ChangeRecord<CharacterRecord>(d, "data/prec.dat", 0,
                                       [](auto& r) { r.SetHideInShadow(500); });
       },
       "data/prec.dat, record 0, HideInShadow: found 500, expected 0 to 100"},
      {"SettingEZero",
       [](const TempDir& d) {
         ChangeRecord<GameSettings>(d, "karnveld.cfg", 0, [](auto& r) { r.SetSettingE(0); });
       },
       "karnveld.cfg, record 0, SettingE: found 0, expected 1 to 255"},
      {"NodeIdInLowerCase",
       [](const TempDir& d) {
         ChangeRecord<InterBbsSettings>(d, "interbbs.cfg", 0, [](auto& r) { r.SetNodeId("zz"); });
       },
       "interbbs.cfg, record 0, NodeId: found \"zz\""},
      // missing and misnamed files
      {"NoMapList", [](const TempDir& d) { fs::remove(d / "data/mapcfg.dat"); },
       "data/mapcfg.dat: found no such file"},
      {"MainMapMisnamed",
       [](const TempDir& d) { fs::rename(d / "data/map.dat", d / "data/mainmap.dat"); },
       "data/map.dat: found no such file"},
      {"NoScreenLibrary", [](const TempDir& d) { fs::remove(d / "data/editor.dat"); },
       "data/editor.dat: found no such file"},
      {"NoNodelist", [](const TempDir& d) { fs::remove(d / "NODELIST.KVD"); },
       "NODELIST.KVD: found no such file"},
      {"PlayersUnreadable",
       [](const TempDir& d) {
         fs::remove(d / "data/prec.dat");
         // A directory in place of the file exists under the right name but cannot be read as a
         // file. This holds even when the tests run as root, for whom permission bits would not
         // stop a read.
         fs::create_directory(d / "data/prec.dat");
       },
       "data/prec.dat: found a file that cannot be read (access denied)"},
      {"NonPlayersAFifo",
       [](const TempDir& d) {
         fs::remove(d / "data/npcrec.dat");
         // A plain blocking open of a FIFO for reading waits until a writer comes. The check
         // therefore has to tell this file without waiting on it, or the run would not end.
         ASSERT_EQ(mkfifo((d / "data/npcrec.dat").c_str(), 0644), 0);
       },
       "data/npcrec.dat: found a file that cannot be read (access denied)"},
      {"ScreenMissing",
       [](const TempDir& d) {
         Bytes bytes = d.Read("data/editor.dat");
         for (std::size_t at = 0; at + ScreenRecord::kSize <= bytes.size();
              at += ScreenRecord::kSize) {
           ScreenRecord record(
               std::span<const std::uint8_t>(bytes).subspan(at).first<ScreenRecord::kSize>());
           // Byte 0 of the screen record is the length of its name and byte 1 the first letter, so
           // "NODE" becomes "MODE". Length and file size stay right, which leaves the absent
           // screen as the one damage. The change goes to the file's bytes, as the record is a
           // copy.
           if (record.Name() == "NODE") bytes[at + 1] = 'M';
         }
         d.Write("data/editor.dat", bytes);
       },
       "data/editor.dat, name: found no screen \"NODE\""},
      // dangling references
      {"MainMapNotFirst",
       [](const TempDir& d) {
         // The name "caves" belongs to a map file that exists, so what is wrong is the place in
         // the list and not a missing file.
         ChangeRecord<MapListEntry>(d, "data/mapcfg.dat", 0,
                                    [](auto& r) { r.SetFileName("caves"); });
       },
       "data/mapcfg.dat, record 0, FileName: found \"caves\", expected \"map\""},
      {"EmptyMapList", [](const TempDir& d) { d.Write("data/mapcfg.dat", ""); },
       "data/mapcfg.dat: found no entry"},
      {"MapFileOfAnEntryMissing", [](const TempDir& d) { fs::remove(d / "data/caves.dat"); },
       "data/caves.dat: found no such file"},
      {"AnotherMapBeyondTheList",
       [](const TempDir& d) {
         std::size_t stairs = FirstCellOf(d, "data/caves.dat", CellKind::AnotherMap);
         // LinkName holds the number of the target map as text. The sample's list has two entries,
         // 0 and 1, so 7 points beyond it.
         ChangeRecord<MapCell>(d, "data/caves.dat", stairs, [](auto& r) { r.SetLinkName("7"); });
       },
       "LinkName: found \"7\", expected a map number of the map list (0 to 1)"},
      {"TownFileMissing", [](const TempDir& d) { fs::remove(d / FirstTownFile(d)); },
       "found no such file, expected the file (the town file that data/map.dat names"},
      {"ScriptNotCompiled", [](const TempDir& d) { fs::remove(d / "SHRINE.SCR"); },
       "shrine.SCR: found no such file"},
      {"ThisBbsNotListed",
       [](const TempDir& d) {
         // The list itself is well formed, but the entry "01" of this BBS is gone.
         SetNodelist(d, "02\r\nSample Two\r\n99:100/2\r\nSouthfen\r\n-----\r\n");
       },
       "NODELIST.KVD, BbsId: found no entry \"01\", expected an entry for this BBS"},
      {"AddressThatDoesNotRead",
       [](const TempDir& d) { SetNodelist(d, kGoodNodelist + "03\r\nThree\r\n99:100\r\nX\r\n"); },
       "NODELIST.KVD, entry 3, line 13, AddressText: found \"99:100\""},
      {"IdUnfitForAPacketName",
       [](const TempDir& d) { SetNodelist(d, kGoodNodelist + "a.\r\nThree\r\n99:100/3\r\nX\r\n"); },
       "NODELIST.KVD, entry 3, line 11, BbsId: found \"a.\""},
      {"EntryCutOff", [](const TempDir& d) { SetNodelist(d, kGoodNodelist + "03\r\nThree\r\n"); },
       "NODELIST.KVD, entry 3, line 12: found an entry cut off after its line 2"},
      {"InboundDirMissing", [](const TempDir& d) { fs::remove(d / "inbound"); },
       "interbbs.cfg, record 0, InboundDir: found \"INBOUND\\x5C\", no such directory"},
  };
}

class DamagedGame : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGame, IsToldOnALineThatNamesTheFileAndChangesNothing) {
  TempDir dir;
  MakeCorrectGame(dir);
  GetParam().apply(dir);
  // The snapshot is taken after the damage and before the run, so a difference at the end can come
  // only from the check.
  Snapshot before = TakeSnapshot(dir);

  ProgramRun run = Check(dir.str());
  EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
  EXPECT_NE(run.output.find(GetParam().line), std::string::npos) << run.output;
  // The output ends in a newline, so the search for the one before it starts at size - 2. For
  // "a\nb\n", size 4, it starts at 2, finds 1 and yields "b\n". With a single line rfind gives
  // npos, and npos + 1 is 0, so the whole output is taken.
  std::string last = run.output.substr(run.output.rfind('\n', run.output.size() - 2) + 1);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(last.rfind("karncheck: ", 0), 0u) << "the summary comes last: " << run.output;
  // The text matches both "problem" and "problems", since one damage may lead to more than one
  // report.
  EXPECT_NE(last.find(" problem"), std::string::npos) << last;
  EXPECT_EQ(TakeSnapshot(dir), before) << "the check changed the directory";
}

INSTANTIATE_TEST_SUITE_P(OneDamageEach, DamagedGame, ::testing::ValuesIn(Damages()),
                         [](const auto& test) { return test.param.name; });

TEST(Karncheck, ACorrectGameAndTheSamplePassUnchanged) {
  TempDir correct;
  MakeCorrectGame(correct);
  Snapshot before = TakeSnapshot(correct);
  ProgramRun run = Check(correct.str());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The whole output is compared, so a stray note or a change in the number of files examined
  // fails here.
  EXPECT_EQ(run.output, "karncheck: no problems in 18 files of " + correct.str() + "\n");
  EXPECT_EQ(TakeSnapshot(correct), before);

  // The sample as karnsample makes it, checked from inside (no argument).
  TempDir sample;
  ProgramRun made =
      RunProgram(ProgramPath("karnsample"), {sample.str() + "/game", KARNVELD_SCREEN_LIBRARY});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  RunOptions inside;
  // With no argument karncheck takes its working directory, which is set to the new game here.
  inside.directory = sample.str() + "/game";
  run = RunProgram(ProgramPath("karncheck"), {}, inside);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("karncheck: no problems"), std::string::npos) << run.output;
}

TEST(Karncheck, FlagsThatTheGameReadsAsYesAreNotesOnly) {
  TempDir dir;
  MakeCorrectGame(dir);
  // Bytes 66 and 88 are the flags IsAlive and LockedDown in their records. They are written raw to
  // hold a number other than 0 and 1.
  ChangeRecord<CharacterRecord>(dir, "data/prec.dat", 2, [](auto& r) { r.Bytes()[66] = 5; });
  ChangeRecord<GameSettings>(dir, "karnveld.cfg", 0, [](auto& r) { r.Bytes()[88] = 2; });
  ProgramRun run = Check(dir.str());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The notes come in the order in which the files are checked, karnveld.cfg first, although the
  // test changed it second. Notes leave the exit code at 0.
  EXPECT_EQ(run.output,
            "note: karnveld.cfg, record 0, LockedDown: found 2, expected 0 or 1 (the game reads "
            "it as yes)\n"
            "note: data/prec.dat, record 2, IsAlive: found 5, expected 0 or 1 (the game reads it "
            "as yes)\n"
            "karncheck: no problems and 2 notes in 18 files of " +
                dir.str() + "\n");
}

TEST(Karncheck, ADirectoryThatCannotBeReadEndsWithTwo) {
  TempDir dir;
  // The first path does not exist and the second is a regular file. Both must end with 2, with
  // nothing on standard output and the reason on standard error.
  for (const std::string& path : {dir.str() + "/none", dir.str() + "/file"}) {
    dir.Write("file", "not a directory");
    ProgramRun run = Check(path);
    EXPECT_EQ(run.exitCode, 2) << path;
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("karncheck: " + path + ": cannot read the directory"),
              std::string::npos)
        << run.errors;
  }
}

TEST(Karncheck, KnowsTheStandardOptions) {
  ProgramRun help = RunProgram(ProgramPath("karncheck"), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.output.rfind("Usage: karncheck [DIRECTORY]\n", 0), 0u) << help.output;
  ProgramRun version = RunProgram(ProgramPath("karncheck"), {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("karncheck (Karnveld toolkit) ", 0), 0u) << version.output;
  // An unknown option ends with 2, the same code as an unreadable directory, which keeps 1 for
  // problems found in a game.
  EXPECT_EQ(RunProgram(ProgramPath("karncheck"), {"--fix"}).exitCode, 2);
}

}  // namespace
}  // namespace kv::test
