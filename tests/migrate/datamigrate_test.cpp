// datamigrate run as a sysop runs it, in temporary game directories: its
// console lines, its exit code and every byte of the files it changes or
// must leave alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>

#include "tests/migrate/upgrade_fixture.h"
#include "tests/support/dir_snapshot.h"

namespace kv::test {
namespace {

// The kind and look every old kind takes, written out from the upgrade's
// table: kinds 0 to 8 in order, and forest for every other value.
struct Look {
  std::uint8_t kind;
  std::uint8_t attribute;
  std::array<std::uint8_t, 3> characters;
};
constexpr Look kForest{3, 10, {0x9D, 0x9D, 0x9D}};
constexpr std::array<Look, 9> kLooksOfOldKinds{{
    {0, 4, {0x20, 0x2A, 0x20}},
    kForest,
    {2, 7, {0x20, 0xFA, 0x20}},
    kForest,
    {4, 6, {0x5E, 0x5E, 0x5E}},
    {5, 1, {0xF7, 0xF7, 0xF7}},
    {6, 2, {0xC6, 0xCD, 0xB5}},
    {7, 13, {0xD6, 0xC1, 0xB7}},
    {8, 6, {0xDA, 0xEA, 0xBF}},
}};

Look LookOf(std::uint8_t oldKind) {
  return oldKind < kLooksOfOldKinds.size() ? kLooksOfOldKinds[oldKind] : kForest;
}

Bytes OldCell(std::size_t n, std::uint8_t kind) {
  Bytes cell = Pattern(kCellSize, static_cast<unsigned>(n));
  cell[4] = kind;
  return cell;
}

// The cell as the upgrade must write it: kind and look replaced, the last
// four bytes zero, every other byte as it was.
Bytes UpgradedCell(Bytes cell) {
  Look look = LookOf(cell[4]);
  cell[4] = look.kind;
  cell[64] = 6;
  for (std::size_t i = 0; i < 3; ++i) {
    cell[65 + 2 * i] = look.attribute;
    cell[66 + 2 * i] = look.characters[i];
  }
  for (std::size_t i = 80; i < 84; ++i) cell[i] = 0;
  return cell;
}

// The one entry of the new map list, byte for byte.
Bytes DefaultMapList() {
  Bytes entry(44, 0);
  const std::string name = "Default Map";
  entry[4] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), entry.begin() + 5);
  entry[30] = 3;
  entry[31] = 'm';
  entry[32] = 'a';
  entry[33] = 'p';
  return entry;
}

// PlaysLeft := 3 and GameByteD := 0 in every whole record, whose Links (the
// last eight bytes, no data) are written as zeros; anything after the last
// whole record stays.
Bytes UpgradedCharacters(Bytes file) {
  for (std::size_t at = 0; at + kCharacterSize <= file.size(); at += kCharacterSize) {
    file[at + 694] = 3;
    file[at + 695] = 0;
    ClearLinks(file, at);
  }
  return file;
}

constexpr std::string_view kClosingLines =
    "Thanks For Playing Karnveld!\nKarnveld Updated to version 1.70\n";

TEST(Datamigrate, ConvertsEveryCellCreatesTheListAndUpdatesBothCharacterFiles) {
  GameDir dir;
  std::vector<Bytes> cells;
  for (std::size_t n = 0; n < kCellsPerMap; ++n)
    cells.push_back(OldCell(n, static_cast<std::uint8_t>(n % 256)));
  dir.Write("data/map.dat", Join(cells));
  Bytes players = Characters(3, 100);
  Bytes npcs = Characters(2, 200);
  dir.Write("data/prec.dat", players);
  dir.Write("data/npcrec.dat", npcs);

  ProgramRun run = dir.Run("datamigrate");

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Updating Current Map  DONE\nCreating " + dir.HostPrefix() +
                            "DATA/MAPCFG.DAT DONE\nUpdating Player Record File  DONE\n"
                            "Updating NPC Record File DONE\n" +
                            std::string(kClosingLines));
  Bytes map = dir.Read("data/map.dat");
  ASSERT_EQ(map.size(), kCellsPerMap * kCellSize);
  for (std::size_t n = 0; n < kCellsPerMap; ++n) {
    Bytes cell(map.begin() + static_cast<std::ptrdiff_t>(n * kCellSize),
               map.begin() + static_cast<std::ptrdiff_t>((n + 1) * kCellSize));
    EXPECT_EQ(cell, UpgradedCell(cells[n])) << "cell " << n << ", old kind " << n % 256;
  }
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), DefaultMapList());
  EXPECT_EQ(dir.Read("data/prec.dat"), UpgradedCharacters(players));
  EXPECT_EQ(dir.Read("data/npcrec.dat"), UpgradedCharacters(npcs));
}

// A map list marks a game directory of release 1.70: the old releases have
// none. With one there, or with a file of that name that cannot be a list,
// every file stays as it was and the line names the file.
TEST(Datamigrate, LeavesAGameDirectoryWithAMapListAlone) {
  struct Case {
    std::size_t listSize;
    std::string reason;
  };
  const Case cases[] = {
      {44, "is already current (the map list of release 1.70): nothing changed"},
      {88, "is already current (the map list of release 1.70): nothing changed"},
      {132, "is already current (the map list of release 1.70): nothing changed"},
      {50, "is not a map list (50 bytes, not a multiple of 44): nothing changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listSize);
    GameDir dir;
    dir.Write("data/map.dat", Join({OldCell(0, 9), OldCell(1, 12)}));
    dir.Write("data/mapcfg.dat", Pattern(c.listSize, 1));
    dir.Write("data/cave.dat", Pattern(kCellsPerMap * kCellSize, 9));
    dir.Write("data/prec.dat", Characters(2, 5));
    dir.Write("data/npcrec.dat", Characters(1, 6));
    const Snapshot before = TakeSnapshot(dir.path(), SnapshotOf::FilesAndDirectories);

    ProgramRun run = dir.Run("datamigrate");

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, dir.HostPrefix() + "data/mapcfg.dat " + c.reason + "\n");
    EXPECT_EQ(TakeSnapshot(dir.path(), SnapshotOf::FilesAndDirectories), before);
  }
}

// An empty map list holds no map: the directory is of the old release, and
// the list is made as for one without it. The maps it may have named stay.
TEST(Datamigrate, TakesAnEmptyMapListForNone) {
  GameDir dir;
  dir.Write("data/map.dat", Bytes{});
  dir.Write("data/mapcfg.dat", Bytes{});
  Bytes cave = Pattern(kCellsPerMap * kCellSize, 9);
  dir.Write("data/cave.dat", cave);
  dir.Write("data/prec.dat", Characters(1, 5));

  ProgramRun run = dir.Run("datamigrate");

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.substr(0, 27), "Updating Current Map  DONE\n")
      << "an empty map is converted";
  EXPECT_TRUE(dir.Read("data/map.dat").empty());
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), DefaultMapList());
  EXPECT_EQ(dir.Read("data/cave.dat"), cave);
}

TEST(Datamigrate, KeepsBytesAfterTheLastWholeCell) {
  GameDir dir;
  Bytes tail = Pattern(30, 4);
  dir.Write("data/map.dat", Join({OldCell(0, 1), OldCell(1, 77), tail}));

  ProgramRun run = dir.Run("datamigrate");

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(dir.Read("data/map.dat"),
            Join({UpgradedCell(OldCell(0, 1)), UpgradedCell(OldCell(1, 77)), tail}));
}

TEST(Datamigrate, EndsWithoutTouchingAnythingWhenTheMapCannotBeOpened) {
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only map" : "missing map");
    GameDir dir;
    Bytes map = Join({OldCell(0, 1), OldCell(1, 2)});
    if (readOnly) {
      dir.Write("data/map.dat", map);
      chmod((dir / "data/map.dat").c_str(), 0444);
    }
    Bytes players = Characters(2, 7);
    dir.Write("data/prec.dat", players);

    ProgramRun run = dir.Run("datamigrate");

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output,
              "Updating Current Map  Error Opening " + dir.HostPrefix() + "DATA/MAP.DAT\n");
    EXPECT_FALSE(dir.Exists("data/mapcfg.dat"));
    EXPECT_EQ(dir.Read("data/prec.dat"), players);
    if (readOnly) {
      EXPECT_EQ(dir.Read("data/map.dat"), map);
    }
    EXPECT_FALSE(dir.Exists("data/npcrec.dat"));
  }
}

// What each state of the two character files shows on its line, and what
// becomes of the file. A file without a whole record counts as empty: its
// line stays open and the next step's text follows on it.
TEST(Datamigrate, CharacterFilesEmptyMissingOrWithATrailingPart) {
  struct Case {
    const char* name;
    bool playersExist;
    Bytes players;
    bool npcsExist;
    Bytes npcs;
    std::string characterLines;
  };
  const Bytes two = Characters(2, 40);
  const Bytes twoAndAPart = Join({Characters(2, 50), Pattern(100, 6)});
  const Case cases[] = {
      {"empty player file, no NPC file",
       true,
       {},
       false,
       {},
       "Updating Player Record File Updating NPC Record File Error Opening File\n"},
      {"no player file, empty NPC file",
       false,
       {},
       true,
       {},
       "Updating Player Record File  Error Opening File\nUpdating NPC Record File"},
      {"player file of less than one record", true, Pattern(300, 8), true, two,
       "Updating Player Record File Updating NPC Record File DONE\n"},
      {"files whose size is not a multiple of 708", true, twoAndAPart, true, twoAndAPart,
       "Updating Player Record File  DONE\nUpdating NPC Record File DONE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("data/map.dat", OldCell(0, 0));
    if (c.playersExist) dir.Write("data/prec.dat", c.players);
    if (c.npcsExist) dir.Write("data/npcrec.dat", c.npcs);

    ProgramRun run = dir.Run("datamigrate");

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Updating Current Map  DONE\nCreating " + dir.HostPrefix() +
                              "DATA/MAPCFG.DAT DONE\n" + c.characterLines +
                              std::string(kClosingLines));
    EXPECT_EQ(dir.Exists("data/prec.dat"), c.playersExist);
    EXPECT_EQ(dir.Exists("data/npcrec.dat"), c.npcsExist);
    if (c.playersExist) {
      EXPECT_EQ(dir.Read("data/prec.dat"), UpgradedCharacters(c.players));
    }
    if (c.npcsExist) {
      EXPECT_EQ(dir.Read("data/npcrec.dat"), UpgradedCharacters(c.npcs));
    }
  }
}

TEST(Datamigrate, AMapThatCannotBeWrittenStaysAsItWasAndEndsTheRun) {
  GameDir dir;
  std::vector<Bytes> cells;
  for (std::size_t n = 0; n < kCellsPerMap; ++n) cells.push_back(OldCell(n, 1));
  Bytes map = Join(cells);
  dir.Write("data/map.dat", map);
  Bytes players = Characters(1, 3);
  dir.Write("data/prec.dat", players);

  ProgramRun run = dir.RunWithFileSizeLimit("datamigrate", 4096);

  EXPECT_EQ(run.exitCode, 0) << "datamigrate ends with 0 in every case";
  EXPECT_EQ(run.output, "Updating Current Map  Error Writing " + dir.HostPrefix() +
                            "DATA/MAP.DAT: disk full\n");
  EXPECT_EQ(dir.Read("data/map.dat"), map);
  EXPECT_FALSE(dir.Exists("data/mapcfg.dat"));
  EXPECT_EQ(dir.Read("data/prec.dat"), players);
  std::size_t entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir / "data")) ++entries;
  EXPECT_EQ(entries, 2u) << "no temporary file may be left behind";
}

// The player file is updated in place, record by record: a write that fails
// part way leaves the records before it updated and the rest as they were,
// and the non-player file is not reached.
TEST(Datamigrate, ACharacterFileThatCannotBeWrittenEndsTheRunAtThatRecord) {
  GameDir dir;
  dir.Write("data/map.dat", Bytes{});
  Bytes players = Characters(3, 70);
  Bytes npcs = Characters(1, 80);
  dir.Write("data/prec.dat", players);
  dir.Write("data/npcrec.dat", npcs);

  ProgramRun run = dir.RunWithFileSizeLimit("datamigrate", 1000);

  EXPECT_EQ(run.exitCode, 0) << "datamigrate ends with 0 in every case";
  EXPECT_EQ(run.output, "Updating Current Map  DONE\nCreating " + dir.HostPrefix() +
                            "DATA/MAPCFG.DAT DONE\nUpdating Player Record File  Error Updating " +
                            dir.HostPrefix() + "DATA/PREC.DAT: disk full\n");
  Bytes expected = players;
  std::copy_n(UpgradedCharacters(players).begin(), kCharacterSize, expected.begin());
  EXPECT_EQ(dir.Read("data/prec.dat"), expected);
  EXPECT_EQ(dir.Read("data/npcrec.dat"), npcs);
}

}  // namespace
}  // namespace kv::test
