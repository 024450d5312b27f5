// cfgmigrate run as a sysop runs it, in temporary game directories: its
// console lines, its exit code and every byte of the files it converts,
// deletes or must leave alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/migrate/upgrade_fixture.h"
#include "tests/support/dir_snapshot.h"

namespace kv::test {
namespace {

constexpr std::string_view kSuccessOutput =
    "Updating Karnveld Config\n\nUpdating Karnveld Player Records\n"
    "Karnveld updated to version 1_50\n";
constexpr std::string_view kNotFoundOutput =
    "Updating Karnveld Config\n\nCould not find Karnveld.cfg!\n"
    "cfgmigrate.EXE needs to be run from the Karnveld Directory\n";
// The news and mail files of the old releases, as a DOS installation may
// have named them: names match without regard to letter case.
constexpr std::string_view kMessageFiles[] = {"NEWNEWS.BBS", "oldnews.bbs", "Mail.Bbs"};

// The 134-byte record made from the first 125 bytes of a settings file: its
// bytes 0 to 88, SettingK 5, and zeros after.
Bytes ConvertedSettings(const Bytes& old) {
  Bytes converted(old.begin(), old.begin() + 89);
  converted.push_back(5);
  converted.resize(134, 0);
  return converted;
}

// GameByteB := 1 and the eight GameBytesB := 0 in every whole record, whose
// Links (the last eight bytes, no data) are written as zeros.
Bytes UpgradedPlayers(Bytes file) {
  for (std::size_t at = 0; at + kCharacterSize <= file.size(); at += kCharacterSize) {
    file[at + 649] = 1;
    for (std::size_t i = 653; i < 661; ++i) file[at + i] = 0;
    ClearLinks(file, at);
  }
  return file;
}

void WriteMessageFiles(const GameDir& dir) {
  for (std::string_view name : kMessageFiles) dir.Write(name, "news of the old release\r\n");
}

TEST(Cfgmigrate, ConvertsTheSettingsDeletesTheMessageFilesAndUpdatesThePlayers) {
  GameDir dir;
  Bytes old = Pattern(125, 1);
  dir.Write("karnveld.cfg", old);
  WriteMessageFiles(dir);
  Bytes players = Characters(3, 10);
  Bytes npcs = Characters(2, 20);
  dir.Write("data/prec.dat", players);
  dir.Write("data/npcrec.dat", npcs);

  ProgramRun run = dir.Run("cfgmigrate");

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, kSuccessOutput);
  EXPECT_EQ(dir.Read("karnveld.cfg"), ConvertedSettings(old));
  EXPECT_FALSE(dir.Exists("karnveld.new"));
  for (std::string_view name : kMessageFiles) EXPECT_FALSE(dir.Exists(name)) << name;
  EXPECT_EQ(dir.Read("data/prec.dat"), UpgradedPlayers(players));
  EXPECT_EQ(dir.Read("data/npcrec.dat"), npcs) << "the NPC file is not touched";
}

// Only the 125-byte settings of release 1.0 or 1.1 are converted. Settings
// that are already current, or of any other size past a record, leave every
// file as it was, the message files included, and the line says why.
TEST(Cfgmigrate, LeavesSettingsThatAreNotOfTheEarlyReleasesAlone) {
  struct Case {
    std::size_t size;
    std::string line;
  };
  const Case cases[] = {
      {134,
       "karnveld.cfg is already current (the settings of release 1.5 or later): nothing changed"},
      {126,
       "karnveld.cfg is not a settings file of release 1.0 or 1.1 (126 bytes, not 125): nothing "
       "changed"},
      {268,
       "karnveld.cfg is not a settings file of release 1.0 or 1.1 (268 bytes, not 125): nothing "
       "changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    GameDir dir;
    dir.Write("karnveld.cfg", Pattern(c.size, 2));
    WriteMessageFiles(dir);
    dir.Write("data/prec.dat", Characters(2, 30));
    const Snapshot before = TakeSnapshot(dir.path(), SnapshotOf::FilesAndDirectories);

    ProgramRun run = dir.Run("cfgmigrate");

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "Updating Karnveld Config\n\n" + c.line + "\n");
    EXPECT_EQ(TakeSnapshot(dir.path(), SnapshotOf::FilesAndDirectories), before);
  }
}

TEST(Cfgmigrate, AnEmptyPlayerFileStaysEmpty) {
  GameDir dir;
  dir.Write("karnveld.cfg", Pattern(125, 3));
  dir.Write("data/prec.dat", Bytes{});

  ProgramRun run = dir.Run("cfgmigrate");

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, kSuccessOutput);
  EXPECT_TRUE(dir.Exists("data/prec.dat"));
  EXPECT_TRUE(dir.Read("data/prec.dat").empty());
}

TEST(Cfgmigrate, StopsBeforeChangingAnythingWithoutAReadableSettingsFile) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "settings file shorter than a record" : "no settings file");
    GameDir dir;
    Bytes shortFile = Pattern(124, 4);
    if (present) dir.Write("karnveld.cfg", shortFile);
    WriteMessageFiles(dir);
    Bytes players = Characters(1, 40);
    dir.Write("data/prec.dat", players);

    ProgramRun run = dir.Run("cfgmigrate");

    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output, kNotFoundOutput);
    for (std::string_view name : kMessageFiles) EXPECT_TRUE(dir.Exists(name)) << name;
    EXPECT_FALSE(dir.Exists("karnveld.new"));
    EXPECT_EQ(dir.Exists("karnveld.cfg"), present);
    if (present) {
      EXPECT_EQ(dir.Read("karnveld.cfg"), shortFile);
    }
    EXPECT_EQ(dir.Read("data/prec.dat"), players);
  }
}

TEST(Cfgmigrate, AMissingPlayerFileEndsTheRunAfterTheSettingsWereConverted) {
  GameDir dir;
  Bytes old = Pattern(125, 5);
  dir.Write("karnveld.cfg", old);
  dir.MakeDir("data");

  ProgramRun run = dir.Run("cfgmigrate");

  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "Updating Karnveld Config\n\nUpdating Karnveld Player Records\n"
            "Could not update " +
                dir.HostPrefix() + "data/prec.dat: file not found\n");
  EXPECT_EQ(dir.Read("karnveld.cfg"), ConvertedSettings(old));
  EXPECT_FALSE(dir.Exists("karnveld.new"));
}

TEST(Cfgmigrate, ANewSettingsFileThatCannotBeWrittenLeavesTheOldOne) {
  GameDir dir;
  Bytes old = Pattern(125, 6);
  dir.Write("karnveld.cfg", old);
  Bytes players = Characters(1, 60);
  dir.Write("data/prec.dat", players);

  ProgramRun run = dir.RunWithFileSizeLimit("cfgmigrate", 100);

  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output, "Updating Karnveld Config\n\nCould not write karnveld.new: disk full\n");
  EXPECT_EQ(dir.Read("karnveld.cfg"), old);
  EXPECT_FALSE(dir.Exists("karnveld.new")) << "a part-written new file is removed";
  EXPECT_EQ(dir.Read("data/prec.dat"), players);
}

TEST(Cfgmigrate, AConsoleThatCannotBeWrittenEndsTheRunAtOnce) {
  GameDir dir;
  Bytes old = Pattern(125, 7);
  dir.Write("karnveld.cfg", old);
  WriteMessageFiles(dir);

  ProgramRun run = dir.Run("cfgmigrate", [] { dup2(open("/dev/full", O_WRONLY), 1); });

  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("disk full"), std::string::npos) << run.errors;
  EXPECT_EQ(dir.Read("karnveld.cfg"), old);
  for (std::string_view name : kMessageFiles) EXPECT_TRUE(dir.Exists(name)) << name;
}

}  // namespace
}  // namespace kv::test
