// The console routines every command reads and draws with.
#include <gtest/gtest.h>

#include <vector>

#include "editor/console/console.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

class ConsoleTest : public EditorTest {
 protected:
  // A library of the given records, opened as the console's.
  Console& WithLibrary(const std::vector<ScreenRecord>& records) {
    std::vector<std::uint8_t> bytes;
    for (const ScreenRecord& record : records) {
      bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
    }
    dir.Write("lib.dat", bytes);
    auto library = ScreenLibrary::Open("lib.dat");
    EXPECT_TRUE(library.ok());
    console_ = std::make_unique<Console>(Console{screen, keys, std::move(*library)});
    return *console_;
  }
  Console& Plain() { return WithLibrary({}); }

  static ScreenRecord Screen(std::string_view name, std::uint8_t fill) {
    ScreenRecord record;
    record.SetName(name);
    ScreenImage image;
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
  EXPECT_EQ(LineInput(console, 3, "a default longer than three"), "a default longer than three");
  EXPECT_EQ(Line(1), "");
}

TEST_F(ConsoleTest, LineInputAtItsMaximumIgnoresPrintableKeysButTakesBackspaceAndEnter) {
  Console& console = Plain();
  screen.GotoXY(5, 2);
  screen.SetAttribute(0x1F);
  keys.Type("abcd").Press({key::Backspace}).Type("XY").Press({key::Enter});
  EXPECT_EQ(LineInput(console, 3, "dflt"), "abX");
  EXPECT_EQ(Text(5, 2, 4), "abX ");
  EXPECT_EQ(AttributeAt(5, 2), 0x1F);  // echoed in the current colour
  EXPECT_EQ(screen.CursorColumn(), 8);
}

TEST_F(ConsoleTest, BackspaceOnEmptyInputWritesNothing) {
  Console& console = Plain();
  screen.GotoXY(10, 3);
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
  EXPECT_EQ(LineInput(console, 5, "old"), "old");
  EXPECT_EQ(Line(1), "");
}

TEST_F(ConsoleTest, LineInputIgnoresControlCodesAndTakesAScanCodeAsACharacter) {
  Console& console = Plain();
  keys.Type("a").Press({key::Escape, key::Tab}).Extended(scan::Up).Press({key::Enter});
  EXPECT_EQ(LineInput(console, 10, ""), "aH");  // Up is 0, 72: the 72 reads as "H"
}

TEST_F(ConsoleTest, UpperCaseInputUpperCasesEveryCodeRead) {
  Console& console = Plain();
  console.upperCaseInput = true;
  keys.Type("conner 1{").Press({key::Enter});
  EXPECT_EQ(LineInput(console, 14, ""), "CONNER 1{");
  EXPECT_EQ(Text(1, 1, 9), "CONNER 1{");
}

TEST_F(ConsoleTest, MenuKeyUpperCasesLettersAndTestsEachCodeOnItsOwn) {
  Console& console = Plain();
  keys.Type("x7q");
  EXPECT_EQ(MenuKey(console, "AQ"), 'Q');
  keys.Extended(scan::PageDown);  // 0, 81: the 0 is never accepted, 81 is "Q"
  EXPECT_EQ(MenuKey(console, "Q"), 'Q');
  keys.Press({key::Escape});
  EXPECT_EQ(MenuKey(console, "12\x1b"), '\x1b');
  EXPECT_EQ(keys.Remaining(), 0u);
}

TEST(ParseNumber, ReadsDecimalAndHexadecimalAndRefusesEverythingElse) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
  };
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

TEST_F(ConsoleTest, LoadScreenFindsTheFirstRecordOfANameAndDrawScreenCopiesItWhole) {
  Console& console = WithLibrary({Screen("OTHER", 'o'), Screen("EDIT", 'e'), Screen("EDIT", 'x')});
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
  EXPECT_EQ(Line(1), "Error : edit Screen Not Found");
  EXPECT_EQ(Line(2), "");
}

TEST_F(ConsoleTest, ATornLastRecordIsNoScreen) {
  ScreenRecord record = Screen("TORN", 't');
  dir.Write("lib.dat",
            std::vector<std::uint8_t>(record.Bytes().begin(), record.Bytes().begin() + 4000));
  auto library = ScreenLibrary::Open("lib.dat");
  ASSERT_TRUE(library.ok());
  EXPECT_FALSE(library->Find("TORN"));
  EXPECT_EQ(library->Current().Name(), "");
}

TEST_F(ConsoleTest, MenuStyleWritesParenthesisAndTextGreenAndTheKeyLightMagenta) {
  screen.GotoXY(34, 17);
  WriteMenuEntry(screen, 'I', ")nter-BBS Setup");
  EXPECT_EQ(Text(34, 17, 17), "(I)nter-BBS Setup");
  EXPECT_EQ(AttributeAt(34, 17), kGreen);
  EXPECT_EQ(AttributeAt(35, 17), kLightMagenta);
  EXPECT_EQ(AttributeAt(36, 17), kGreen);
  EXPECT_EQ(AttributeAt(50, 17), kGreen);
}

}  // namespace
}  // namespace kv::test
