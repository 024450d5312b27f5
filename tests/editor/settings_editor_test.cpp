// The game settings editor on the "CONFIG" screen.
#include <gtest/gtest.h>

#include "common/game_settings.h"
#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

// Each test saves a settings file if it needs one, calls Start, then lets Edit drive the editor
// with scripted keys. What comes out is checked in three places: the settings held in State, the
// file on disk and the text left on the screen. The order matters: a file the editor is to show is
// saved before Start, and one changed behind the editor's back is saved after it.
class SettingsEditorTest : public EditorTest {
 protected:
  // Reads the file afresh on each call, so it tells what was really saved, not what State holds. A
  // failed read fails the test but still returns default settings, so the remaining checks run.
  GameSettings OnDisk() const {
    auto settings = ReadGameSettings("karnveld.cfg");
    EXPECT_TRUE(settings.ok());
    return settings.value_or(GameSettings());
  }
  // Runs the editor with these keys; the keys must end by leaving it.
  void Edit(std::string_view typed) {
    // The keys must be queued before the call, because the editor takes them while it runs. A key
    // left over afterwards means it ended earlier than the test intended.
    keys.Type(typed);
    SettingsEditor(State());
    EXPECT_EQ(keys.Remaining(), 0u);
  }
};

TEST_F(SettingsEditorTest, ShowsEveryValueInWhiteAtItsPlace) {
  GameSettings settings = DefaultGameSettings();
  settings.SetBbsName("The Keep");
  settings.SetSettingG(-1234);
  settings.SetSettingH(77);
  settings.SetPlaysPerDay(3);
  settings.SetLockedDown(true);
  ASSERT_EQ(SaveGameSettings("karnveld.cfg", settings), Status::Ok);
  Start();
  Edit("Q");
  // Leaving does not redraw, so the form is still there.
  EXPECT_EQ(Text(45, 2, 6), "Locked");
  EXPECT_EQ(Text(16, 4, 9), "The Keep ");
  EXPECT_EQ(Text(25, 5, 6), "Sysop ");
  EXPECT_EQ(Text(26, 7, 3), "YES");
  EXPECT_EQ(Text(49, 8, 3), "15 ");
  EXPECT_EQ(Text(41, 9, 3), "50 ");
  EXPECT_EQ(Text(29, 10, 6), "-1234 ");
  EXPECT_EQ(Text(43, 11, 3), "77 ");
  EXPECT_EQ(Text(26, 12, 14), "Auto          ");
  EXPECT_EQ(Text(26, 13, 3), "No ");
  EXPECT_EQ(Text(60, 14, 2), "5 ");
  EXPECT_EQ(Line(19).substr(0, 29), "(N)umber of plays per day : 3");
  EXPECT_EQ(Text(1, 20, 7), "(Q)uit ");
  for (auto [column, row] :
       {std::pair{45, 2}, {16, 4}, {26, 7}, {49, 8}, {29, 10}, {26, 12}, {60, 14}, {29, 19}}) {
    // The low four bits of a text attribute are the foreground colour, so the background is left
    // out of the comparison.
    EXPECT_EQ(AttributeAt(column, row) & 0x0F, kWhite) << column << "," << row;
  }
  EXPECT_EQ(AttributeAt(27, 19), kLightMagenta);
  EXPECT_EQ(AttributeAt(2, 19), kLightMagenta);
  EXPECT_EQ(screen.CursorColumn(), 31);
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST_F(SettingsEditorTest, QuittingAtOnceWritesNothingEvenWhenTheFileDiffers) {
  Start();
  // The new name reaches the file only after Start. A save on leaving would write the settings
  // from State over it, which the last check would catch.
  GameSettings changedOnDisk = OnDisk();
  changedOnDisk.SetBbsName("Changed Elsewhere");
  ASSERT_EQ(SaveGameSettings("karnveld.cfg", changedOnDisk), Status::Ok);
  Edit("q");
  EXPECT_EQ(OnDisk().BbsName(), "Changed Elsewhere");
}

TEST_F(SettingsEditorTest, AnyKeyButQMarksTheSettingsChangedEvenWithoutARealChange) {
  Start();
  GameSettings changedOnDisk = OnDisk();
  changedOnDisk.SetBbsName("Changed Elsewhere");
  ASSERT_EQ(SaveGameSettings("karnveld.cfg", changedOnDisk), Status::Ok);
  // The two D presses cancel out and SettingD ends as it began, yet the file must now match State.
  Edit("DDQ");
  EXPECT_EQ(OnDisk(), State().settings);
  EXPECT_TRUE(OnDisk().SettingD());
  EXPECT_EQ(Text(26, 7, 3), "YES");
}

TEST_F(SettingsEditorTest, NumbersOutsideTheirRangesChangeNothing) {
  struct Case {
    std::string_view typed;  // key, text, Enter
    int column, row;
    std::int64_t expected;
    // The blanks at the end matter: they show that the typed text was wiped. Writing 15 over a
    // refused 256 without them would leave 156 on the screen.
    std::string_view shown;
  };
  // Defaults: E 15, F 50, G 0, H 0, K 5, plays per day 0.
  const Case cases[] = {
      {"E0\r", 49, 8, 15, "15    "},
      {"E256\r", 49, 8, 15, "15    "},
      {"E1\r", 49, 8, 1, "1     "},
      {"E$ff\r", 49, 8, 255, "255    "},
      {"F0\r", 41, 9, 50, "50    "},
      {"F1\r", 41, 9, 50, "50    "},
      {"F2\r", 41, 9, 2, "2     "},
      {"F256\r", 41, 9, 50, "50    "},
      {"N0\r", 29, 19, 0, "0     "},
      {"N1\r", 29, 19, 1, "1     "},
      {"H0\r", 43, 11, 0, "0    "},
      {"H255\r", 43, 11, 255, "255  "},
      {"H256\r", 43, 11, 0, "0    "},
      {"K0\r", 60, 14, 0, "0    "},
      {"K256\r", 60, 14, 5, "5    "},
      {"Kabc\r", 60, 14, 5, "5    "},
      {"G-5\r", 29, 10, -5, "-5            "},
      {"G123456789\r", 29, 10, 123456789, "123456789     "},
      {"G-12345678\r", 29, 10, -12345678, "-12345678     "},
      {"G\r", 29, 10, 0, "0             "},
      {"E\r", 49, 8, 15, "15    "},
  };
  for (const Case& c : cases) {
    // Without the file each row starts from the defaults, so the 255 stored by one row cannot be
    // the starting value of the next.
    std::filesystem::remove("karnveld.cfg");
    Start();
    Edit(std::string(c.typed) + "Q");
    const GameSettings& settings = State().settings;
    std::int64_t value = 0;
    // The first character typed is the key of the field, which picks the value to compare. N, for
    // the plays per day, takes the default branch.
    switch (c.typed[0]) {
      case 'E':
        value = settings.SettingE();
        break;
      case 'F':
        value = settings.SettingF();
        break;
      case 'G':
        value = settings.SettingG();
        break;
      case 'H':
        value = settings.SettingH();
        break;
      case 'K':
        value = settings.SettingK();
        break;
      default:
        value = settings.PlaysPerDay();
        break;
    }
    EXPECT_EQ(value, c.expected) << c.typed;
    EXPECT_EQ(Text(c.column, c.row, static_cast<int>(c.shown.size())), c.shown) << c.typed;
    // This holds for refused entries too, since pressing the field's key is enough to cause a
    // save.
    EXPECT_EQ(OnDisk(), settings) << c.typed;
  }
}

TEST_F(SettingsEditorTest, NamesAreEditedInTheCopiesAndCutTo25Characters) {
  Start();
  // C gets 27 characters, the alphabet and a 0. Only 25 are kept, so the name ends at y.
  Edit("Anew name\rB\rCabcdefghijklmnopqrstuvwxyz0\rQ");
  const EditorState& state = State();
  EXPECT_EQ(state.bbsName.Text(), "new name");
  EXPECT_EQ(state.settings.BbsName(), "new name");
  EXPECT_EQ(state.settings.SysopFirstName(), "Sysop");  // Enter alone keeps the name
  EXPECT_EQ(state.sysopLastName.Text(), "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(OnDisk().SysopLastName(), "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(Line(4), "(A) BBS Name : new name");
  EXPECT_EQ(Line(6), "(C) Sysop Last Name   : abcdefghijklmnopqrstuvwxy");
}

TEST_F(SettingsEditorTest, TogglesWriteTheirTextsAndTheGameModeCoversTheLongerText) {
  Start();
  Edit("IJQ");
  EXPECT_FALSE(State().settings.AutoMode());
  EXPECT_TRUE(State().settings.SettingJ());
  EXPECT_EQ(Text(26, 12, 32), "Sysop Defined {Tournament Play} ");
  EXPECT_EQ(Text(26, 13, 3), "Yes");
  Edit("IQ");
  EXPECT_EQ(Text(26, 12, 32), "Auto                            ");
}

TEST_F(SettingsEditorTest, KeepsEveryByteTheEditorDoesNotChange) {
  GameSettings settings = DefaultGameSettings();
  settings.SetGameText1("gametext");
  std::vector<std::uint8_t> bytes(settings.Bytes().begin(), settings.Bytes().end());
  // These bytes are given values other than zero so that a save which rebuilt the record from the
  // known fields alone would lose them and fail the comparison.
  bytes[90] = 0xA1;
  bytes[93] = 0xA4;
  bytes[97] = 0x5E;
  bytes[20] = 'Z';  // beyond the BBS name's length
  dir.Write("karnveld.cfg", bytes);
  Start();
  Edit("E99\rQ");
  std::vector<std::uint8_t> after = dir.Read("karnveld.cfg");
  // The bytes written earlier now become the expected ones: SettingE is the single byte at 79, and
  // no other may differ.
  bytes[79] = 99;
  EXPECT_EQ(after, bytes);
}

}  // namespace
}  // namespace kv::test
