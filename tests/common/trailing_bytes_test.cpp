// The bytes after the last whole record of a record file (a part of a
// record that another program left): every rewrite, append and cut keeps
// them after the last record. Map data files are the exception: a map is
// exactly 576 cells, and any other length stays corrupt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/character_file.h"
#include "common/default_items.h"
#include "common/item_catalogue.h"
#include "common/map_files.h"
#include "common/monster_record.h"
#include "common/record_tail.h"
#include "tests/common/test_files.h"
#include "tests/support/record_bytes.h"

namespace kv {
namespace {

using test::DosPath;
using test::ForeignRecord;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

const Bytes kTail = {0xDE, 0xAD, 0x00, 0xBE, 0xEF};

template <class Record>
Bytes Joined(const std::vector<Record>& records, const Bytes& tail = {}) {
  Bytes bytes = test::JoinedBytes(records);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// A record as the rewrite leaves it: the fields the save sets, every other
// byte as it was.
CharacterRecord Saved(CharacterRecord character) {
  character.ClearLinks();
  return character;
}

// One rewrite of each file that the editor reads whole and writes back
// whole: the file of two records and a tail is read, its first record
// dropped, and saved; the second record and the same tail are left.
struct Rewrite {
  std::string_view name;
  std::function<void(const std::string& path)> rewriteKeepingTheSecond;
  Bytes secondAsWritten;
  Bytes file;
};

TEST(TrailingBytes, EveryWholeFileRewriteWritesThemBackAfterTheLastRecord) {
  std::vector<CharacterRecord> characters = {ForeignRecord<CharacterRecord>(1),
                                             ForeignRecord<CharacterRecord>(2)};
  for (CharacterRecord& character : characters) character.SetDeleted(false);
  WeaponRecord axe = DefaultWeapons()[14];
  WeaponRecord club = DefaultWeapons()[6];
  ArmorRecord leather = DefaultArmors()[2];
  ArmorRecord mail = DefaultArmors()[6];
  MapListEntry main = MainMapListEntry();
  MapListEntry woods;
  woods.SetReferenceName("Dark Woods");
  woods.SetFileName("woods");
  const std::vector<Rewrite> rewrites = {
      {"characters",
       [](const std::string& path) {
         Expected<RecordList<CharacterRecord>> file = ReadCharacterFile(path);
         EXPECT_TRUE(file);
         EXPECT_EQ(file->trailing, kTail);
         file->records[0].SetDeleted(true);
         EXPECT_EQ(SaveCharacters(path, file->records, file->trailing), Status::Ok);
       },
       Joined(std::vector{Saved(characters[1])}), Joined(characters, kTail)},
      {"weapons",
       [](const std::string& path) {
         Expected<RecordList<WeaponRecord>> file = ReadWeaponCatalogue(path);
         EXPECT_TRUE(file);
         EXPECT_EQ(file->trailing, kTail);
         file->records[0].SetDeleted(true);
         EXPECT_EQ(SaveWeaponCatalogue(path, file->records, file->trailing), Status::Ok);
       },
       Joined(std::vector{club}), Joined(std::vector{axe, club}, kTail)},
      {"armours",
       [](const std::string& path) {
         Expected<RecordList<ArmorRecord>> file = ReadArmorCatalogue(path);
         EXPECT_TRUE(file);
         EXPECT_EQ(file->trailing, kTail);
         file->records[0].SetDeleted(true);
         EXPECT_EQ(SaveArmorCatalogue(path, file->records, file->trailing), Status::Ok);
       },
       Joined(std::vector{mail}), Joined(std::vector{leather, mail}, kTail)},
      {"map list",
       [](const std::string& path) {
         Expected<RecordList<MapListEntry>> file = ReadMapListFile(path);
         EXPECT_TRUE(file);
         EXPECT_EQ(file->trailing, kTail);
         file->records[0].SetDeleted(true);
         EXPECT_EQ(SaveMapList(path, file->records, file->trailing), Status::Ok);
       },
       Joined(std::vector{woods}), Joined(std::vector{main, woods}, kTail)},
  };
  for (const Rewrite& rewrite : rewrites) {
    SCOPED_TRACE(rewrite.name);
    TempDir dir;
    dir.Write("records.dat", rewrite.file);
    rewrite.rewriteKeepingTheSecond(DosPath(dir, "records.dat"));
    Bytes expected = rewrite.secondAsWritten;
    expected.insert(expected.end(), kTail.begin(), kTail.end());
    EXPECT_EQ(dir.Read("records.dat"), expected);
  }
}

TEST(TrailingBytes, TheReadersThatDoNotRewriteStillSeeOnlyWholeRecords) {
  TempDir dir;
  dir.Write("prec.dat", Joined(std::vector{ForeignRecord<CharacterRecord>(3)}, kTail));
  Expected<std::vector<CharacterRecord>> characters = LoadCharacters(DosPath(dir, "prec.dat"));
  ASSERT_TRUE(characters);
  EXPECT_EQ(characters->size(), 1u);
  dir.Write("short.dat", kTail);
  Expected<RecordList<CharacterRecord>> only = ReadCharacterFile(DosPath(dir, "short.dat"));
  ASSERT_TRUE(only);
  EXPECT_TRUE(only->records.empty());
  EXPECT_EQ(only->trailing, kTail);
  EXPECT_EQ(TrailingByteCount(DosPath(dir, "prec.dat"), CharacterRecord::kSize).value(),
            kTail.size());
  EXPECT_EQ(TrailingByteCount(DosPath(dir, "missing.dat"), 708).status(), Status::FileNotFound);
}

TEST(TrailingBytes, AnEntryAppendedToTheMapListGoesBeforeThem) {
  TempDir dir;
  const MapListEntry main = MainMapListEntry();
  dir.Write("mapcfg.dat", Joined(std::vector{main}, kTail));
  MapListEntry woods;
  woods.SetReferenceName("Dark Woods");
  woods.SetFileName("woods");
  ASSERT_EQ(AppendMapListEntry(DosPath(dir, "mapcfg.dat"), woods), Status::Ok);
  EXPECT_EQ(dir.Read("mapcfg.dat"), Joined(std::vector{main, woods}, kTail));
}

// The monster file is worked on in place: adding a record and cutting the
// file after a record keep the tail behind the last record, and an append
// that fails part way leaves the file as it was.
TEST(TrailingBytes, TheMonsterFileKeepsThemThroughAppendsAndCuts) {
  TempDir dir;
  const MonsterRecord imp = ForeignRecord<MonsterRecord>(4);
  const MonsterRecord ghoul = ForeignRecord<MonsterRecord>(5);
  const MonsterRecord added = DefaultMonster();
  dir.Write("mrec.dat", Joined(std::vector{imp, ghoul}, kTail));
  Expected<MonsterFile> file = MonsterFile::Open(DosPath(dir, "mrec.dat"), OpenMode::ReadWrite);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->TrailingByteCount().value(), kTail.size());
  ASSERT_EQ(file->Append(added), Status::Ok);
  EXPECT_EQ(dir.Read("mrec.dat"), Joined(std::vector{imp, ghoul, added}, kTail));
  ASSERT_EQ(file->TruncateAfter(1), Status::Ok);
  EXPECT_EQ(dir.Read("mrec.dat"), Joined(std::vector{imp}, kTail));
  ASSERT_EQ(file->TruncateAfter(1), Status::Ok) << "nothing to cut: the tail stays";
  EXPECT_EQ(dir.Read("mrec.dat"), Joined(std::vector{imp}, kTail));
  ASSERT_EQ(file->Close(), Status::Ok);

  const Bytes before = dir.Read("mrec.dat");
  int failure = test::InChildWithFileSizeLimit(300, [&] {
    Expected<MonsterFile> limited =
        MonsterFile::Open(DosPath(dir, "mrec.dat"), OpenMode::ReadWrite);
    if (!limited) return 1;
    return limited->Append(added) == Status::DiskFull ? 0 : 2;
  });
  EXPECT_EQ(failure, 0);
  EXPECT_EQ(dir.Read("mrec.dat"), before);
}

TEST(TrailingBytes, AMonsterFileOfOnlyATailGetsItsFirstRecordBeforeIt) {
  TempDir dir;
  dir.Write("mrec.dat", kTail);
  Expected<MonsterFile> file = MonsterFile::Open(DosPath(dir, "mrec.dat"), OpenMode::ReadWrite);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Count().value(), 0u);
  ASSERT_EQ(file->Append(DefaultMonster()), Status::Ok);
  EXPECT_EQ(dir.Read("mrec.dat"), Joined(std::vector{DefaultMonster()}, kTail));
}

TEST(TrailingBytes, AMapWithMoreOrFewerBytesThan576CellsStaysCorrupt) {
  TempDir dir;
  for (std::size_t size : {576 * 84 + kTail.size(), std::size_t{576 * 84 - 1}}) {
    SCOPED_TRACE(size);
    dir.Write("woods.dat", std::string(size, 'w'));
    EXPECT_EQ(LoadMap(DosPath(dir, "woods.dat")).status(), Status::Corrupt);
  }
}

}  // namespace
}  // namespace kv
