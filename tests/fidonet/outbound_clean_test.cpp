// contrib/karnveld-outbound-clean on game directories made by hand: stored
// messages as FTS-0001 bytes, flow files and packet copies as a tosser
// leaves them in the mailer's outbound. A packet goes only when no message
// still waits to send it and the mailer holds a copy of the same name and
// bytes; everything else stays, with a line saying why.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/interbbs_settings.h"
#include "common/upper_case.h"
#include "tests/fidonet/bounded_process.h"
#include "tests/fidonet/league_bbs.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Bits of the FTS-0001 attribute word: 0x0001 private, 0x0010 file attached, 0x0080 kill sent,
// 0x0100 local.
constexpr std::uint16_t kWaiting = 0x0191;  // private, file attached, kill sent, local
// kWaiting plus the sent bit, 0x0008.
constexpr std::uint16_t kSent = 0x0199;     // the same, and sent
// kWaiting without the file-attach bit: 0x0191 - 0x0010.
constexpr std::uint16_t kNotAttach = 0x0181;

// 709 bytes that need not parse as a real packet, since the cases turn only on whether a copy has
// the same bytes.
const std::string kPacketBytes = std::string("\x02", 1) + std::string(708, 'P');

// A temporary root with the game in game/, its packets in game/outbound/, stored messages in
// netmail/ and the mailer's outbound in outb/. A test first lays out files with Packet, Message,
// Copy and Flow, then calls Clean and looks at PacketsLeft. File names given to Message, Flow and
// Copy are relative to the root, while the paths inside subjects and flow files are absolute.
class CleanGame {
 public:
  // OutboundDir is stored as the editor stores it: a drive prefix,
  // backslashes, upper case.
  explicit CleanGame(const std::string& outboundDir = "netmail") {
    // Symlinks are resolved first, so the absolute paths written into subjects and flow files are
    // the real ones.
    root_ = fs::canonical(temp_.path()).string();
    for (const char* sub : {"game/outbound", "netmail", "outb"}) temp_.MakeDir(sub);
    InterBbsSettings settings;
    std::string messages = outboundDir.empty() ? "" : root_ + "/" + outboundDir + "/";
    for (char& c : messages) c = c == '/' ? '\\' : UpperCase(c);
    // An empty setting stays empty, without a drive prefix; it means that the messages lie in the
    // game directory.
    settings.SetOutboundDir(messages.empty() ? "" : "C:" + messages);
    settings.SetLeagueId("LG");
    settings.SetNodeId("AA");
    // 167 bytes is the least the script accepts; a test below cuts the file to 100 to see it
    // refused.
    temp_.Write("game/interbbs.cfg",
                std::string(reinterpret_cast<const char*>(settings.Bytes().data()), 167));
  }

  const std::string& Root() const { return root_; }
  std::string Game() const { return root_ + "/game"; }
  std::string PacketPath(const std::string& name) const { return Game() + "/outbound/" + name; }

  void Packet(const std::string& name, const std::string& bytes = kPacketBytes) const {
    temp_.Write("game/outbound/" + name, bytes);
  }
  // A stored message that attaches `subject`, written under `fileName`
  // (relative to the root).
  void Message(const std::string& fileName, const std::string& subject,
               std::uint16_t attributes) const {
    // The fixed header of a stored message is 190 bytes: sender at 0, recipient at 36, subject at
    // 72, attributes at 186. Each replace puts in as many bytes as it takes out, so the later
    // offsets hold.
    std::string bytes(190, '\0');
    bytes.replace(0, 8, "Karnveld");
    bytes.replace(36, 8, "Karnveld");
    // At most 71 characters go into the 72-byte field, so its last byte stays zero. A longer path
    // is cut silently, which the test of long paths relies on.
    bytes.replace(72, std::min<std::size_t>(subject.size(), 71), subject.substr(0, 71));
    // Low byte first: 0x0191 is stored as 0x91, 0x01.
    bytes[186] = static_cast<char>(attributes & 0xff);
    bytes[187] = static_cast<char>(attributes >> 8);
    // The literal is split before FLAGS because F is a hex digit: joined up, \x01F would be read
    // as the single character 0x1F.
    bytes +=
        "\x01INTL 99:100/2 99:100/1\r\x01"
        "FLAGS KFS\r";
    temp_.Write(fileName, bytes);
  }
  // A flow file of the mailer's outbound (relative to the root), and the
  // copy it lists.
  void Flow(const std::string& fileName, const std::string& lines) const {
    temp_.Write(fileName, lines);
  }
  void Copy(const std::string& fileName, const std::string& bytes = kPacketBytes) const {
    temp_.Write(fileName, bytes);
  }

  std::vector<std::string> PacketsLeft() const { return FileNames(Game() + "/outbound"); }

  struct Run {
    ProcessEnd end;
    std::string output;
  };
  // The script runs in the game directory and learns of the game only from there; its arguments
  // name just the mailer's outbound. The output file lies in the root, outside the directories
  // that the script examines.
  Run Clean(const std::vector<std::string>& args) const {
    std::string out = root_ + "/clean.out";
    std::string script = std::string(KARNVELD_SOURCE_DIR) + "/contrib/karnveld-outbound-clean";
    ProcessEnd end = RunBounded(script, args, Game(), out, 30s);
    return {end, ReadText(out)};
  }
  Run Clean() const { return Clean({root_ + "/outb"}); }

 private:
  TempDir temp_;
  std::string root_;
};

struct CleanCase {
  const char* name;
  std::function<void(const CleanGame&)> setUp;
  std::vector<std::string> left;  // packets in outbound/ afterwards
  // An empty string is found in any output, so it checks nothing.
  std::string line;               // a line the script must print
};

TEST(OutboundClean, DeletesOnlyPacketsWhoseCopyTheMailerHolds) {
  // The name holds the league LG, the sender AA and the receiver BB, matching the settings of
  // CleanGame.
  const std::string packet = "KVLGAABB.000";
  const CleanCase cases[] = {
      {"the tosser sent the message and queued its copy",
       [&](const CleanGame& game) {
         game.Packet(packet);
         game.Copy("outb/" + packet);
         // Flow files are named by net and node in hex: 0064 is 100 and 0002 is 2, so this one is
         // for 99:100/2. The ^ tells the mailer to delete the copy after sending.
         game.Flow("outb/00640002.dlo", "^" + game.Root() + "/outb/" + packet + "\n");
       },
       {},
       "deleted KVLGAABB.000: the mailer holds its copy"},
      {"the message is sent but kept (no ALLOWKILLSENT)",
       [&](const CleanGame& game) {
         game.Packet(packet);
         // Differs from the waiting case below only in the sent bit, so that bit alone must
         // release the packet.
         game.Message("netmail/2.msg", game.PacketPath(packet), kSent);
         game.Copy("outb/" + packet);
         game.Flow("outb/00640002.dlo", "^" + game.Root() + "/outb/" + packet + "\n");
       },
       {},
       "deleted KVLGAABB.000"},
      {"its message waits, though an older identical copy is queued",
       [&](const CleanGame& game) {
         game.Packet(packet);
         // Everything else is as in the first case. Deleting the packet now would leave the
         // waiting message with nothing to attach.
         game.Message("netmail/2.msg", game.PacketPath(packet), kWaiting);
         game.Copy("outb/" + packet);
         game.Flow("outb/00640002.dlo", "^" + game.Root() + "/outb/" + packet + "\n");
       },
       {packet},
       "netmail/2.msg attaches it and is not sent yet"},
      {"its waiting message has an upper-case name",
       [&](const CleanGame& game) {
         game.Packet(packet);
         // On a case-sensitive file system a search for *.msg alone would miss this message and
         // delete its packet.
         game.Message("netmail/7.MSG", game.PacketPath(packet), kWaiting);
         game.Copy("outb/" + packet);
         game.Flow("outb/00640002.dlo", "^" + game.Root() + "/outb/" + packet + "\n");
       },
       {packet},
       "7.MSG attaches it and is not sent yet"},
      {"a message that is no file attach does not hold it back",
       [&](const CleanGame& game) {
         game.Packet(packet);
         // The subject names the packet, but without the attach bit it is only text.
         game.Message("netmail/2.msg", game.PacketPath(packet), kNotAttach);
         game.Copy("outb/" + packet);
         // No mark before the path: a plain line counts as a queued copy too.
         game.Flow("outb/00640002.dlo", game.Root() + "/outb/" + packet + "\n");
       },
       {},
       "deleted KVLGAABB.000"},
      {"no message and no copy: the tosser lost it",
       [&](const CleanGame& game) { game.Packet(packet); },
       {packet},
       "kept KVLGAABB.000: no message waits to send it and the mailer holds no copy of it"},
      {"only a packet to another BBS with the same bytes is queued",
       [&](const CleanGame& game) {
         game.Packet(packet);
         game.Packet("KVLGAACC.000");
         // Both packets have the same bytes, so only the name shows that this copy is not one of
         // KVLGAABB.000. The other packet is deleted, which is why it is absent from the expected
         // list.
         game.Copy("outb/KVLGAACC.000");
         game.Flow("outb/00640003.dlo", "^" + game.Root() + "/outb/KVLGAACC.000\n");
       },
       {packet},
       "kept KVLGAABB.000: no message waits"},
      {"the queued copy of that name holds other bytes",
       [&](const CleanGame& game) {
         game.Packet(packet);
         // The name and the flow line match, so only comparing the contents can keep the packet.
         game.Copy("outb/" + packet, "\x02older round");
         game.Flow("outb/00640002.dlo", "^" + game.Root() + "/outb/" + packet + "\n");
       },
       {packet},
       "kept KVLGAABB.000"},
      {"the flow file marks the copy as sent already",
       [&](const CleanGame& game) {
         game.Packet(packet);
         game.Copy("outb/" + packet);
         // A ~ marks a line the mailer is done with. The copy is still on disk with the right
         // bytes, yet it no longer counts.
         game.Flow("outb/00640002.dlo", "~" + game.Root() + "/outb/" + packet + "\n");
       },
       {packet},
       "kept KVLGAABB.000"},
      {"the flow file lists the packet itself: the mailer sends it from here",
       [&](const CleanGame& game) {
         game.Packet(packet);
         const std::string path = game.PacketPath(packet);
         // The listed file is the packet itself, which would trivially match its own name and
         // bytes. The script must not take it for a copy, or it would delete the only file there
         // is to send.
         game.Flow("outb/00640002.flo", "^" + path + "\n");
       },
       {packet},
       "kept KVLGAABB.000: a flow file lists it, so the mailer sends it from here"},
      {"copy listed with CR LF in another zone's outbound, to be truncated",
       [&](const CleanGame& game) {
         game.Packet(packet);
         // Zone 99 is 0x63, hence the suffix .063. This directory stands beside outb, not in it,
         // though the script is given only outb.
         game.Copy("outb.063/" + packet);
         // The # asks the mailer to truncate the copy after sending. The CR has to be stripped, or
         // the path would name no existing file.
         game.Flow("outb.063/00640002.clo", "#" + game.Root() + "/outb.063/" + packet + "\r\n");
       },
       {},
       "deleted KVLGAABB.000"},
      {"copy listed in a point's directory",
       [&](const CleanGame& game) {
         game.Packet(packet);
         game.Copy("outb/00640002.pnt/" + packet);
         // Points of 99:100/2 have their flow files one level down, in 00640002.pnt, named by
         // point number: 00000001 is point 1.
         game.Flow("outb/00640002.pnt/00000001.hlo",
                   "^" + game.Root() + "/outb/00640002.pnt/" + packet + "\n");
       },
       {},
       "deleted KVLGAABB.000"},
      {"files that are no packets are left alone, even when queued",
       [&](const CleanGame& game) {
         // Each has an identical, queued copy, so nothing but its name protects it. The last one
         // has four digits after the dot instead of three.
         for (const char* name : {"README.TXT", "KVLGAABB.TMP", "KVLGAABB.0001"}) {
           game.Packet(name);
           game.Copy(std::string("outb/") + name);
           game.Flow(std::string("outb/") + name + ".flo",
                     "^" + game.Root() + "/outb/" + name + "\n");
         }
       },
       {"KVLGAABB.0001", "KVLGAABB.TMP", "README.TXT"},
       ""},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case, so no file of an earlier one can hold back or release a packet.
    CleanGame game;
    c.setUp(game);
    CleanGame::Run run = game.Clean();
    EXPECT_TRUE(run.end.Succeeded()) << run.end.Describe() << "\n" << run.output;
    EXPECT_EQ(game.PacketsLeft(), c.left) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
  }
}

TEST(OutboundClean, TellsWhenAPacketPathIsTooLongForASubject) {
  CleanGame game;
  // A game directory whose packet paths exceed the 71 characters of a
  // subject: karntool's message names a cut path that no tosser can open.
  std::string name = "KVLGAABB.000";
  // This name alone is longer than 71 characters, so the packet path is too long wherever the
  // temporary root lies.
  fs::path longGame = fs::path(game.Root()) / std::string(72, 'g');
  fs::create_directories(longGame / "outbound");
  // OutboundDir is absolute in the copied settings, so this second game still reads the messages
  // in the root's netmail directory.
  fs::copy_file(fs::path(game.Game()) / "interbbs.cfg", longGame / "interbbs.cfg");
  std::string packetPath = (longGame / "outbound" / name).string();
  std::ofstream(packetPath) << kPacketBytes;
  game.Message("netmail/2.msg", packetPath, kWaiting);  // its subject is cut to 71

  std::string out = game.Root() + "/clean.out";
  // CleanGame::Clean always runs in Game(), so the script is started directly here, with the long
  // directory as its working directory.
  ProcessEnd end = RunBounded(std::string(KARNVELD_SOURCE_DIR) + "/contrib/karnveld-outbound-clean",
                              {game.Root() + "/outb"}, longGame.string(), out, 30s);
  std::string output = ReadText(out);
  EXPECT_TRUE(end.Succeeded()) << output;
  EXPECT_TRUE(fs::exists(packetPath));
  // The length depends on the temporary root, so it is taken from the actual path.
  EXPECT_NE(output.find("kept KVLGAABB.000: its path has " + std::to_string(packetPath.size()) +
                        " characters, more than the 71 of a message subject"),
            std::string::npos)
      << output;
}

TEST(OutboundClean, MessagesInTheGameDirectoryWhenOutboundDirIsEmpty) {
  CleanGame game("");
  game.Packet("KVLGAABB.000");
  // The copy and flow file below would allow deletion, so the packet survives only if the script
  // looks for messages in the game directory itself.
  game.Message("game/2.msg", game.PacketPath("KVLGAABB.000"), kWaiting);
  game.Copy("outb/KVLGAABB.000");
  game.Flow("outb/00640002.dlo", "^" + game.Root() + "/outb/KVLGAABB.000\n");
  CleanGame::Run run = game.Clean();
  EXPECT_TRUE(run.end.Succeeded()) << run.output;
  EXPECT_EQ(game.PacketsLeft(), std::vector<std::string>{"KVLGAABB.000"}) << run.output;
}

TEST(OutboundClean, StopsWithExitOneWhenItCannotDoItsWork) {
  const struct {
    const char* name;
    // Damages the game where the case needs it and returns the arguments for the run.
    std::function<std::vector<std::string>(const CleanGame&)> setUp;
    std::string message;
  } cases[] = {
      {"no mailer outbound",
       [](const CleanGame& game) { return std::vector<std::string>{game.Root() + "/nowhere"}; },
       "no mailer outbound directory"},
      {"no interbbs.cfg",
       [](const CleanGame& game) {
         fs::remove(game.Game() + "/interbbs.cfg");
         return std::vector<std::string>{game.Root() + "/outb"};
       },
       "no interbbs.cfg"},
      {"interbbs.cfg cut short",
       [](const CleanGame& game) {
         fs::resize_file(game.Game() + "/interbbs.cfg", 100);
         return std::vector<std::string>{game.Root() + "/outb"};
       },
       "shorter than 167 bytes"},
      {"OutboundDir missing",
       [](const CleanGame& game) {
         // The directory is still empty here, as fs::remove requires; it would throw on one with
         // files in it.
         fs::remove(game.Root() + "/netmail");
         return std::vector<std::string>{game.Root() + "/outb"};
       },
       "(OutboundDir) does not exist"},
      {"no arguments", [](const CleanGame&) { return std::vector<std::string>{}; }, "usage:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CleanGame game;
    game.Packet("KVLGAABB.000");
    // The argument is evaluated first, so the damage is done before the script starts.
    CleanGame::Run run = game.Clean(c.setUp(game));
    EXPECT_EQ(run.end.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(game.PacketsLeft(), std::vector<std::string>{"KVLGAABB.000"});
  }
}

}  // namespace
}  // namespace kv::test
