// Reading NODELIST.KVD: five-line entries, fields cut to their capacities,
// cut-off entries dropped, any of the three line endings.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/nodelist.h"

namespace kv {
namespace {

using test::TempDir;

// Writes literal file contents into a temporary directory, has ReadNodelist parse them and
// compares the whole list, then queries hand-built lists through FindNodelistEntry. An entry in
// the table is four field lines and a fifth whose content is dropped; that fifth may be missing at
// the end of the file, while a missing fourth field drops the entry. The lookup tests need no
// file, since a Nodelist is a plain sequence searched in order.
TEST(ReadNodelist, ReadsEntriesOfFiveLines) {
  const NodelistEntry aa{"AA", "The Keep", "1:100/200", "North"};
  const NodelistEntry bb{"BB", "Second", "1:100/300.4", "South"};
  struct Case {
    const char* name;
    std::string text;
    Nodelist expected;
  } cases[] = {
      {"empty file", "", {}},
      {"two entries",
       "AA\r\nThe Keep\r\n1:100/200\r\nNorth\r\n----\r\n"
       "BB\r\nSecond\r\n1:100/300.4\r\nSouth\r\n\r\n",
       {aa, bb}},
      {"no separator after the last entry", "AA\r\nThe Keep\r\n1:100/200\r\nNorth\r\n", {aa}},
      {"no line end after the last line", "AA\r\nThe Keep\r\n1:100/200\r\nNorth", {aa}},
      {"cut off after the third line",
       "AA\r\nThe Keep\r\n1:100/200\r\nNorth\r\n\r\nBB\r\nSecond\r\n1:100/300.4\r\n",
       {aa}},
      {"cut off after the second line",
       "AA\r\nThe Keep\r\n1:100/200\r\nNorth\r\n\r\nBB\r\nx\r\n",
       {aa}},
      {"cut off after the first line", "AA\r\nThe Keep\r\n1:100/200\r\nNorth\r\n\r\nBB", {aa}},
      {"line feeds",
       "AA\nThe Keep\n1:100/200\nNorth\n\nBB\nSecond\n1:100/300.4\nSouth\n",
       {aa, bb}},
      {"carriage returns",
       "AA\rThe Keep\r1:100/200\rNorth\r\rBB\rSecond\r1:100/300.4\rSouth",
       {aa, bb}},
      {"mixed line ends",
       "AA\nThe Keep\r1:100/200\r\nNorth\n\r\nBB\r\nSecond\n1:100/300.4\r"
       "South\n",
       {aa, bb}},
      {"empty lines are fields too", "\r\n\r\n\r\n\r\n\r\n", {{"", "", "", ""}}},
      {"fields cut to their capacities",
       "AAX\r\n" + std::string(30, 'e') + "\r\n" + std::string(30, '1') + "\r\n" +
           "A Region Name Thirty Chars Long\r\n" + std::string(300, '-') + "\r\n",
       {{"AA", std::string(25, 'e'), std::string(25, '1'), "A Region Name Thirty"}}},
      {"duplicate ids stay in file order",
       "AA\r\nOne\r\n1:100/200\r\nNorth\r\n\r\nAA\r\nTwo\r\n2:200/100\r\nEast\r\n",
       {{"AA", "One", "1:100/200", "North"}, {"AA", "Two", "2:200/100", "East"}}},
  };
  // Two rows deserve a trace. In "North\n\r\n" the LF ends the field and the CR LF is one empty
  // fifth line; counted as two ends, it would shift BB by a line. The capacity row cuts "AAX" to 2
  // characters, 30 to 25 twice, and the 31-character region to 20.
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("nodelist.kvd", c.text);
    // The file was written as nodelist.kvd, so this also needs the backslash and the upper-case
    // name to be resolved to it.
    EXPECT_EQ(ReadNodelist(dir.str() + "\\NODELIST.KVD"), c.expected) << c.name;
  }
}

TEST(ReadNodelist, AMissingFileIsAnEmptyList) {
  TempDir dir;
  EXPECT_TRUE(ReadNodelist(dir.str() + "\\NODELIST.KVD").empty());
  // A directory under the wanted name must give an empty list as well.
  dir.MakeDir("NODELIST.KVD");
  EXPECT_TRUE(ReadNodelist(dir.str() + "\\NODELIST.KVD").empty());
}

TEST(FindNodelistEntry, FindsTheFirstEntryWithExactlyThatId) {
  Nodelist nodelist = {{"AA", "One", "1:100/200", "North"},
                       {"aa", "Lower", "3:1/1", "West"},
                       {"AA", "Two", "2:200/100", "East"}};
  // An assertion, because the next line dereferences the result.
  ASSERT_NE(FindNodelistEntry(nodelist, "AA"), nullptr);
  EXPECT_EQ(FindNodelistEntry(nodelist, "AA")->addressText, "1:100/200");
  // A lookup that ignored case would stop at the first "AA" and give 1:100/200.
  EXPECT_EQ(FindNodelistEntry(nodelist, "aa")->addressText, "3:1/1");
  EXPECT_EQ(FindNodelistEntry(nodelist, "BB"), nullptr);
  // "A" is a prefix of "AA" and must not match it.
  EXPECT_EQ(FindNodelistEntry(nodelist, "A"), nullptr);
}

}  // namespace
}  // namespace kv
