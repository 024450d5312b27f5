// The node and door setup of node.cfg.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/node_record.h"
#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/record_bytes.h"

namespace kv::test {
namespace {

// Drives NodeSetup with scripted keys and compares node.cfg record by record; record n of the
// file, counted from 1, is node n.
class NodeSetupTest : public CommandTest<NodeSetup> {
 protected:
  std::vector<NodeRecord> Records() const {
    std::vector<std::uint8_t> bytes = dir.Read("node.cfg");
    EXPECT_EQ(bytes.size() % NodeRecord::kSize, 0u);
    std::vector<NodeRecord> records;
    for (std::size_t at = 0; at + NodeRecord::kSize <= bytes.size(); at += NodeRecord::kSize) {
      records.emplace_back(
          std::span<const std::uint8_t, NodeRecord::kSize>(bytes.data() + at, NodeRecord::kSize));
    }
    return records;
  }
  void WriteRecords(const std::vector<NodeRecord>& records) const {
    dir.Write("node.cfg", JoinedBytes(records));
  }
};

TEST_F(NodeSetupTest, CreatesTheFileWith256DefaultRecordsAndAsksUntilANodeIsGiven) {
  // 0, no number, 256 and 257 are no node of the file and ask again.
  RunCommand("0\rabc\r256\r257\r1\rQ");
  std::vector<NodeRecord> records = Records();
  // The file holds 256 records although 255 is the highest node that can be chosen, so the answer
  // 256 is refused too.
  ASSERT_EQ(records.size(), 256u);
  for (const NodeRecord& record : records) EXPECT_EQ(record, DefaultNodeRecord());
  EXPECT_EQ(DefaultNodeRecord().DropFilePath(), "C:\\DOORS\\KARNVELD\\DORINFO1.DEF");
  EXPECT_EQ(Text(45, 2, 4), "1   ");
}

// A number that is no node of the file is refused with a line that says
// which nodes there are; Escape, even after typing, and Enter alone go
// back to the menu and change nothing.
TEST_F(NodeSetupTest, ANodeOutsideTheFileIsRefusedAndEscapeOrEnterAloneLeave) {
  keys.Type("257\r");
  try {
    NodeSetup(State());
    FAIL() << "a node was chosen";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ScriptedKeys::kScriptExhausted);  // it asks again
  }
  EXPECT_EQ(Line(1), "There is no node 257: the nodes are 1 to 255.");
  EXPECT_EQ(Line(2), "Escape or Enter alone goes back to the menu.");
  EXPECT_EQ(Line(3), "Edit Which Node ? >");
  // In the second script the Escape throws away the 12 already typed. The last one is asked twice:
  // 0 is refused and the Enter alone after it leaves.
  for (std::string_view leave : {"\x1b", "12\x1b", "\r", "0\r\r"}) {
    SCOPED_TRACE(leave);
    std::vector<std::uint8_t> before = dir.Read("node.cfg");
    RunCommand(leave);
    EXPECT_EQ(dir.Read("node.cfg"), before);
  }
}

TEST_F(NodeSetupTest, ShowsTheNodeInWhiteAtItsPlaces) {
  NodeRecord record = DefaultNodeRecord();
  record.SetDropFileKind(2);
  record.SetCommPort(kPortFromDropFile);
  record.SetNodeSettingD(6);
  record.SetCommKind(1);
  record.SetNodeHexF("$3F8");
  // The changed record is third, so node 3 must show it; a node read one place off would not.
  WriteRecords({DefaultNodeRecord(), DefaultNodeRecord(), record});
  RunCommand("3\rQ");
  EXPECT_EQ(Text(45, 2, 2), "3 ");
  EXPECT_EQ(Line(4).substr(22), "52 Line DOOR.SYS");
  EXPECT_EQ(Line(5).substr(35), "C:\\DOORS\\KARNVELD\\DORINFO1.DEF");
  EXPECT_EQ(Line(6).substr(15), "Read From Dropfile");
  EXPECT_EQ(Text(28, 7, 2), "6 ");
  EXPECT_EQ(Text(25, 14, 23), "<Dumb> DigiBoard       ");
  EXPECT_EQ(Line(21).substr(19), "$3F8");
  EXPECT_EQ(Line(22).substr(33), "0");
  for (auto [column, row] :
       {std::pair{45, 2}, {23, 4}, {36, 5}, {16, 6}, {28, 7}, {25, 14}, {20, 21}, {34, 22}}) {
    // The mask keeps the foreground colour; the background is not part of this check.
    EXPECT_EQ(AttributeAt(column, row) & 0x0F, kWhite) << column << "," << row;
  }
  EXPECT_EQ(screen.CursorColumn(), 31);
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST_F(NodeSetupTest, HexadecimalTextsAreTakenOnlyWithADollar) {
  struct Case {
    std::string_view typed;
    std::string_view old;
    std::string_view stored;
  };
  // A nonzero value counts when it begins with a dollar, as $3F8 does. Without one, 1016 leaves
  // the old text, and so do -$10 and an empty entry. The number 0 needs no dollar. The text abc
  // and the nine-digit value, which is wider than 32 bits, store 0.
  const Case cases[] = {
      {"$3F8", "0", "$3F8"},    {"1016", "$2F8", "$2F8"},    {"0", "$2F8", "0"},
      {"", "$2F8", "$2F8"},     {"abc", "$2F8", "0"},        {"$0", "$2F8", "0"},
      {"-$10", "$2F8", "$2F8"}, {"$fffffffff", "$2F8", "0"},
  };
  for (const Case& c : cases) {
    NodeRecord record = DefaultNodeRecord();
    record.SetNodeHexF(c.old);
    record.SetNodeHexG(c.old);
    WriteRecords({record});
    RunCommand("1\rF" + std::string(c.typed) + "\rG" + std::string(c.typed) + "\rQ");
    NodeRecord saved = Records()[0];
    EXPECT_EQ(saved.NodeHexF(), c.stored) << c.typed;
    EXPECT_EQ(saved.NodeHexG(), c.stored) << c.typed;
    EXPECT_EQ(Line(21).substr(19), c.stored) << c.typed;
    EXPECT_EQ(Line(22).substr(33), c.stored) << c.typed;
  }
}

TEST_F(NodeSetupTest, ThePortStepsTo16ThenToTheDropFileAndBackTo1) {
  // From port 1 fifteen steps lead to 16 and the sixteenth to the drop file.
  RunCommand("1\r" + std::string(16, 'C') + "Q");
  EXPECT_EQ(Records()[0].CommPort(), kPortFromDropFile);
  EXPECT_EQ(Line(6).substr(15), "Read From Dropfile");
  RunCommand("1\rCQ");
  EXPECT_EQ(Records()[0].CommPort(), 1);
  // The line must end right after the 1, which shows that the longer "Read From Dropfile" has been
  // cleared.
  EXPECT_EQ(Line(6), Line(6).substr(0, 15) + "1");
}

TEST_F(NodeSetupTest, KindsStepInTheirOrdersAndSettingDTakes0To7) {
  RunCommand("1\rAAE\rQ");  // a stray Enter is no key of the node screen
  EXPECT_EQ(Records()[0].DropFileKind(), 2);
  EXPECT_EQ(Records()[0].CommKind(), 2);
  EXPECT_EQ(Text(25, 14, 23), "<Dumb> Boca Board      ");
  // Goes on from the saved 2 and 2: three steps take the drop file kind through 3 and 4 to 0, and
  // two take the comm kind through 1 to 0, since that one steps 0, 2, 1.
  RunCommand("1\rAAAEEQ");
  EXPECT_EQ(Records()[0].DropFileKind(), 0);  // after 4 comes 0
  EXPECT_EQ(Records()[0].CommKind(), 0);      // Boca, DigiBoard, standard
  EXPECT_EQ(Line(4).substr(22), "Remote Access Compatible DORINFOx.DEF");
  EXPECT_EQ(Text(25, 14, 23), "Standard PC Serial Port");
  RunCommand("1\rD7\rQ");
  EXPECT_EQ(Records()[0].NodeSettingD(), 7);
  // The 8 is refused and Enter alone keeps the value, so the 7 stored by the run before must
  // stand.
  RunCommand("1\rD8\rD\rQ");
  EXPECT_EQ(Records()[0].NodeSettingD(), 7);
  EXPECT_EQ(Text(28, 7, 1), "7");
  RunCommand("1\rBD:\\BBS\\NODE1\\DOOR.SYS\rQ");
  EXPECT_EQ(Records()[0].DropFilePath(), "D:\\BBS\\NODE1\\DOOR.SYS");
}

TEST_F(NodeSetupTest, LeavingWithoutAChangeWritesNothing) {
  RunCommand("1\rQ");
  // The file is dated a day back, so a write shows as a changed time however soon it follows the
  // first run.
  auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(dir / "node.cfg", stamp);
  RunCommand("200\rQ");
  EXPECT_EQ(std::filesystem::last_write_time(dir / "node.cfg"), stamp);
  RunCommand("200\rCQ");
  EXPECT_NE(std::filesystem::last_write_time(dir / "node.cfg"), stamp);
}

TEST_F(NodeSetupTest, ANodeBeyondAShortFileStartsFromTheDefaultAndSavingFillsTheGap) {
  NodeRecord first = DefaultNodeRecord();
  first.SetCommPort(9);
  WriteRecords({first, first});
  // Node 5 has no record yet, so the form starts from the default, port 1. After C the port is 2,
  // and saving must also write defaults for nodes 3 and 4 to put node 5 in its place.
  RunCommand("5\rQ");
  EXPECT_EQ(Line(6).substr(15), "1");  // the default record's port
  RunCommand("5\rCQ");
  std::vector<NodeRecord> records = Records();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0], first);
  EXPECT_EQ(records[1], first);
  EXPECT_EQ(records[2], DefaultNodeRecord());
  EXPECT_EQ(records[3], DefaultNodeRecord());
  EXPECT_EQ(records[4].CommPort(), 2);
}

}  // namespace
}  // namespace kv::test
