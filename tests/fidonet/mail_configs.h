// The FidoNet configuration of one BBS of a league on Linux: its crashmail
// tosser (crashmail.prefs) and its binkd mailer (binkd.cfg), written from
// one description of the BBS. The exchange test runs the real programs with
// these files; the README shows them for its example BBS, and a test keeps
// the two the same.
#pragma once

#include <string>
#include <vector>

namespace kv::test {

// Another BBS of the league, as this BBS's mailer reaches it.
struct MailPeer {
  std::string address;   // FidoNet address, zone:net/node
  std::string host;      // host:port of its binkd
  std::string password;  // session password, the same in both BBSes' binkd.cfg
};

struct MailNode {
  std::string name;      // the BBS's league NodeId, used in names and texts
  std::string address;   // its FidoNet address, zone:net/node
  std::string spoolDir;  // the FidoNet spool; the directories below live here
  std::string listen;    // the address binkd listens on; empty: every interface
  int port = 24554;      // binkd's binkp port
  std::vector<MailPeer> peers;

  // Where packets from the league arrive (binkd's inbound, crashmail's
  // INBOUND, the game's InboundDir).
  std::string InboundDir() const { return spoolDir + "/inb"; }
  // The stored netmail messages (crashmail's netmail area, the game's
  // OutboundDir).
  std::string NetmailDir() const { return spoolDir + "/netmail"; }
  // The outbound of tosser and mailer, holding flow files and packet copies.
  std::string MailerOutbound() const { return spoolDir + "/outb"; }
  // Messages crashmail could not route.
  std::string BadDir() const { return spoolDir + "/bad"; }
  // Files from sessions without a password: kept apart, never imported.
  std::string InsecureDir() const { return spoolDir + "/insecure"; }
  std::string PartialDir() const { return spoolDir + "/partial"; }
  std::string WorkDir() const { return spoolDir + "/tmp"; }
  std::string LogDir() const { return spoolDir + "/log"; }
  // Every directory above, for making them.
  std::vector<std::string> Directories() const;
};

// The league's FidoNet zone and binkd domain.
inline constexpr int kLeagueZone = 99;
inline constexpr const char* kLeagueDomain = "karnveld";

std::string CrashmailPrefs(const MailNode& node);
std::string BinkdConfig(const MailNode& node);

}  // namespace kv::test
