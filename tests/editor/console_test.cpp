// The console routines every command reads and draws with.
#include <gtest/gtest.h>

#include <vector>

#include "editor/console/console.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/record_bytes.h"

namespace kv::test {
namespace {

// Queues key codes, calls a console routine on them, and compares the answer, the screen cells and
// the cursor with literal values. The fixture builds its console over the screen and key script it
// inherits, so what a routine draws can be read back through the same screen object. Tests that
// draw stored screens fill the library with records of one repeated character, which makes it
// plain which record was drawn. Keys are queued before the routine that reads them is called, and
// a count of zero keys remaining proves that a key sent as two codes was consumed whole. The
// number parsers need no console and are tested without the fixture.
class ConsoleTest : public EditorTest {
 protected:
  // A library of the given records, opened as the console's.
  Console& WithLibrary(const std::vector<ScreenRecord>& records) {
    dir.Write("lib.dat", JoinedBytes(records));
    auto library = ScreenLibrary::Open("lib.dat");
    EXPECT_TRUE(library.ok());
    // Replaces the console of any earlier call, so a reference returned before is dangling from
    // here on. Tests that loop over cases take a fresh reference each round.
    console_ = std::make_unique<Console>(Console{screen, keys, std::move(*library)});
    return *console_;
  }
  // An empty library file still has to open; tests that only read keys or draw text load no screen
  // from it.
  Console& Plain() { return WithLibrary({}); }

  static ScreenRecord Screen(std::string_view name, std::uint8_t fill) {
    ScreenRecord record;
    record.SetName(name);
    ScreenImage image;
    // A cell is two bytes, the character and then its attribute, hence the step of two. The last
    // pair, 3998 and 3999, is column 80 of row 25: (24 * 80 + 79) * 2 = 3998.
    for (std::size_t i = 0; i < image.size(); i += 2) {
      image[i] = fill;
      image[i + 1] = static_cast<std::uint8_t>(0x1E);
    }
    record.SetImage(image);
    return record;
  }

 private:
  std::unique_ptr<Console> console_;
};

TEST_F(ConsoleTest, LineInputWithEnterFirstReturnsTheDefaultEvenBeyondTheMaximum) {
  Console& console = Plain();
  keys.Press({key::Enter});
  // The maximum of 3 limits typing only: the 27 characters of the default come back uncut, and the
  // default is not echoed to the screen.
  EXPECT_EQ(LineInput(console, 3, "a default longer than three"), "a default longer than three");
  EXPECT_EQ(Line(1), "");
}

TEST_F(ConsoleTest, LineInputAtItsMaximumIgnoresPrintableKeysButTakesBackspaceAndEnter) {
  Console& console = Plain();
  screen.GotoXY(5, 2);
  screen.SetAttribute(0x1F);
  // With a maximum of 3, d is dropped, Backspace takes away c, X fills the free place and Y is
  // dropped, which leaves abX and the cursor at 5 + 3 = 8.
  keys.Type("abcd").Press({key::Backspace}).Type("XY").Press({key::Enter});
  EXPECT_EQ(LineInput(console, 3, "dflt"), "abX");
  EXPECT_EQ(Text(5, 2, 4), "abX ");
  EXPECT_EQ(AttributeAt(5, 2), 0x1F);  // echoed in the current colour
  EXPECT_EQ(screen.CursorColumn(), 8);
}

TEST_F(ConsoleTest, BackspaceOnEmptyInputWritesNothing) {
  Console& console = Plain();
  screen.GotoXY(10, 3);
  // The x stands just left of where input starts. A Backspace that ignored the start of the field
  // would wipe it and move the cursor to column 10.
  screen.Write("x");
  screen.GotoXY(11, 3);
  keys.Press({key::Backspace, key::Backspace, key::Enter});
  EXPECT_EQ(LineInput(console, 5, "keep"), "keep");
  EXPECT_EQ(Text(10, 3, 2), "x ");
  EXPECT_EQ(screen.CursorColumn(), 11);
}

TEST_F(ConsoleTest, ErasingEverythingTypedReturnsTheDefault) {
  Console& console = Plain();
  keys.Type("ab").Press({key::Backspace, key::Backspace, key::Enter});
  // A line emptied by Backspace counts the same as one where nothing was typed.
  EXPECT_EQ(LineInput(console, 5, "old"), "old");
  EXPECT_EQ(Line(1), "");
}

// Every cursor and function key a terminal sends, none of which may reach
// a routine as the letter or digit of its scan code.
constexpr int kExtendedKeys[] = {
    scan::F1,     scan::F2,     scan::F3,    scan::F4,    scan::F5,          scan::F6,
    scan::F7,     scan::F8,     scan::F9,    scan::F10,   scan::Home,        scan::Up,
    scan::PageUp, scan::Left,   scan::Right, scan::End,   scan::Down,        scan::PageDown,
    scan::Insert, scan::Delete, scan::AltF2, scan::AltF3, 84 /* Shift+F1 */, 89 /* Shift+F6 */,
};

TEST_F(ConsoleTest, LineInputDropsControlCodesAndEveryUnboundCursorOrFunctionKey) {
  Console& console = Plain();
  keys.Type("a").Press({key::Escape, key::Tab, 127});
  for (int scanCode : kExtendedKeys) {
    // Left and Home would put the b before the a, giving "ba", and Delete is an editing key as
    // well. Right and End stay in the loop although they are bound, because with the cursor
    // already at the end of the line they change nothing.
    if (scanCode != scan::Left && scanCode != scan::Home && scanCode != scan::Delete) {
      keys.Extended(scanCode);
    }
  }
  keys.Type("b").Press({key::Enter});
  EXPECT_EQ(LineInput(console, 10, ""), "ab");
  EXPECT_EQ(Text(1, 1, 3), "ab ");
}

// Left, Right, Home, End and Delete edit inside the line; a character
// typed there is inserted, and the line is shown as it stands.
TEST_F(ConsoleTest, LineInputEditsInsideTheLine) {
  struct Case {
    std::string_view what;
    std::vector<KeyPress> keys;  // code page 437 text as ordinary keys
    int maxLength;
    std::string result;
    // Input starts at column 11, so this is 11 plus the position in the line. In the first case
    // Left moves from 3 to 2 and the inserted f moves it to 3, giving 14.
    int cursorColumn;  // where Enter was pressed
  };
  auto text = [](std::string_view typed) {
    std::vector<KeyPress> presses;
    // Without the cast a plain char that is signed would turn \x82 into -126 instead of the key
    // code 130.
    for (char c : typed) presses.push_back({static_cast<unsigned char>(c)});
    return presses;
  };
  auto join = [](std::initializer_list<std::vector<KeyPress>> parts) {
    std::vector<KeyPress> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const KeyPress left{scan::Left, true}, right{scan::Right, true}, home{scan::Home, true};
  const KeyPress end{scan::End, true}, del{scan::Delete, true}, backspace{key::Backspace};
  const Case cases[] = {
      {"Left then a character inserts it", join({text("Cae"), {left}, text("f")}), 10, "Cafe", 14},
      {"Home, Delete", join({text("xCafe"), {home, del}}), 10, "Cafe", 11},
      {"Backspace inside the line", join({text("Caxfe"), {left, left, backspace}}), 10, "Cafe", 13},
      {"End after Home appends", join({text("Caf"), {home, end}, text("e")}), 10, "Cafe", 15},
      {"Right stops at the end", join({text("ab"), {left, right, right, right}, text("c")}), 10,
       "abc", 14},
      {"Left stops at the start", join({text("b"), {left, left}, text("a")}), 10, "ab", 12},
      {"Delete at the end does nothing", join({text("ab"), {del}}), 10, "ab", 13},
      {"inserting keeps the maximum", join({text("abc"), {home}, text("x")}), 3, "abc", 11},
      {"code page 437 characters are typed", join({text("Caf\x82 \x9A\xAB")}), 10,
       "Caf\x82 \x9A\xAB", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console& console = Plain();
    // The cases share one screen, and leftovers of a longer line would upset the check of the
    // blank cell behind the result.
    screen.ClearScreen();
    screen.GotoXY(11, 4);
    for (const KeyPress& press : c.keys) {
      if (press.extended) {
        keys.Extended(press.code);
      } else {
        keys.Press({press.code});
      }
    }
    keys.Press({key::Enter});
    EXPECT_EQ(LineInput(console, c.maxLength, "default"), c.result);
    // The extra cell shows that shortening a line also clears its old tail: "xCafe" reaches column
    // 15, and after Home and Delete "Cafe" must end at 14 with a blank at 15.
    EXPECT_EQ(Text(11, 4, static_cast<int>(c.result.size()) + 1), c.result + " ");
    EXPECT_EQ(screen.CursorColumn(), c.cursorColumn);
  }
}

TEST_F(ConsoleTest, UpperCaseInputUpperCasesEveryCodeRead) {
  Console& console = Plain();
  console.upperCaseInput = true;
  // The brace guards the upper end of the letter range: lowered by 32 like a letter, { would
  // become [.
  keys.Type("conner 1{").Press({key::Enter});
  EXPECT_EQ(LineInput(console, 14, ""), "CONNER 1{");
  EXPECT_EQ(Text(1, 1, 9), "CONNER 1{");
}

TEST_F(ConsoleTest, MenuKeyUpperCasesLettersAndDropsCursorAndFunctionKeysWhole) {
  Console& console = Plain();
  keys.Type("x7q");
  EXPECT_EQ(MenuKey(console, "AQ"), 'Q');
  for (int scanCode : kExtendedKeys) keys.Extended(scanCode);
  keys.Type("s");
  // Up has scan code 72, the code of H, and Delete has 83, the code of S. A leaked Delete would
  // give the expected S too early, but keys would then remain in the queue, which the next check
  // catches.
  EXPECT_EQ(MenuKey(console, "HKMPQRSY;<=>"), 'S');  // the codes of the scan codes
  EXPECT_EQ(keys.Remaining(), 0u);
}

TEST_F(ConsoleTest, EscapeAnswersAsQWhereQIsAcceptedAndAsItselfWhereItIs) {
  Console& console = Plain();
  keys.Press({key::Escape});
  EXPECT_EQ(MenuKey(console, "ABQ"), 'Q');
  keys.Press({key::Escape}).Type("2");
  EXPECT_EQ(MenuKey(console, "12"), '2');  // no Q: Escape is no answer
  keys.Press({key::Escape});
  EXPECT_EQ(MenuKey(console, "12\x1b"), '\x1b');
  keys.Extended(scan::Insert);
  // An extended key is returned only if its scan code is listed, and it keeps its flag, so Insert
  // (82) can't be confused with a typed R.
  EXPECT_EQ(MenuKeyPress(console, "Q", {scan::Insert}), (KeyPress{scan::Insert, true}));
  EXPECT_EQ(keys.Remaining(), 0u);
}

TEST_F(ConsoleTest, YesNoKeyTakesYAndNAndEscapeAsNo) {
  struct Case {
    std::vector<int> codes;
    std::string_view alsoYes;
    char answer;
  };
  const Case cases[] = {
      {{'y'}, "", 'Y'},
      {{'N'}, "", 'N'},
      {{key::Escape}, "", 'N'},
      {{0, 89, 'n'}, "", 'N'},             // Shift+F6, whose scan code is the code of Y
      {{0, 49, 'x', '\r', 'Y'}, "", 'Y'},  // nor is any other key an answer
      {{'\r'}, "\r", 'Y'},                 // a question that offers yes as its default
  };
  for (const Case& c : cases) {
    Console& console = Plain();
    // Codes go in one at a time, so a case spells out the leading 0 of an extended key itself.
    for (int code : c.codes) keys.Press({code});
    EXPECT_EQ(YesNoKey(console, c.alsoYes), c.answer) << c.codes.size();
    EXPECT_EQ(keys.Remaining(), 0u);
  }
}

TEST_F(ConsoleTest, WaitForKeyTakesBothCodesOfACursorKey) {
  Console& console = Plain();
  keys.Extended(scan::PageDown).Type("s");
  WaitForKey(console);
  // Page Down's second code is 81, the code of Q; left in the queue, it would answer here before
  // the s.
  EXPECT_EQ(MenuKey(console, "QS"), 'S');
}

TEST(ParseNumber, ReadsDecimalAndHexadecimalAndRefusesEverythingElse) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
  };
  // Leading blanks are allowed but trailing ones are not, and a sign comes before the $. The
  // limits are those of 32 bits signed: $80000000 is refused rather than wrapped to a negative
  // number.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"   17", 17},
      {"+7", 7},
      {"-5", -5},
      {"$3F8", 1016},
      {"$ff", 255},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"-$", std::nullopt},
      {"12a", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"--1", std::nullopt},
      {"$G1", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseNumber(c.text), c.value) << "text: \"" << c.text << "\"";
}

// A number the field cannot hold takes the nearest value it can, however
// many digits it has; what is no number stays no number.
TEST(ParseNumberFor, TakesTheNearestValueOfTheFieldsType) {
  EXPECT_EQ(ParseNumberFor<std::uint8_t>("300"), 255);
  EXPECT_EQ(ParseNumberFor<std::uint8_t>("-1"), 0);
  EXPECT_EQ(ParseNumberFor<std::uint8_t>("$FF"), 255);
  EXPECT_EQ(ParseNumberFor<std::int8_t>("200"), 127);
  EXPECT_EQ(ParseNumberFor<std::int8_t>("-200"), -128);
  EXPECT_EQ(ParseNumberFor<std::int16_t>("70000"), 32767);
  EXPECT_EQ(ParseNumberFor<std::uint16_t>("70000"), 65535);
  // Twenty nines exceed even 64 bits, so the parser must saturate while it reads digits; clamping
  // a finished 64-bit sum would come too late.
  EXPECT_EQ(ParseNumberFor<std::int32_t>("99999999999999999999"), INT32_MAX);
  EXPECT_EQ(ParseNumberFor<std::int32_t>("-99999999999999999999"), INT32_MIN);
  EXPECT_EQ(ParseNumberFor<std::int32_t>("$FFFFFFFFFFFF"), INT32_MAX);
  EXPECT_EQ(ParseNumberFor<std::int16_t>("-5"), -5);
  // Empty or malformed text must stay distinct from a clamped 0, or a caller could not tell it
  // from a real entry.
  EXPECT_EQ(ParseNumberFor<std::uint8_t>(""), std::nullopt);
  EXPECT_EQ(ParseNumberFor<std::uint8_t>("3x"), std::nullopt);
  EXPECT_EQ(ParseNumberWithin("150", 0, 100), 100);
  EXPECT_EQ(ParseNumberWithin("-7", 1, 255), 1);
}

TEST_F(ConsoleTest, LoadScreenFindsTheFirstRecordOfANameAndDrawScreenCopiesItWhole) {
  Console& console = WithLibrary({Screen("OTHER", 'o'), Screen("EDIT", 'e'), Screen("EDIT", 'x')});
  // Colour and cursor are set to unusual values so that the checks below can show that drawing
  // leaves both alone.
  screen.SetAttribute(0x4F);
  screen.GotoXY(7, 9);
  LoadScreen(console, "EDIT");
  EXPECT_EQ(Line(1), "");  // not drawn yet
  DrawScreen(console);
  EXPECT_EQ(Line(1), std::string(80, 'e'));
  EXPECT_EQ(Line(25), std::string(80, 'e'));
  EXPECT_EQ(AttributeAt(80, 25), 0x1E);
  EXPECT_EQ(screen.CursorColumn(), 7);
  EXPECT_EQ(screen.CursorRow(), 9);
  EXPECT_EQ(screen.Attribute(), 0x4F);
  // OTHER lies before EDIT in the file, so a search going on from the last match would miss it.
  LoadScreen(console, "OTHER");  // every search starts again at the first record
  DrawScreen(console);
  EXPECT_EQ(Line(12), std::string(80, 'o'));
}

TEST_F(ConsoleTest, LoadScreenOfANameNotInTheLibraryEndsTheProgram) {
  Console& console = WithLibrary({Screen("EDIT", 'e')});
  screen.Write("before");
  try {
    LoadScreen(console, "edit");  // names are compared exactly
    FAIL() << "the program went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  // The message starts in row 1, where "before" stood, so the old screen has to be cleared first.
  EXPECT_EQ(Line(1), "Error : edit Screen Not Found");
  EXPECT_EQ(Line(2), "");
}

TEST_F(ConsoleTest, ATornLastRecordIsNoScreen) {
  ScreenRecord record = Screen("TORN", 't');
  // The image alone takes 4000 bytes and the record holds a name too, so this file ends inside its
  // only record. Opening still succeeds; the partial record is neither found nor left behind as
  // the current one.
  dir.Write("lib.dat",
            std::vector<std::uint8_t>(record.Bytes().begin(), record.Bytes().begin() + 4000));
  auto library = ScreenLibrary::Open("lib.dat");
  ASSERT_TRUE(library.ok());
  EXPECT_FALSE(library->Find("TORN"));
  EXPECT_EQ(library->Current().Name(), "");
}

TEST_F(ConsoleTest, MenuStyleWritesParenthesisAndTextGreenAndTheKeyLightMagenta) {
  screen.GotoXY(34, 17);
  // The opening parenthesis comes from the routine, the closing one from the caller's text: ( at
  // 34, the key at 35, and fifteen characters from 36 to 50.
  WriteMenuEntry(screen, 'I', ")nter-BBS Setup");
  EXPECT_EQ(Text(34, 17, 17), "(I)nter-BBS Setup");
  EXPECT_EQ(AttributeAt(34, 17), kGreen);
  EXPECT_EQ(AttributeAt(35, 17), kLightMagenta);
  EXPECT_EQ(AttributeAt(36, 17), kGreen);
  EXPECT_EQ(AttributeAt(50, 17), kGreen);
}

}  // namespace
}  // namespace kv::test
