// The character editor on a real terminal: karnedit runs in tmux in a
// temporary game directory, the sysop's keys go through the terminal and
// the key decoder, and the file written on leaving is checked byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editor/terminal_game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRecordSize = 708;
using Record = std::array<std::uint8_t, kRecordSize>;

void PutText(Record& bytes, std::size_t offset, std::string_view text) {
  bytes[offset] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
}

std::string TextAt(const Bytes& bytes, std::size_t offset) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1,
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1 + bytes[offset]);
}

// A player as the game might leave one: patterned bytes, links included.
Record Player(std::uint8_t seed, std::string_view alias) {
  Record record{};
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(i * 5 + seed);
  }
  PutText(record, 4, "Tmux Player");
  PutText(record, 47, alias);
  record[264] = 0;  // Deleted
  return record;
}

// What the editor writes for a record it keeps: zero links.
Record WithoutLinks(Record record) {
  std::fill(record.begin() + 700, record.end(), 0);
  return record;
}

Bytes Joined(const std::vector<Record>& records) {
  Bytes file;
  for (const Record& record : records) file.insert(file.end(), record.begin(), record.end());
  return file;
}

using CharacterTerminalTest = KarneditOnTerminal;

TEST_F(CharacterTerminalTest, APlayerSkillIsEditedAndEscapeSavesAndLeaves) {
  Record first = Player(1, "FIRST");
  Record second = Player(2, "SECOND");
  game.Write("data/prec.dat", Joined({first, second}));
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(session.WaitFor(AtMenu)) << Dump(session.Rows());

  session.Keys({"p"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) {
    return Contains(rows, 2, U"Player Character Editor") && At(rows, 24, 3, 6) == U"FIRST";
  })) << Dump(session.Rows());
  session.Keys({"]"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) { return At(rows, 24, 3, 7) == U"SECOND"; }))
      << Dump(session.Rows());
  session.Keys({"k"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) {
    return At(rows, 40, 3, 20) == U"(1)  Pick Pockets  :";
  })) << Dump(session.Rows());
  session.Keys({"1"});
  session.Literal("150");
  session.Keys({"Enter"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) { return At(rows, 61, 3, 4) == U"100"; }))
      << Dump(session.Rows());
  session.Keys({"q"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) { return rows[2].size() < 40; }))
      << Dump(session.Rows());
  // Page Down (0 and 81, the code of Q) is dropped; Escape leaves as Q does.
  session.Keys({"NPage", "Escape"});
  ASSERT_TRUE(session.WaitFor(AtMenu)) << Dump(session.Rows());
  QuitFromMenu(session);

  Record edited = second;
  edited[112] = 100;  // Pick Pockets
  EXPECT_EQ(game.Read("data/prec.dat"), Joined({WithoutLinks(first), WithoutLinks(edited)}));
}

TEST_F(CharacterTerminalTest, InsertAddsANonPlayerCharacterAndOtherCursorKeysAreDropped) {
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(session.WaitFor(AtMenu)) << Dump(session.Rows());

  session.Keys({"n"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) {
    return Contains(rows, 2, U"Non-Player Character Editor") && At(rows, 24, 3, 7) == U"CONNER";
  })) << Dump(session.Rows());
  session.Keys({"a"});
  session.Literal("first npc");
  session.Keys({"Enter"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) {
    return At(rows, 24, 3, 10) == U"FIRST NPC";
  })) << Dump(session.Rows());
  session.Keys({"IC"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) { return At(rows, 24, 3, 7) == U"CONNER"; }))
      << Dump(session.Rows());
  session.Keys({"a"});
  session.Literal("tmux npc");
  session.Keys({"Enter"});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) { return At(rows, 24, 3, 9) == U"TMUX NPC"; }))
      << Dump(session.Rows());
  // Up and Delete are dropped whole: neither starts an entry, so [ still
  // pages back to the first character.
  session.Keys({"Up", "DC", "["});
  ASSERT_TRUE(session.WaitFor([](const Screen& rows) {
    return At(rows, 24, 3, 10) == U"FIRST NPC";
  })) << Dump(session.Rows());
  session.Keys({"q"});
  ASSERT_TRUE(session.WaitFor(AtMenu)) << Dump(session.Rows());
  QuitFromMenu(session);

  Bytes saved = game.Read("data/npcrec.dat");
  ASSERT_EQ(saved.size(), 2 * kRecordSize);
  for (std::size_t n = 0; n < 2; ++n) {
    std::size_t at = n * kRecordSize;
    EXPECT_EQ(TextAt(saved, at + 4), "NPC");
    EXPECT_EQ(saved[at + 264], 0) << "not deleted";
    EXPECT_TRUE(std::all_of(saved.begin() + static_cast<std::ptrdiff_t>(at + 700),
                            saved.begin() + static_cast<std::ptrdiff_t>(at + kRecordSize),
                            [](std::uint8_t b) { return b == 0; }));
  }
  EXPECT_EQ(TextAt(saved, 47), "FIRST NPC");
  EXPECT_EQ(TextAt(saved, kRecordSize + 47), "TMUX NPC");
}

}  // namespace
}  // namespace kv::test
