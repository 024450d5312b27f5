// A record file that ends in a part of a record, in karnedit on a real
// terminal: the editor says once in the run that the bytes are kept, on
// rows below the menu without scrolling it, and the save writes them back
// after the last record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editor/terminal_game.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A weapon record of 64 bytes: the name twice, a damage, a skill.
Bytes Weapon(std::string_view name, std::uint8_t damage) {
  Bytes bytes(64, 0);
  for (std::size_t at : {std::size_t{0}, std::size_t{26}}) {
    bytes[at] = static_cast<std::uint8_t>(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
      bytes[at + 1 + i] = static_cast<std::uint8_t>(name[i]);
    }
  }
  bytes[52] = damage;
  return bytes;
}

// The screen as one text, each row without its trailing blanks, joined by a
// blank as a message broken over rows reads.
bool Reads(const Screen& rows, std::string_view text) {
  std::u32string joined;
  for (const std::u32string& row : rows) joined += row + U" ";
  return joined.find(std::u32string(text.begin(), text.end())) != std::u32string::npos;
}

constexpr std::string_view kNotice = "ends in 3 byte(s), less than a record of 64 bytes.";

using TrailingBytesOnATerminalTest = KarneditOnTerminal;

TEST_F(TrailingBytesOnATerminalTest, TheEditorSaysOnceThatTheBytesAreKeptAndKeepsThem) {
  const Bytes tail = {0xAB, 0x00, 0xCD};
  Bytes file = Weapon("Flail", 9);
  file.insert(file.end(), tail.begin(), tail.end());
  game.Write("data/weapon.dat", file);
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"w"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Reads(rows, kNotice) &&
           Reads(rows, "They are kept: every save writes them back after the last record.") &&
           Reads(rows, "Press a Key >");
  }));
  const Screen notice = session.Rows();
  EXPECT_TRUE(AtMenu(notice)) << "the menu scrolled:\n" << Dump(notice);
  EXPECT_TRUE(Reads(notice, "data/weapon.dat " + std::string(kNotice))) << Dump(notice);

  session.Keys({"Down"});  // a cursor key is one key press, not two
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return At(rows, 46, 4, 5) == U"Flail" && !Reads(rows, kNotice);
  }));
  session.Keys({"1"});
  session.Literal("Mace");
  session.Keys({"Enter", "q"});
  ASSERT_TRUE(Await(session, AtMenu));
  Bytes expected = file;  // the new name over the old one, the tail after the record
  const std::string_view mace = "\x04Mace";
  std::copy(mace.begin(), mace.end(), expected.begin());
  EXPECT_EQ(game.Read("data/weapon.dat"), expected);

  session.Keys({"w"});  // told once in the run: the form comes at once
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return At(rows, 46, 4, 4) == U"Mace" && !Reads(rows, kNotice);
  }));
  session.Keys({"q"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
  EXPECT_EQ(game.Read("data/weapon.dat"), expected);
}

}  // namespace
}  // namespace kv::test
