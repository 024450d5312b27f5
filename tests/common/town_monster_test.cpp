// Town record files and the monster file.
#include <gtest/gtest.h>

#include "common/monster_record.h"
#include "common/town_record.h"
#include "tests/common/test_files.h"

namespace kv {
namespace {

using test::DosPath;
using test::ForeignRecord;
using test::TempDir;

// Exercises town files, which hold one record of 106 bytes, and the monster file, a run of
// 204-byte records addressed by an index from zero. Towns are created, loaded and saved whole
// through a path, whereas a monster file is opened as an object, worked on in place and closed
// before its final bytes are compared. Names are given with DOS separators and sometimes in
// another case than on disk, so the tests also rely on the path lookup to resolve them.
TEST(TownFile, ACreatedTownHoldsTheNewTownRecordIn106Bytes) {
  TempDir dir;
  dir.MakeDir("data");
  std::string path = DosPath(dir, TownFileName("hamlet"));
  EXPECT_EQ(TownFileName("hamlet"), "DATA\\hamlet.dat");
  EXPECT_EQ(TownFileName(""), "DATA\\.dat");
  ASSERT_EQ(CreateTown(path), Status::Ok);

  std::vector<std::uint8_t> expected(106, 0);
  expected[0] = 7;
  std::copy_n("DEFAULT", 7, expected.begin() + 1);
  expected[35] = 7;
  std::copy_n("Dungeon", 7, expected.begin() + 36);
  // Eight flag bytes, 96 to 103, are all set in a new town; index 7, checked below, is the last of
  // them. Byte 105 stays zero.
  std::fill_n(expected.begin() + 96, 8, 1);
  expected[104] = 10;
  EXPECT_EQ(dir.Read("data/hamlet.dat"), expected);

  Expected<TownRecord> town = LoadTown(path);
  ASSERT_TRUE(town);
  EXPECT_EQ(town->TownName(), "DEFAULT");
  EXPECT_TRUE(town->TownFlag(7));
  EXPECT_EQ(CreateTown(path), Status::FileExists) << "an existing town is never reset";
}

TEST(TownFile, RewritingATownKeepsTheBytesItDidNotChange) {
  TempDir dir;
  TownRecord foreign = ForeignRecord<TownRecord>(11);
  dir.Write("DATA/port.dat",
            std::vector<std::uint8_t>(foreign.Bytes().begin(), foreign.Bytes().end()));
  // The file on disk is port.dat, so asking for PORT works only because the lookup ignores case.
  std::string path = DosPath(dir, TownFileName("PORT"));
  Expected<TownRecord> town = LoadTown(path);
  ASSERT_TRUE(town);
  EXPECT_EQ(*town, foreign);
  town->SetTownNumberJ(42);
  ASSERT_EQ(SaveTown(path, *town), Status::Ok);
  TownRecord expected = foreign;
  // The town number sits in the last byte, at 105. The other 105 bytes must come back as the
  // random ones that were loaded.
  expected.Bytes()[105] = 42;
  EXPECT_EQ(dir.Read("DATA/port.dat"),
            std::vector<std::uint8_t>(expected.Bytes().begin(), expected.Bytes().end()));

  dir.Write("DATA/stub.dat", "stub");
  EXPECT_EQ(LoadTown(DosPath(dir, TownFileName("stub"))).status(), Status::Corrupt);
  EXPECT_EQ(LoadTown(DosPath(dir, TownFileName("gone"))).status(), Status::FileNotFound);
}

TEST(MonsterFile, TheDefaultMonsterReadsBackWithItsValues) {
  TempDir dir;
  dir.MakeDir("data");
  std::string path = DosPath(dir, "data\\mrec.dat");
  Expected<MonsterFile> file = MonsterFile::Create(path);
  ASSERT_TRUE(file);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(file->Append(DefaultMonster()), Status::Ok);
  ASSERT_EQ(file->Close(), Status::Ok);
  EXPECT_EQ(dir.Read("data/mrec.dat").size(), 3u * 204);

  // Reopening makes the values come from the file and not from the object that wrote them.
  file = MonsterFile::Open(path, OpenMode::ReadWrite);
  ASSERT_TRUE(file);
  // Indexes run from 0 to 2 after three appends, so 2 is the last record and reading 3 gives
  // EndOfFile.
  Expected<MonsterRecord> monster = file->Read(2);
  ASSERT_TRUE(monster);
  EXPECT_EQ(monster->MonsterName(), "Enemy");
  EXPECT_EQ(monster->HitText(), "hits for");
  EXPECT_EQ(monster->MissText(), "swings and misses");
  const std::uint8_t numbers[] = {monster->HitPercentage(), monster->DamageModifier(),
                                  monster->HitDiceMin(),    monster->HitDiceMax(),
                                  monster->DamageMin(),     monster->DamageMax(),
                                  monster->AttackCount()};
  EXPECT_EQ(std::vector<std::uint8_t>(std::begin(numbers), std::end(numbers)),
            (std::vector<std::uint8_t>{40, 0, 1, 0, 1, 8, 1}));
  EXPECT_EQ(monster->ExpPerHitDie(), 5);
  for (std::size_t i = 0; i < kMonsterLocationCount; ++i) {
    EXPECT_FALSE(monster->LivesIn(static_cast<MonsterLocation>(i)));
  }
  EXPECT_EQ(monster->MonsterReserved(), (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(file->Read(3).status(), Status::EndOfFile);
}

TEST(MonsterFile, RecordsAreWrittenInPlaceAndTheFileCutAfterACount) {
  TempDir dir;
  std::vector<std::uint8_t> bytes;
  // Different seeds give the three records different contents, so a record written to the wrong
  // place would show.
  for (std::uint64_t seed = 0; seed < 3; ++seed) {
    MonsterRecord m = ForeignRecord<MonsterRecord>(seed);
    bytes.insert(bytes.end(), m.Bytes().begin(), m.Bytes().end());
  }
  dir.Write("data/mrec.dat", bytes);
  Expected<MonsterFile> file =
      MonsterFile::Open(DosPath(dir, "data\\mrec.dat"), OpenMode::ReadWrite);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Count().value_or(0), 3u);
  Expected<MonsterRecord> last = file->Read(2);
  ASSERT_TRUE(last);
  ASSERT_EQ(file->Write(1, *last), Status::Ok);
  // The argument is a count of records to keep, not an index: 2 leaves records 0 and 1, which is
  // 408 bytes.
  ASSERT_EQ(file->TruncateAfter(2), Status::Ok);
  ASSERT_EQ(file->Close(), Status::Ok);

  std::vector<std::uint8_t> after = dir.Read("data/mrec.dat");
  ASSERT_EQ(after.size(), 2u * 204);
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 204, bytes.begin()));
  // The second record now holds what was the third, whose original bytes began at 2 * 204 = 408.
  // The first must be untouched by the write beside it.
  EXPECT_TRUE(std::equal(after.begin() + 204, after.end(), bytes.begin() + 408));
}

}  // namespace
}  // namespace kv
