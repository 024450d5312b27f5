// Loading, saving and updating character files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/character_file.h"
#include "tests/common/test_files.h"
#include "tests/support/record_bytes.h"

namespace kv {
namespace {

using test::DosPath;
using test::ForeignRecord;
using test::JoinedBytes;
using test::TempDir;

// A foreign record holds random bytes, so its deleted flag may happen to be set. It is cleared
// here because SaveCharacters would otherwise leave the record out and upset the counts.
CharacterRecord Kept(std::uint64_t seed) {
  CharacterRecord record = ForeignRecord<CharacterRecord>(seed);
  record.SetDeleted(false);
  return record;
}

TEST(CharacterFile, SavedRecordsReadBackWithTheirBytesAndZeroLinks) {
  TempDir dir;
  dir.MakeDir("data");
  std::vector<CharacterRecord> records = {Kept(1), Kept(2), Kept(3)};
  ASSERT_EQ(SaveCharacters(DosPath(dir, "data\\prec.dat"), records), Status::Ok)
      << "a missing file is created";
  EXPECT_EQ(dir.Read("data/prec.dat").size(), 3 * CharacterRecord::kSize);

  // The path is in upper case while the file was saved in lower case, so loading must find DOS
  // names whatever their case.
  Expected<std::vector<CharacterRecord>> loaded = LoadCharacters(DosPath(dir, "DATA\\PREC.DAT"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 3u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    auto original = records[i].Bytes();
    auto back = (*loaded)[i].Bytes();
    // The first 700 bytes must survive the round trip. The Links start at byte 700 and are saved
    // as zeros, whatever the record in memory held.
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 700, back.begin()));
    EXPECT_EQ((*loaded)[i].Links(), (std::array<std::uint8_t, 8>{}));
  }
}

TEST(CharacterFile, SavingLeavesOutDeletedRecords) {
  TempDir dir;
  dir.Write("data/prec.dat", "old content");
  std::vector<CharacterRecord> records = {Kept(1), Kept(2), Kept(3)};
  // With the middle one of three deleted, the loaded records 0 and 1 must be the old 0 and 2,
  // which shows that the order is kept.
  records[1].SetDeleted(true);
  ASSERT_EQ(SaveCharacters(DosPath(dir, "data\\prec.dat"), records), Status::Ok);
  Expected<std::vector<CharacterRecord>> loaded = LoadCharacters(DosPath(dir, "data\\prec.dat"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_EQ((*loaded)[0].Alias(), records[0].Alias());
  EXPECT_EQ((*loaded)[1].Alias(), records[2].Alias());

  // With nothing left to save, the file is still written, with 0 bytes, and is not removed.
  for (CharacterRecord& record : records) record.SetDeleted(true);
  ASSERT_EQ(SaveCharacters(DosPath(dir, "data\\prec.dat"), records), Status::Ok);
  EXPECT_TRUE(dir.Exists("data/prec.dat"));
  EXPECT_EQ(dir.Read("data/prec.dat").size(), 0u);
}

TEST(CharacterFile, LoadingReadsOnlyWholeRecords) {
  TempDir dir;
  std::vector<std::uint8_t> bytes = JoinedBytes({Kept(1), Kept(2)});
  // The 100 extra bytes are less than a record, so loading must give 2 records and no error.
  bytes.resize(bytes.size() + 100, 0xEE);
  dir.Write("data/npcrec.dat", bytes);
  dir.Write("data/empty.dat", "");
  Expected<std::vector<CharacterRecord>> loaded = LoadCharacters(DosPath(dir, "data\\npcrec.dat"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->size(), 2u);
  Expected<std::vector<CharacterRecord>> empty = LoadCharacters(DosPath(dir, "data\\empty.dat"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // A missing file in an existing directory and a missing directory have statuses of their own,
  // while the empty file above loads as an empty list.
  EXPECT_EQ(LoadCharacters(DosPath(dir, "data\\prec.dat")).status(), Status::FileNotFound);
  EXPECT_EQ(LoadCharacters(DosPath(dir, "nodir\\prec.dat")).status(), Status::PathNotFound);
}

// A record of another writer: random bytes everywhere, text lengths above
// their capacities, stray Links. Only what the change sets differs
// afterwards, and the Links become zeros.
TEST(CharacterFile, UpdateInPlaceChangesOnlyWhatTheChangeSets) {
  TempDir dir;
  std::vector<CharacterRecord> records = {ForeignRecord<CharacterRecord>(7),
                                          ForeignRecord<CharacterRecord>(8)};
  // These length bytes exceed their capacities. An update that took the texts apart and wrote them
  // anew would be likely to alter them, and the byte comparison below would show it.
  records[0].Bytes()[4] = 250;   // UserName, capacity 40
  records[0].Bytes()[47] = 99;   // Alias, capacity 14
  records[0].Bytes()[697] = 40;  // HomeNodeId, capacity 2
  std::vector<std::uint8_t> bytes = JoinedBytes(records);
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  dir.Write("data/prec.dat", bytes);

  Expected<std::uint32_t> updated =
      UpdateEachCharacter(DosPath(dir, "data\\prec.dat"), [](CharacterRecord& character) {
        character.SetPlaysLeft(3);
        character.SetGameByteD(0);
      });
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 2u);

  std::vector<std::uint8_t> after = dir.Read("data/prec.dat");
  ASSERT_EQ(after.size(), bytes.size()) << "the file keeps its size";
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (std::size_t i = 0; i < CharacterRecord::kSize; ++i) {
      std::size_t at = r * CharacterRecord::kSize + i;
      std::uint8_t expected = bytes[at];
      // PlaysLeft is byte 694 and GameByteD byte 695, the two that the change sets. From 700 on
      // the Links become zeros, and the other bytes must equal the old file.
      if (i == 694) expected = 3;
      if (i == 695) expected = 0;
      if (i >= 700) expected = 0;
      ASSERT_EQ(after[at], expected) << "record " << r << " byte " << i;
    }
  }
  EXPECT_TRUE(std::equal(after.end() - 5, after.end(), bytes.end() - 5))
      << "the trailing part of a record stays";
}

TEST(CharacterFile, UpdateOfAnEmptyOrMissingFileChangesNothing) {
  TempDir dir;
  dir.Write("data/prec.dat", "");
  // The counter is shared by both updates below, so 0 at the end shows that neither the empty nor
  // the missing file led to a call.
  int calls = 0;
  auto count = [&calls](CharacterRecord&) { ++calls; };
  Expected<std::uint32_t> updated = UpdateEachCharacter(DosPath(dir, "data\\prec.dat"), count);
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 0u);
  EXPECT_EQ(dir.Read("data/prec.dat").size(), 0u);
  EXPECT_EQ(UpdateEachCharacter(DosPath(dir, "data\\npcrec.dat"), count).status(),
            Status::FileNotFound);
  EXPECT_FALSE(dir.Exists("data/npcrec.dat"));
  EXPECT_EQ(calls, 0);
}

TEST(CharacterFile, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  TempDir dir;
  std::vector<std::uint8_t> old = JoinedBytes({Kept(1)});
  dir.Write("data/prec.dat", old);
  // The limit on file size holds in the child, so this process can go on writing freely. Twenty
  // records of more than 700 bytes exceed 14000 bytes and cannot fit in 4096. The lambda's result
  // comes back as the code, 0 if the save answered DiskFull.
  int code = test::InChildWithFileSizeLimit(4096, [&] {
    std::vector<CharacterRecord> many(20, Kept(2));
    return SaveCharacters(DosPath(dir, "data\\prec.dat"), many) == Status::DiskFull ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "the save must answer the failure";
  EXPECT_EQ(dir.Read("data/prec.dat"), old);
  std::size_t entries = 0;
  // The old prec.dat must be the single entry, so a partly written file under another name would
  // raise the count to 2.
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir / "data")) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace kv
