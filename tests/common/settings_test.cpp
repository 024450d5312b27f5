// The game settings file and the inter-BBS settings file.
#include <gtest/gtest.h>

#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "tests/common/test_files.h"

namespace kv {
namespace {

using test::DosPath;
using test::ForeignRecord;
using test::TempDir;

// Checks the two settings files byte for byte, by writing known or seeded bytes into a temporary
// directory, running the load, save or change functions on them and reading the raw file back.
// Expected images are built by hand, where a text is one length byte followed by its characters,
// or are copied from a seeded record with the few changed bytes replaced. Loading game settings
// creates a missing file, while plain reading and the inter-BBS load only report it. A file too
// short for its record is reported as corrupt and left as it is.
void PutText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view text) {
  bytes[offset] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

TEST(GameSettingsFile, AMissingFileIsCreatedWithTheDefaultRecord) {
  TempDir dir;
  Expected<GameSettings> settings = LoadGameSettings(DosPath(dir, "karnveld.cfg"));
  ASSERT_TRUE(settings);

  // The three texts start 26 bytes apart, so each has a length byte and room for 25 characters,
  // and the first single-byte setting falls at 78. Bytes not set here must be zero in the file.
  std::vector<std::uint8_t> expected(134, 0);
  PutText(expected, 0, kDefaultBbsName);
  PutText(expected, 26, kDefaultSysopFirstName);
  PutText(expected, 52, kDefaultSysopLastName);
  expected[78] = 1;   // SettingD
  expected[79] = 15;  // SettingE
  expected[80] = 50;  // SettingF
  expected[87] = 1;   // AutoMode
  expected[89] = 5;   // SettingK
  EXPECT_EQ(dir.Read("karnveld.cfg"), expected);
  EXPECT_EQ(std::vector<std::uint8_t>(settings->Bytes().begin(), settings->Bytes().end()),
            expected);
  EXPECT_FALSE(settings->LockedDown());
  EXPECT_TRUE(settings->GameText1().empty());
}

TEST(GameSettingsFile, ADefaultFileThatCannotBeWrittenWholeIsNotLeftBehind) {
  TempDir dir;
  // The limit of 100 bytes is below the 134 of the record, so the write fails part way. It applies
  // in a child process, whose exit code 0 means DiskFull was returned, and the parent then looks
  // for leftovers.
  int code = test::InChildWithFileSizeLimit(100, [&] {
    return LoadGameSettings(DosPath(dir, "karnveld.cfg")).status() == Status::DiskFull ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(dir.Exists("karnveld.cfg")) << "a stub would read as corrupt at the next start";
}

TEST(GameSettingsFile, AnExistingFileIsReadAndNeverReplaced) {
  TempDir dir;
  GameSettings foreign = ForeignRecord<GameSettings>(3);
  // Three extra bytes make the file 137 long: the load must take the first 134 and tolerate the
  // rest. The upper-case name on disk also shows that the lookup ignores case.
  std::vector<std::uint8_t> bytes(foreign.Bytes().size() + 3, 9);
  std::copy(foreign.Bytes().begin(), foreign.Bytes().end(), bytes.begin());
  dir.Write("KARNVELD.CFG", bytes);
  Expected<GameSettings> settings = LoadGameSettings(DosPath(dir, "karnveld.cfg"));
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings, foreign);
  EXPECT_EQ(dir.Read("KARNVELD.CFG"), bytes);

  // 125 bytes are fewer than the 134 of a record, so this must be Corrupt and not be treated like
  // a missing file, which would be replaced by defaults.
  std::vector<std::uint8_t> early(125, 'e');
  dir.Write("short.cfg", early);
  EXPECT_EQ(LoadGameSettings(DosPath(dir, "short.cfg")).status(), Status::Corrupt);
  EXPECT_EQ(dir.Read("short.cfg"), early) << "a short file is not overwritten";
  EXPECT_EQ(ReadGameSettings(DosPath(dir, "missing.cfg")).status(), Status::FileNotFound);
  EXPECT_FALSE(dir.Exists("missing.cfg"));
}

TEST(GameSettingsFile, RewritingKeepsEveryByteThatWasNotChanged) {
  TempDir dir;
  GameSettings foreign = ForeignRecord<GameSettings>(4);
  // A length of 200 cannot fit the field, yet it has to survive the rewrite, so saving must not
  // normalise fields that nobody set.
  foreign.Bytes()[0] = 200;  // BbsName length above its capacity
  dir.Write("karnveld.cfg",
            std::vector<std::uint8_t>(foreign.Bytes().begin(), foreign.Bytes().end()));
  std::string path = DosPath(dir, "karnveld.cfg");
  Expected<GameSettings> settings = ReadGameSettings(path);
  ASSERT_TRUE(settings);
  settings->SetSysopFirstName("Ann");
  settings->SetInterBbsEnabled(true);
  ASSERT_EQ(SaveGameSettings(path, *settings), Status::Ok);

  std::vector<std::uint8_t> after = dir.Read("karnveld.cfg");
  ASSERT_EQ(after.size(), 134u);
  for (std::size_t i = 0; i < 134; ++i) {
    std::uint8_t expected = foreign.Bytes()[i];
    // Setting "Ann" changes only the length at 26 and the characters at 27 to 29. What followed in
    // the old text, from byte 30 on, stays.
    if (i == 26) expected = 3;
    if (i >= 27 && i < 30) expected = static_cast<std::uint8_t>("Ann"[i - 27]);
    if (i == 95) expected = 1;
    EXPECT_EQ(after[i], expected) << "byte " << i;
  }
}

TEST(GameSettingsFile, ChangingTheLockRereadsTheFileAndSetsOnlyTheLock) {
  TempDir dir;
  GameSettings onDisk = ForeignRecord<GameSettings>(5);
  // A random byte could already read as locked, so the lock is cleared first to make the change
  // visible.
  onDisk.SetLockedDown(false);
  onDisk.SetPlaysPerDay(7);
  dir.Write("karnveld.cfg",
            std::vector<std::uint8_t>(onDisk.Bytes().begin(), onDisk.Bytes().end()));
  // The copy in memory starts out different from the file. Afterwards it must equal the file's
  // record plus the lock, so stale values in memory never reach the disk.
  GameSettings inMemory = DefaultGameSettings();
  ASSERT_EQ(ChangeLockedDown(DosPath(dir, "karnveld.cfg"), true, inMemory), Status::Ok);
  GameSettings expected = onDisk;
  expected.SetLockedDown(true);
  EXPECT_EQ(inMemory, expected);
  EXPECT_EQ(dir.Read("karnveld.cfg"),
            std::vector<std::uint8_t>(expected.Bytes().begin(), expected.Bytes().end()));

  GameSettings untouched = inMemory;
  EXPECT_EQ(ChangeLockedDown(DosPath(dir, "gone.cfg"), false, inMemory), Status::FileNotFound);
  EXPECT_EQ(inMemory, untouched);
  EXPECT_FALSE(dir.Exists("gone.cfg"));
}

TEST(GameSettingsFile, AnEarlyRecordCarriesOverItsFirst89BytesExactly) {
  EarlyGameSettings early = ForeignRecord<EarlyGameSettings>(6);
  GameSettings settings = CarryOverEarlyGameSettings(early);
  // Byte 88 is the last one copied. Byte 89 becomes 0 here, although the default record holds 5
  // there, so the added part is zeroed and not filled with defaults.
  for (std::size_t i = 0; i < 134; ++i) {
    EXPECT_EQ(settings.Bytes()[i], i < 89 ? early.Bytes()[i] : 0) << "byte " << i;
  }
  EXPECT_EQ(settings.BbsName(), early.BbsName());
  EXPECT_EQ(settings.LockedDown(), early.LockedDown());
}

TEST(InterBbsSettingsFile, TheSetupCreatesAMissingFileWithTheEmptyRecord) {
  TempDir dir;
  EXPECT_EQ(LoadInterBbsSettings(DosPath(dir, "interbbs.cfg")).status(), Status::FileNotFound);
  EXPECT_FALSE(dir.Exists("interbbs.cfg")) << "plain loading creates nothing";

  Expected<InterBbsSettings> settings = LoadOrCreateInterBbsSettings(DosPath(dir, "interbbs.cfg"));
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings, InterBbsSettings{});
  EXPECT_EQ(dir.Read("interbbs.cfg"), std::vector<std::uint8_t>(167, 0));
}

TEST(InterBbsSettingsFile, SavedSettingsReadBackFromAFileOf167Bytes) {
  TempDir dir;
  InterBbsSettings settings;
  settings.SetInboundDir("C:\\PACKETS\\");
  settings.SetOutboundDir("C:\\FD\\NETMAIL\\");
  settings.SetLeagueId("LG");
  settings.SetNodeId("BB");
  settings.SetMailerType(kMailerFrontDoor);
  std::string path = DosPath(dir, "interbbs.cfg");
  ASSERT_EQ(SaveInterBbsSettings(path, settings), Status::Ok);
  EXPECT_EQ(dir.Read("interbbs.cfg").size(), 167u);
  Expected<InterBbsSettings> back = LoadInterBbsSettings(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, settings);
  EXPECT_EQ(back->OutboundDir(), "C:\\FD\\NETMAIL\\");

  // Only a missing file is created. One of 5 bytes exists, so even the creating load refuses it
  // and leaves its length unchanged.
  dir.Write("interbbs.cfg", "short");
  EXPECT_EQ(LoadOrCreateInterBbsSettings(path).status(), Status::Corrupt);
  EXPECT_EQ(dir.Read("interbbs.cfg").size(), 5u);
}

}  // namespace
}  // namespace kv
