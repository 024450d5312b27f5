// The sample game directory that karnsample makes: every file as the
// toolkit and the game read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/character_file.h"
#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "common/item_catalogue.h"
#include "common/map_files.h"
#include "common/town_record.h"
#include "common/upper_case.h"
#include "platform/file_ops.h"
#include "sample/sample_game.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/nodelist.h"

namespace kv::test {
namespace {

// Each test gets its own temporary directory and has karnsample, run as a separate program, make
// the sample in "game" below it. The result is then read back through the toolkit's own loaders,
// or recompiled with lorecomp, and checked for links that lead nowhere. The remaining tests cover
// which target directories are accepted and what a failed run leaves behind. The fixture does not
// make the sample by itself: a test calls Make when its directory is ready, and checks the exit
// code itself because some runs are meant to fail.
class SampleGameTest : public ::testing::Test {
 protected:
  // Joins with a backslash, the form the toolkit's file functions are given here. Checks made
  // through std::filesystem build their paths from `dir` with forward slashes instead.
  std::string Path(std::string_view relative) const {
    return (dir / "game").string() + "\\" + std::string(relative);
  }
  ProgramRun Make() const {
    return RunProgram(ProgramPath("karnsample"),
                      {(dir / "game").string(), KARNVELD_SCREEN_LIBRARY});
  }
  TempDir dir;
};

TEST_F(SampleGameTest, HoldsEveryFileOfAGameReadableByTheToolkit) {
  ProgramRun run = Make();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (std::string_view folder : {"data", "screens", "outbound", "inbound", "netmail"}) {
    EXPECT_TRUE(std::filesystem::is_directory(dir / "game" / folder)) << folder;
  }
  EXPECT_EQ(ReadWholeFile(Path("data\\editor.dat")).value_or(std::vector<std::uint8_t>{}),
            ReadWholeFile(KARNVELD_SCREEN_LIBRARY).value_or(std::vector<std::uint8_t>{}));

  // The size is asserted, not just expected, because the entries are indexed below and the second
  // one supplies the file name of the caves map.
  auto list = LoadMapList(Path("data\\mapcfg.dat"));
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].ReferenceName(), "Default Map");
  EXPECT_EQ((*list)[0].FileName(), "map");
  auto mainMap = LoadMap(Path("data\\map.dat"));
  ASSERT_TRUE(mainMap.ok());
  auto caves = LoadMap(Path(MapDataFileName((*list)[1].FileName())));
  ASSERT_TRUE(caves.ok());
  int towns = 0;
  for (std::size_t i = 0; i < kMapCellCount; ++i) {
    const MapCell& cell = (*mainMap)[i];
    // Cells are stored row by row, 24 to a row: index 50 is column 2 (50 % 24) of row 2 (50 / 24),
    // both counted from 0.
    EXPECT_EQ(cell.Position(), MapCellPosition(static_cast<int>(i % 24), static_cast<int>(i / 24)));
    EXPECT_EQ(cell.GlyphsLength(), 6);
    if (cell.Kind() == CellKind::Town) {
      ++towns;
      // A town cell holds only a name, so the town file it leads to must exist and load.
      auto town = LoadTown(Path(TownFileName(cell.LinkName())));
      EXPECT_TRUE(town.ok()) << cell.LinkName();
    }
    if (cell.Kind() == CellKind::AnotherMap) {
      // The link is a number held as text, the same as the index under which the caves map was
      // taken from the map list above.
      EXPECT_EQ(cell.LinkName(), "1");
    }
    EXPECT_EQ((*caves)[i].Position(), cell.Position());
  }
  EXPECT_EQ(towns, 3);

  auto players = LoadCharacters(Path("data\\prec.dat"));
  ASSERT_TRUE(players.ok());
  EXPECT_EQ(players->size(), 4u);
  EXPECT_EQ(std::count_if(players->begin(), players->end(),
                          [](const auto& p) { return p.KarnveldStatus(); }),
            1);
  auto nonPlayers = LoadCharacters(Path("data\\npcrec.dat"));
  ASSERT_TRUE(nonPlayers.ok());
  EXPECT_EQ(nonPlayers->size(), 3u);
  EXPECT_EQ((*nonPlayers)[0].UserName(), "NPC");

  // Read as raw bytes: the size must be exactly six records, so a cut-off or extra record fails.
  std::vector<std::uint8_t> monsters =
      ReadWholeFile(Path("data\\mrec.dat")).value_or(std::vector<std::uint8_t>{});
  ASSERT_EQ(monsters.size(), 6 * MonsterRecord::kSize);
  for (const MonsterRecord& monster : SampleMonsters()) {
    // The limit applies to the name and the text together, so a longer monster name leaves less
    // room for its hit and miss texts.
    EXPECT_LE(monster.MonsterName().size() + monster.HitText().size(), kMaxNameAndHitTextLength);
    EXPECT_LE(monster.MonsterName().size() + monster.MissText().size(), kMaxNameAndMissTextLength);
  }
  // The leading backslash doubles the separator after "game", and the file must still be found.
  auto weapons = LoadWeaponCatalogue(Path("\\data\\weapon.dat"));
  auto armors = LoadArmorCatalogue(Path("data\\Armor.dat"));
  ASSERT_TRUE(weapons.ok() && armors.ok());
  EXPECT_EQ(weapons->size(), 4u);
  EXPECT_EQ(armors->size(), 3u);
  for (const WeaponRecord& weapon : *weapons) EXPECT_TRUE(BelongsInCatalogue(weapon));

  auto settings = ReadGameSettings(Path("karnveld.cfg"));
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings->BbsName(), "Karnveld Sample BBS");
  EXPECT_TRUE(settings->InterBbsEnabled());
  auto league = LoadInterBbsSettings(Path("interbbs.cfg"));
  ASSERT_TRUE(league.ok());
  EXPECT_EQ(league->LeagueId(), "KV");
  EXPECT_EQ(league->NodeId(), "01");
  // Named from the game directory in upper case, as the editor writes them;
  // the file services still find them.
  EXPECT_EQ(league->InboundDir(), "INBOUND\\");
  // The setting ends in its own backslash, so adding the pattern gives "INBOUND\*.*", while the
  // directory on disk was checked above as "inbound".
  EXPECT_TRUE(FindFiles(Path(league->InboundDir() + "*.*"), attr::AnyFile).ok());
  EXPECT_TRUE(FindFiles(Path(league->OutboundDir() + "*.*"), attr::AnyFile).ok());

  Nodelist nodelist = ReadNodelist(Path("NODELIST.KVD"));
  ASSERT_EQ(nodelist.size(), 3u);
  // The first node of the list is this system itself, so its number must agree with interbbs.cfg.
  EXPECT_EQ(nodelist[0].bbsId, league->NodeId());
  EXPECT_EQ(nodelist[2].addressText, "2:250/33.1");
  EXPECT_EQ(nodelist[1].regionName, "Westmarch");
}

// Each script's compiled file is what lorecomp makes of its source, and
// every Script File cell of both maps names one of them.
TEST_F(SampleGameTest, ScriptsCompileToTheirScrFilesAndTheMapsNameThem) {
  ASSERT_EQ(Make().exitCode, 0);
  std::vector<std::string> names;
  for (const SampleScript& script : SampleScripts()) {
    SCOPED_TRACE(script.name);
    names.push_back(script.name);
    // Each script is compiled in a directory of its own, so lorecomp cannot overwrite the sample's
    // .SCR file and leave the comparison below with nothing to tell apart.
    std::filesystem::create_directory(dir / script.name);
    std::filesystem::copy_file(dir / "game" / (script.name + ".TXT"),
                               dir / script.name / (script.name + ".TXT"));
    RunOptions inScriptDir;
    inScriptDir.directory = (dir / script.name).string();
    ProgramRun compiled = RunProgram(ProgramPath("lorecomp"), {script.name + ".TXT"}, inScriptDir);
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
    EXPECT_EQ(dir.Read(script.name + "/" + script.name + ".SCR"),
              dir.Read("game/" + script.name + ".SCR"));
    EXPECT_FALSE(script.compiled.empty());
  }
  std::vector<std::string> named;
  for (std::string_view map : {"data\\map.dat", "data\\caves.dat"}) {
    auto cells = LoadMap(Path(map));
    ASSERT_TRUE(cells.ok()) << map;
    for (const MapCell& cell : *cells) {
      // Only the cell's link is put in upper case, so the names in SampleScripts must already be
      // in upper case to match.
      if (cell.Kind() == CellKind::ScriptFile) named.push_back(UpperCase(cell.LinkName()));
    }
  }
  std::sort(named.begin(), named.end());
  std::sort(names.begin(), names.end());
  // Both lists are sorted and keep duplicates, so each script must be named by exactly one cell
  // across the two maps. A script that is never linked, or linked twice, fails here.
  EXPECT_EQ(named, names);
}

TEST_F(SampleGameTest, LeavesADirectoryThatHoldsFilesAlone) {
  // One file is enough to make the directory count as occupied. It bears the name of a sample
  // file, so going ahead would overwrite it.
  dir.Write("game/karnveld.cfg", "mine");
  ProgramRun run = Make();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("already holds files"), std::string::npos) << run.errors;
  // "mine" is four bytes long; a settings file written over it would show in the size.
  EXPECT_EQ(dir.Read("game/karnveld.cfg").size(), 4u);
  // The refusal has to come before any folder is created.
  EXPECT_FALSE(dir.Exists("game/data"));
}

// When the screen library it copies cannot be read, the sysop gets the
// reason and the directory is left as it was, so that the same command with
// the right library works.
TEST_F(SampleGameTest, AMissingScreenLibraryLeavesNothingBehindAndTheRetryWorks) {
  const std::string game = (dir / "game").string();
  // The "nowhere" directory is never made, so the library path cannot be opened.
  ProgramRun failed =
      RunProgram(ProgramPath("karnsample"), {game, (dir / "nowhere/editor.dat").string()});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.errors.find("editor.dat"), std::string::npos) << failed.errors;
  EXPECT_TRUE(!std::filesystem::exists(dir / "game") || std::filesystem::is_empty(dir / "game"));

  // Uses the same target again. Files left by the failed run would bring the "already holds files"
  // refusal instead of a sample.
  ProgramRun retried = Make();
  EXPECT_EQ(retried.exitCode, 0) << retried.errors;
  EXPECT_TRUE(dir.Exists("game/data/editor.dat"));
}

// Where the sample may go besides a new directory: an existing empty one,
// and one whose parent directories are still to be made, named relative to
// where karnsample runs.
TEST_F(SampleGameTest, TakesAnEmptyDirectoryOrMakesTheMissingParents) {
  struct Case {
    const char* what;
    const char* makeFirst;  // a directory made before the run, if any
    const char* target;     // inside the directory karnsample runs in
    bool namedRelative;
    const char* made;  // a file of the sample that must be there
  };
  const Case cases[] = {
      {"an existing empty directory", "game", "game", false, "game/karnveld.cfg"},
      {"missing parents", nullptr, "a/b", true, "a/b/data/editor.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for each case, so what one run makes cannot help the next.
    TempDir place;
    if (c.makeFirst != nullptr) place.MakeDir(c.makeFirst);
    RunOptions options;
    options.directory = place.str();
    // A relative target is passed as it stands and resolves against options.directory: "a/b" must
    // end up as a/b below `place`, with neither level there beforehand.
    const std::string target = c.namedRelative ? c.target : (place / c.target).string();
    ProgramRun run =
        RunProgram(ProgramPath("karnsample"), {target, KARNVELD_SCREEN_LIBRARY}, options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(place.Exists(c.made));
  }
}

}  // namespace
}  // namespace kv::test
