// The inter-BBS setup: interbbs.cfg and the inter-BBS switch of karnveld.cfg.
#include <gtest/gtest.h>

#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

class InterBbsSetupTest : public CommandTest<InterBbsSetup> {
 protected:
  InterBbsSettings OnDisk() const {
    auto settings = LoadInterBbsSettings("interbbs.cfg");
    EXPECT_TRUE(settings.ok());
    return settings.value_or(InterBbsSettings());
  }
};

TEST_F(InterBbsSetupTest, DrawsTheOptionsAndCreatesTheEmptyFile) {
  RunCommand("Q");
  EXPECT_EQ(dir.Read("interbbs.cfg").size(), InterBbsSettings::kSize);
  EXPECT_EQ(OnDisk(), InterBbsSettings());
  EXPECT_EQ(Line(1), "Inter-BBS Options");
  EXPECT_EQ(AttributeAt(1, 1), kRed);
  EXPECT_EQ(Line(2), "(1) Inbound  Dir :");
  EXPECT_EQ(Line(6), "     {messages will be created.  \"*.msg\"}");
  EXPECT_EQ(AttributeAt(6, 6), kLightGrey);
  EXPECT_EQ(Line(13), "(5) Inter BBS ON/OFF : OFF");
  EXPECT_EQ(Line(15), "(6) Mailer Type : None");
  EXPECT_EQ(Line(19), "(Q)uit");
  EXPECT_EQ(AttributeAt(24, 13), kWhite);
  EXPECT_EQ(AttributeAt(2, 19), kLightMagenta);
  EXPECT_EQ(screen.CursorColumn(), 7);
  EXPECT_EQ(screen.CursorRow(), 19);
}

TEST_F(InterBbsSetupTest, DirectoriesGetABackslashAndCapitalsAndIdentifiersMustBeTwoCharacters) {
  RunCommand("1c:\\packets\r2C:\\OUT\\\r3ab\r4x\r56Q");
  InterBbsSettings settings = OnDisk();
  EXPECT_EQ(settings.InboundDir(), "C:\\PACKETS\\");
  EXPECT_EQ(settings.OutboundDir(), "C:\\OUT\\");
  EXPECT_EQ(settings.LeagueId(), "AB");
  EXPECT_EQ(settings.NodeId(), "");  // one character is refused; there was none before
  EXPECT_EQ(settings.MailerType(), kMailerFrontDoor);
  EXPECT_TRUE(ReadGameSettings("karnveld.cfg")->InterBbsEnabled());
  EXPECT_EQ(Line(2), "(1) Inbound  Dir : C:\\PACKETS\\");
  EXPECT_EQ(Line(13), "(5) Inter BBS ON/OFF : ON");
  EXPECT_EQ(Line(15), "(6) Mailer Type : Front DooR");
}

// An identifier of other than two characters is refused with a line that
// says so, and the old one stays: the BBS keeps its place in the league.
TEST_F(InterBbsSetupTest, AnIdentifierOfOtherThanTwoCharactersIsRefusedAndTheOldOneKept) {
  InterBbsSettings settings;
  settings.SetLeagueId("KV");
  settings.SetNodeId("01");
  ASSERT_EQ(SaveInterBbsSettings("interbbs.cfg", settings), Status::Ok);
  struct Case {
    std::string_view typed;
    std::string_view notice;  // row 21
  };
  const Case cases[] = {
      {"3x\r", "League ID not changed: it must be 2 characters, it stays KV."},
      {"4\x82\r", "Node ID not changed: it must be 2 characters, it stays 01."},
      {"3\r", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen.ClearScreen();
    RunCommand(std::string(c.typed) + "Q");
    EXPECT_EQ(OnDisk(), settings);
    EXPECT_EQ(Line(21), c.notice);
    EXPECT_EQ(screen.CursorRow(), 19);  // the key is awaited behind (Q)uit
  }
}

TEST_F(InterBbsSetupTest, EnterAloneKeepsEveryValue) {
  InterBbsSettings settings;
  settings.SetInboundDir("C:\\IN\\");
  settings.SetOutboundDir("C:\\NET\\");
  settings.SetLeagueId("KV");
  settings.SetNodeId("01");
  ASSERT_EQ(SaveInterBbsSettings("interbbs.cfg", settings), Status::Ok);
  RunCommand("1\r2\r3\r4\rQ");
  EXPECT_EQ(OnDisk(), settings);
  RunCommand("1\b\b\b\b\b\b\b\b\r66Q");  // erasing all that was typed keeps the default too
  EXPECT_EQ(OnDisk(), settings);
}

TEST_F(InterBbsSetupTest, LeavingWritesBothFilesAndChangesOnlyTheSwitchInTheSettings) {
  GameSettings settings = *ReadGameSettings("karnveld.cfg");
  settings.SetBbsName("Edited On Disk");
  std::vector<std::uint8_t> bytes(settings.Bytes().begin(), settings.Bytes().end());
  bytes[91] = 0x77;
  dir.Write("karnveld.cfg", bytes);
  RunCommand("5Q");
  bytes[95] = 1;
  EXPECT_EQ(dir.Read("karnveld.cfg"), bytes);  // read again on entry, so nothing else changes
  EXPECT_EQ(State().settings.BbsName(), "Edited On Disk");
  RunCommand("Q");
  EXPECT_EQ(dir.Read("karnveld.cfg"), bytes);
  EXPECT_TRUE(dir.Exists("interbbs.cfg"));
}

}  // namespace
}  // namespace kv::test
