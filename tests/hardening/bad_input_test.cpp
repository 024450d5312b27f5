// Bad input, program by program: truncated files, partial records, length
// bytes above capacity, maps of the wrong size, nodelists with missing and
// overlong lines, packets of 0 and 1 bytes, a league file of odd size,
// inbound names shorter than 8 characters, a directory named like a
// packet, and bytes outside ASCII in every text field. Each row states its
// outcome: the result the program owes, or a clear message; never a crash,
// a hang or lost data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/character_record.h"
#include "tests/hardening/hardening_fixture.h"
#include "tests/support/run_program.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

// Runs a table of damaged inputs through the built command-line programs and compares exit code,
// output and files with what each row expects. The one parameterized test makes a fresh game
// directory for a row, lets the row fill it, takes a snapshot, runs the program there and hands
// directory and snapshot to the row's own check. The snapshot must come after the filling and
// before the run, since the checks take it as the old state. The helpers ahead of the table build
// character records, packets, maps and texts with known bytes, so that the checks can work out
// exact sizes and contents.
struct BadInputCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  std::string name;
  std::string program;
  std::vector<std::string> arguments;
  // Whatever this writes is in the snapshot already and counts as old content in the check.
  std::function<void(const GameDir&)> setUp;
  int exitCode;
  std::vector<std::string> said;  // parts of the output, in order
  std::function<void(const GameDir&, const Snapshot&)> check;
};

// GoogleTest finds this by argument lookup and prints a failing row by its name; without it the
// struct would be printed as raw bytes.
void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

// The records differ in name and in the second argument, so a lost or swapped one shows: a count
// of 3 gives Hero0, Hero1 and Hero2 with 0, 10 and 20.
std::vector<CharacterRecord> Characters(int count, std::string_view home) {
  std::vector<CharacterRecord> records;
  for (int i = 0; i < count; ++i) {
    records.push_back(Character("Hero" + std::to_string(i), 10 * i, 1, 2, 3));
    records.back().SetHomeNodeId(home);
  }
  return records;
}

// Works on a copy, so the shared players bytes stay whole. The size must not exceed the input's,
// since resize would then add zero bytes instead of cutting.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The bytes 128 to 255 and the control bytes, as text for a field.
std::string ForeignText(std::size_t length, int start) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    // The step 37 shares no factor with 256, so no value of byte comes twice within 256
    // characters. Printable values move up by 128 and the others stay: a start of 3 gives 3, then
    // 40 as 168, 77 as 205 and 114 as 242.
    int byte = (start + static_cast<int>(i) * 37) % 256;
    text += static_cast<char>(byte < 32 || byte > 126 ? byte : byte + 128);
  }
  return text;
}

// Bytes 128 to 255 only: what a script line may hold beside ASCII (control
// bytes would end its line or the whole source).
std::string HighText(std::size_t length, int start) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    // The remainder keeps the sum within 128 to 255: a start of 11 gives 139, 176, 213, 250 and
    // then 159, where 11 + 148 has wrapped round.
    text += static_cast<char>(128 + (start + static_cast<int>(i) * 37) % 128);
  }
  return text;
}

// A character whose every text field holds foreign bytes.
CharacterRecord ForeignCharacter(int seed) {
  CharacterRecord record = Character("", 5 + seed, 1, 1, 1);
  record.SetUserName(ForeignText(40, seed));
  // The shifted start makes the alias differ from the beginning of the user name, so a mix-up of
  // the two fields would show.
  record.SetAlias(ForeignText(14, seed + 1));
  record.SetHomeNodeId("AA");
  return record;
}

// Every byte of the file is one that no terminal acts on, apart from the
// CR LF that end its lines.
bool HoldsNoControlBytes(const Bytes& bulletin) {
  for (std::size_t i = 0; i < bulletin.size(); ++i) {
    std::uint8_t byte = bulletin[i];
    // CR and LF pass only as a neighbouring pair; a lone one counts as a control byte. The index
    // tests come first so that neither end of the file is read past.
    bool lineEnd = (byte == '\r' && i + 1 < bulletin.size() && bulletin[i + 1] == '\n') ||
                   (byte == '\n' && i > 0 && bulletin[i - 1] == '\r');
    if (!lineEnd && (byte < 32 || byte == 127)) return false;
  }
  return true;
}

// Counts line feeds, so a last line without one would not be counted.
std::size_t LineCount(const Bytes& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

Bytes MailPacketBytes(std::string_view from, std::string_view text) {
  // The fields fill the packet exactly: a length byte and 14 characters take 5 to 19, a length
  // byte and 64 characters take 20 to 84. Bytes 1 to 4 stay zero.
  Bytes bytes(85, 0);
  bytes[0] = 1;
  PutPString(bytes, 5, 14, from);
  PutPString(bytes, 20, 64, text);
  return bytes;
}

// Every file of the directory is as it was, apart from those named.
void UnchangedBut(const GameDir& dir, const Snapshot& before,
                  const std::vector<std::string>& changed = {}) {
  Snapshot after = TakeSnapshot(dir.dir().path());
  // Walks the old snapshot, so a file the run has added, such as karntool.lck, does not fail here.
  // A row that forbids a new file asserts its absence itself.
  for (const auto& [file, bytes] : before) {
    if (std::find(changed.begin(), changed.end(), file) != changed.end()) continue;
    // The contains test must come first, because indexing the map with a missing name would insert
    // an empty entry.
    EXPECT_TRUE(after.contains(file) && after[file] == bytes) << file << " changed or went";
  }
}

Bytes OldMap(std::size_t cells) {
  Bytes map(cells * 84, 0);
  for (std::size_t cell = 0; cell < cells; ++cell) {
    map[cell * 84 + 4] = 3;  // a Road
    // A mark the upgrade must clear; the row with 575 cells looks for a zero here in the last
    // cell.
    map[cell * 84 + 80] = 0xEE;
  }
  return map;
}

const std::vector<BadInputCase>& Cases() {
  // Static, so the rows' lambdas can use it without a capture for as long as the tests run. Its 3
  // records make 2124 bytes.
  static const Bytes players = JoinedBytes(Characters(3, ""));
  static const std::vector<BadInputCase> cases = {
      // karntool's export copies the player file as it stands.
      {"ExportOfATruncatedPlayerFile",
       "karntool",
       {"/IBBSEXPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist({{"AA", "1:2/3", "North"}, {"BB", "1:2/4", "South"}});
         // One whole character and 300 bytes of the second.
         dir.Write("data/prec.dat", Cut(players, 708 + 300));
       },
       0,
       {"Writing Outbound Packet", "Done"},
       [](const GameDir& dir, const Snapshot&) {
         // The packet is named from BB to AA. Its type byte 2 is followed by all 1008 bytes, the
         // partial record included.
         EXPECT_EQ(dir.Read("outbound/KVLGBBAA.000"), Joined({2}, Cut(players, 708 + 300)));
       }},
      {"NodelistWithMissingAndOverlongLines",
       "karntool",
       {"/IBBSEXPORT"},
       [](const GameDir& dir) {
         dir.SetPlayers(Characters(1, ""));
         // The three entries end their lines with CR LF, LF and CR in turn.
         dir.Write("NODELIST.KVD", "CCXYZ\r\n" + std::string(300, 'T') + "\r\n1:2/5\r\n" +
                                       std::string(200, 'R') +
                                       "\r\n----\r\nBB\nOwn\n1:2/4\n"
                                       "South\n----\nDD\rcut off\r1:2/6\r");
       },
       0,
       {"Writing Outbound Packet", "KVLGBBCC.000", "Done"},
       [](const GameDir& dir, const Snapshot&) {
         // CCXYZ is read as CC; DD lacks its region line and is no entry.
         EXPECT_TRUE(dir.Exists("outbound/KVLGBBCC.000"));
         EXPECT_FALSE(dir.Exists("outbound/KVLGBBDD.000"));
       }},
      // A league packet is one type byte and whole characters; anything
      // else was damaged on its way and replaces nobody's characters.
      {"LeaguePacketWithAPartialRecord",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         dir.SetLeague(Characters(2, "AA"));
         // Two whole characters and half of a third behind the type byte: 1 + 1416 + 354 = 1771
         // bytes, the number the message gives.
         dir.Write("inbound/KVLGAABB.000", Cut(LeaguePacket(Characters(3, "")), 1 + 2 * 708 + 354));
       },
       0,
       {"Not importing",
        "KVLGAABB.000\": it is damaged: its 1771 bytes are not a type byte and "
        "whole characters of 708 bytes; the characters of AA stay as they were; it stays in the "
        "inbound directory"},
       [](const GameDir& dir, const Snapshot& before) {
         // Covers the league file and the refused packet, which must still lie in the inbound
         // directory.
         UnchangedBut(dir, before);
         EXPECT_FALSE(dir.Exists("screens/lscores.asc"));
       }},
      {"LeagueFileOfOddSize",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         dir.Write("data/league.dat", Joined(JoinedBytes(Characters(3, "CC")), {1, 2, 3, 4, 5}));
         dir.Write("inbound/KVLGAABB.000", LeaguePacket(Characters(1, "")));
       },
       0,
       {"Done", "ended in 5 bytes that made no whole character; they were dropped",
        "Update League Score Files Done"},
       [](const GameDir& dir, const Snapshot&) {
         // The three characters of CC stay, the five stray bytes go and the one from AA is added.
         EXPECT_EQ(dir.Read("data/league.dat").size(), 4u * 708);
         // The bulletin has four lines of its own and one for each character.
         EXPECT_EQ(LineCount(dir.Read("screens/lscores.asc")), 4u + 4u);
       }},
      {"ScoresFromALeagueFileOfOddSize",
       "karntool",
       {"/IBBSSCORES"},
       [](const GameDir& dir) {
         dir.Write("data/league.dat", Cut(JoinedBytes(Characters(3, "AA")), 2 * 708 + 1));
       },
       0,
       {"Update League Score Files Done"},
       [](const GameDir& dir, const Snapshot& before) {
         EXPECT_EQ(LineCount(dir.Read("screens/lscores.asc")), 4u + 2u);
         // The league file is not among the exceptions, so its stray last byte must still be
         // there: making the scores does not repair it.
         UnchangedBut(dir, before,
                      {"screens/lscores.ans", "screens/lscores.asc", "screens/lscores.html"});
       }},
      {"PacketsOfZeroAndOneBytes",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         std::vector<CharacterRecord> league = Characters(2, "AA");
         league.push_back(Characters(1, "CC")[0]);
         dir.SetLeague(league);
         dir.Write("inbound/KVLGAABB.000", "");
         dir.Write("inbound/KVLGCCBB.001", Bytes{1});
         // A type byte with no characters behind it is a valid league packet, unlike the file of 0
         // bytes.
         dir.Write("inbound/KVLGAABB.002", Bytes{2});
       },
       0,
       {"KVLGAABB.000\": it is empty; it stays in the inbound directory", "KVLGAABB.002\" Done",
        "KVLGCCBB.001\" Failed", "holds 1 bytes, fewer than the 85 of a message; it stays there"},
       [](const GameDir& dir, const Snapshot&) {
         // An empty league packet: its sender has no characters now.
         ASSERT_EQ(dir.League().size(), 1u);
         EXPECT_EQ(dir.League()[0].HomeNodeId(), "CC");
         EXPECT_TRUE(dir.Exists("inbound/KVLGAABB.000"));
         EXPECT_TRUE(dir.Exists("inbound/KVLGCCBB.001"));
         EXPECT_FALSE(dir.Exists("inbound/KVLGAABB.002"));
         EXPECT_FALSE(dir.Exists("mail.bbs"));
       }},
      {"InboundNamesShorterThanEightCharacters",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetLeague(Characters(1, "AA"));
         // A packet name has eight characters before the dot, as in KVLGAABB. The content written
         // is a good packet, so the name alone must keep these files from being imported.
         for (const char* name : {"KV", "KVLG", "KVLGAAB", "KVLGAAB.000", "KV.000"}) {
           dir.Write(std::string("inbound/") + name, LeaguePacket(Characters(1, "")));
         }
       },
       0,
       {"Karntool"},
       [](const GameDir& dir, const Snapshot& before) { UnchangedBut(dir, before); }},
      {"DirectoryNamedLikeAPacket",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetLeague(Characters(1, "AA"));
         dir.dir().MakeDir("inbound/KVLGAABB.000");
         // A good packet inside the directory, which would change the league if the import went
         // down into it.
         dir.Write("inbound/KVLGAABB.000/KVLGAABB.001", LeaguePacket(Characters(1, "")));
       },
       0,
       {"Karntool"},
       [](const GameDir& dir, const Snapshot& before) {
         UnchangedBut(dir, before);
         EXPECT_TRUE(std::filesystem::is_directory(dir.dir() / "inbound/KVLGAABB.000"));
       }},
      {"LengthBytesAboveCapacity",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         Bytes settings = InterBbsConfig(dir.InboundDir(), "", "LGX", "BBX");
         // Each id is a length byte and two characters, at 160 to 162 and 163 to 165. Taken at its
         // word, 255 would run past the field, and the packet's name would no longer match the
         // league and board.
         settings[160] = 255;  // read as capacity 2: LG
         settings[163] = 255;  // BB
         dir.Write("interbbs.cfg", settings);
         // Exactly 14 characters, so a length cut down to the capacity gives back the whole alias.
         CharacterRecord longAlias = Character("Fourteen chars", 50, 1, 1, 1);
         Bytes packet = LeaguePacket({longAlias});
         // The packet's type byte moves the record's offset 47 to 48.
         packet[1 + 47] = 255;  // the alias's length byte, above its 14
         dir.Write("inbound/KVLGAABB.000", packet);
       },
       0,
       {"Done", "Update League Score Files Done"},
       [](const GameDir& dir, const Snapshot&) {
         ASSERT_EQ(dir.League().size(), 1u);
         EXPECT_EQ(dir.League()[0].Alias(), "Fourteen chars");
         std::string plain = TextOf(dir.Read("screens/lscores.asc"));
         EXPECT_NE(plain.find("Fourteen chars"), std::string::npos);
       }},
      {"ForeignBytesInTheLeague",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         // With these starts and lengths the foreign texts contain neither CR nor LF, so the entry
         // keeps its lines. The region begins with the terminal sequence that clears the screen,
         // which must not reach the bulletin.
         dir.Write("NODELIST.KVD", "AA\r\n" + ForeignText(25, 3) + "\r\n1:2/3\r\n\x1b[2J" +
                                       ForeignText(16, 9) + "\r\n----\r\n");
         dir.Write("inbound/KVLGAABB.000",
                   LeaguePacket({ForeignCharacter(1), ForeignCharacter(2)}));
         dir.Write("inbound/KVLGAABB.001", MailPacketBytes(ForeignText(14, 5), ForeignText(64, 7)));
       },
       0,
       {"KVLGAABB.000\" Done", "KVLGAABB.001\" Done", "Update League Score Files Done"},
       [](const GameDir& dir, const Snapshot&) {
         ASSERT_EQ(dir.League().size(), 2u);
         EXPECT_EQ(dir.League()[0].UserName(), ForeignText(40, 1));
         // The second character has seed 2, and its alias starts one higher, at 3.
         EXPECT_EQ(dir.League()[1].Alias(), ForeignText(14, 3));
         // An empty bulletin would pass this test too; the line count below rules that out.
         EXPECT_TRUE(HoldsNoControlBytes(dir.Read("screens/lscores.asc")));
         EXPECT_EQ(LineCount(dir.Read("screens/lscores.asc")), 4u + 2u);
         Bytes mail = dir.Read("mail.bbs");
         ASSERT_EQ(mail.size(), 104u);
         EXPECT_EQ(TextOf(Bytes(mail.begin() + 16, mail.begin() + 30)), ForeignText(14, 5));
       }},
      {"TruncatedInterBbsSettings",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         // The cut falls before the two ids at 160 and 163.
         dir.Write("interbbs.cfg", Cut(InterBbsConfig(dir.InboundDir(), "", "LG", "BB"), 100));
         dir.Write("inbound/KVLGAABB.000", LeaguePacket(Characters(1, "")));
       },
       // Without whole settings there is no league and no inbound directory:
       // nothing is imported and nothing is lost.
       0,
       {"Cannot import: interbbs.cfg is empty or shorter than its 167 bytes; nothing imported",
        "Karntool"},
       [](const GameDir& dir, const Snapshot& before) { UnchangedBut(dir, before); }},
      {"ScriptWithForeignBytes",
       "lorecomp",
       {"CAVE.TXT"},
       [](const GameDir& dir) {
         dir.Write("CAVE.TXT", "writeln \"" + HighText(40, 11) + "\"\r\n; " + HighText(60, 2) +
                                   "\r\nquitting\r\n");
       },
       0,
       {"Karnveld Script Compiler"},
       [](const GameDir& dir, const Snapshot&) {
         // Three source lines give two records of 256 bytes: the line that starts with a semicolon
         // adds none.
         EXPECT_EQ(dir.Read("CAVE.SCR").size(), 2u * 256);
       }},
      {"ScriptWithAnOverlongLine",
       "lorecomp",
       {"CAVE.TXT"},
       [](const GameDir& dir) {
         // The command and opening quote take 9 characters, so a cut at 255 leaves 246 of the 400
         // x and no closing quote.
         dir.Write("CAVE.TXT", "writeln \"" + std::string(400, 'x') + "\"\nquitting");
       },
       // Cut to 255 characters the line has lost its closing quote.
       1,
       {"Invalid Command on Line Number 1"},
       [](const GameDir& dir, const Snapshot&) { EXPECT_FALSE(dir.Exists("CAVE.SCR")); }},
      {"UpgradeOfAMapOf575Cells",
       "datamigrate",
       {},
       [](const GameDir& dir) { dir.Write("data/map.dat", OldMap(575)); },
       0,
       {"Updating Current Map  DONE"},
       [](const GameDir& dir, const Snapshot&) {
         Bytes map = dir.Read("data/map.dat");
         ASSERT_EQ(map.size(), 575u * 84);
         EXPECT_EQ(map[574 * 84 + 80], 0);  // every cell upgraded, the last included
       }},
      {"UpgradeOfAMapOf577Cells",
       "datamigrate",
       {},
       [](const GameDir& dir) { dir.Write("data/map.dat", OldMap(577)); },
       0,
       {"Updating Current Map  DONE"},
       [](const GameDir& dir, const Snapshot&) {
         // One cell more than the 576 of the other maps here; the upgrade must not drop it.
         EXPECT_EQ(dir.Read("data/map.dat").size(), 577u * 84);
       }},
      {"UpgradeOfTruncatedCharacterFiles",
       "datamigrate",
       {},
       [](const GameDir& dir) {
         dir.Write("data/map.dat", OldMap(576));
         dir.Write("data/prec.dat", Cut(players, 708 + 100));
         // Shorter than one record of 708 bytes, so there is no whole character to update and the
         // file must stay byte for byte.
         dir.Write("data/npcrec.dat", Cut(players, 500));
       },
       0,
       {"Updating Player Record File  DONE", "Karnveld Updated to version 1.70"},
       [](const GameDir& dir, const Snapshot& before) {
         // Whole records are updated in place; a trailing part stays as it was.
         Bytes prec = dir.Read("data/prec.dat");
         ASSERT_EQ(prec.size(), 708u + 100);
         EXPECT_TRUE(
             std::equal(prec.begin() + 708, prec.end(), before.at("data/prec.dat").begin() + 708));
         EXPECT_EQ(dir.Read("data/npcrec.dat"), before.at("data/npcrec.dat"));
       }},
      {"UpgradeOfTruncatedSettings",
       "cfgmigrate",
       {},
       [](const GameDir& dir) { dir.Write("karnveld.cfg", Bytes(100, 'k')); },
       1,
       {"Could not"},
       [](const GameDir& dir, const Snapshot& before) { UnchangedBut(dir, before); }},
  };
  return cases;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, GetsItsResultOrAClearMessage) {
  const BadInputCase& c = GetParam();
  GameDir dir("LG", "BB");
  c.setUp(dir);
  // Must stand between setUp and the run, or the checks would compare with the wrong state.
  Snapshot before = TakeSnapshot(dir.dir().path());
  ProgramRun run =
      RunUnderSizeLimit(ProgramPath(c.program), c.arguments, dir.root(), RLIM_INFINITY);
  // A crash shows here as its signal, and a hang as SIGKILL, because the runner kills a program
  // after a minute. No size limit applies, so writes do not fail on purpose.
  EXPECT_EQ(run.signal, 0) << run.output;
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  std::size_t at = 0;
  for (const std::string& part : c.said) {
    std::size_t found = run.output.find(part, at);
    EXPECT_NE(found, std::string::npos) << "\"" << part << "\" not in:\n" << run.output;
    // The next search starts behind the part just found, so the parts must come in the row's order
    // and cannot overlap. After a missing part the position stays, and the later parts are still
    // looked for.
    if (found != std::string::npos) at = found + part.size();
  }
  // Reached even when the expectations above have failed, since EXPECT does not end the test; the
  // state of the files is then reported as well.
  c.check(dir, before);
}

INSTANTIATE_TEST_SUITE_P(Programs, BadInput, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace kv::test
