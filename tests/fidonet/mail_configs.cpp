// crashmail.prefs and binkd.cfg of one league BBS, with the comments a sysop
// reads in the README: what each setting does for the league exchange.
#include "tests/fidonet/mail_configs.h"

#include <string>

namespace kv::test {
namespace {

// Adds the quotes and escapes nothing, so a name or path passed in must not hold a double quote
// itself, or the value would end early.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Gives paths only and creates nothing. A directory accessor added to MailNode has to be listed
// here too. spoolDir itself is not in the list, though each entry lies directly beneath it.
std::vector<std::string> MailNode::Directories() const {
  return {InboundDir(),  NetmailDir(), MailerOutbound(), BadDir(),
          InsecureDir(), PartialDir(), WorkDir(),        LogDir()};
}

// The README test compares this text byte for byte with README.md and
// contrib/examples/crashmail.prefs, so a change of wording here, even in a comment line, has to be
// made there too.
std::string CrashmailPrefs(const MailNode& node) {
  // Crashmail is given addresses with a point number: "99:100/1" becomes "99:100/1.0". BinkdConfig
  // uses the same address without it.
  std::string own = node.address + ".0";
  std::string text;
  text += "; crashmail.prefs of BBS " + node.name + ": sends the league's packets.\n";
  text += "SYSOP " + Quoted("Sysop of " + node.name) + "\n";
  text += "LOGFILE " + Quoted(node.LogDir() + "/crashmail.log") + "\n";
  text += "LOGLEVEL 3\n";
  text += "DEFAULTZONE " + std::to_string(kLeagueZone) + "\n";
  text += "INBOUND " + Quoted(node.InboundDir()) + "\n";
  // Must be the directory that BinkdConfig names in its domain line: the mailer finds there what
  // the tosser has queued.
  text += "OUTBOUND " + Quoted(node.MailerOutbound()) + "\n";
  text += "PACKETDIR " + Quoted(node.MailerOutbound()) + "\n";
  text += "TEMPDIR " + Quoted(node.WorkDir()) + "\n";
  text += "CREATEPKTDIR " + Quoted(node.WorkDir()) + "\n";
  text += "STATSFILE " + Quoted(node.spoolDir + "/crashmail.stats") + "\n";
  text += "; Delete each message once it is exported: karntool asks for it (kill\n";
  text += "; sent), and the next export then numbers its messages from 2 again.\n";
  text += "ALLOWKILLSENT\n";
  text += "AKA " + own + "\n";
  text += "DOMAIN " + Quoted(kLeagueDomain) + "\n";
  text += "; Netmail to a BBS of the league goes straight to it.\n";
  // One route per peer and no catch-all, so a message to an address outside the list matches no
  // ROUTE and ends in BAD.
  for (const MailPeer& peer : node.peers)
    text += "ROUTE " + Quoted(peer.address + ".0") + " \"*:*/*.*\" " + own + "\n";
  text += "; The netmail area is karntool's OutboundDir. Keep MSG_HIGHWATER out:\n";
  text += "; karntool numbers its messages from the highest one present.\n";
  text += "NETMAIL \"NETMAIL\" " + own + " MSG " + Quoted(node.NetmailDir()) + "\n";
  text += "; Messages that cannot be routed land here instead of being lost.\n";
  text += "AREA \"BAD\" " + own + " MSG " + Quoted(node.BadDir()) + "\n";
  return text;
}

std::string BinkdConfig(const MailNode& node) {
  std::string text;
  text += "# binkd.cfg of BBS " + node.name + ": carries the league's packets over binkp.\n";
  // The zone here is the one whose files lie in the outbound without a suffix; other zones get a
  // hex one. It has to agree with DEFAULTZONE in CrashmailPrefs, or tosser and mailer would use
  // different directories.
  text += "domain " + std::string(kLeagueDomain) + " " + node.MailerOutbound() + " " +
          std::to_string(kLeagueZone) + "\n";
  text += "address " + node.address + "@" + kLeagueDomain + "\n";
  text += "sysname " + Quoted("Karnveld " + node.name) + "\n";
  text += "sysop " + Quoted("Sysop of " + node.name) + "\n";
  text += "location \"Linux\"\n";
  text += "nodeinfo 115200,TCP,BINKP\n";
  text += "log " + node.LogDir() + "/binkd.log\n";
  text += "loglevel 4\n";
  text += "iport " + std::to_string(node.port) + "\n";
  // An empty address leaves the whole line out, rather than writing a setting without a value.
  if (!node.listen.empty()) text += "listen " + node.listen + "\n";
  text += "# Files from a BBS that logged in with its password go to the game's\n";
  text += "# InboundDir; files from anyone else are kept apart and never imported.\n";
  text += "# Unfinished files wait in partial/, so karntool never sees half a packet.\n";
  text += "inbound " + node.InboundDir() + "\n";
  text += "inbound-nonsecure " + node.InsecureDir() + "\n";
  text += "temp-inbound " + node.PartialDir() + "\n";
  text += "# Packets go only to a BBS that logged in with its password.\n";
  text += "send-if-pwd\n";
  text += "kill-dup-partial-files\n";
  text += "kill-old-partial-files 1d\n";
  text += "kill-old-bsy 12h\n";
  text += "# One line per other BBS: address, host:port, session password; -md\n";
  text += "# insists on CRAM-MD5, so the password never travels in the clear.\n";
  // The host already carries its port, so none is added. Fields are separated by spaces and not
  // quoted, so a password must not contain one.
  for (const MailPeer& peer : node.peers) {
    text += "node " + peer.address + "@" + kLeagueDomain + " -md " + peer.host + " " +
            peer.password + "\n";
  }
  return text;
}

}  // namespace kv::test
