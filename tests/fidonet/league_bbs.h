// One BBS of a league as a sysop sets it up on Linux, for the exchange test:
// a game directory (interbbs.cfg as the editor writes it, NODELIST.KVD,
// data/, screens/, outbound/), a FidoNet spool with crashmail.prefs and
// binkd.cfg, and a log directory that keeps every program's output.
#pragma once

#include <string>
#include <vector>

#include "common/character_record.h"
#include "tests/fidonet/mail_configs.h"

namespace kv::test {

// A BBS as the league's nodelist names it.
struct LeagueMember {
  std::string id;       // NodeId, two letters
  std::string address;  // FidoNet address
  std::string region;   // shown in the bulletins
};

class LeagueBbs {
 public:
  // Makes the directories below root and writes every file but the players.
  // `league` is the whole nodelist; `mail` describes this BBS's mail setup.
  LeagueBbs(const std::string& root, const std::string& leagueId,
            const std::vector<LeagueMember>& league, MailNode mail);

  const std::string& Id() const { return mail_.name; }
  const MailNode& Mail() const { return mail_; }
  const std::string& GameDir() const { return gameDir_; }
  std::string PacketDir() const { return gameDir_ + "/outbound"; }
  std::string CrashmailPrefsPath() const { return mail_.spoolDir + "/crashmail.prefs"; }
  std::string BinkdConfigPath() const { return mail_.spoolDir + "/binkd.cfg"; }
  // Where a program run of the given step keeps its output.
  std::string OutputFile(const std::string& step) const;

  void SetPlayers(const std::vector<CharacterRecord>& players) const;

 private:
  std::string gameDir_;
  MailNode mail_;
};

// The names in a directory, sorted; only regular files.
std::vector<std::string> FileNames(const std::string& dir);
// The names that end with the extension (letter case ignored).
std::vector<std::string> FileNamesEndingIn(const std::string& dir, const std::string& extension);
std::string Joined(const std::vector<std::string>& names, const std::string& none = "none");
std::string ReadText(const std::string& path);
// The last lines of a file, for failure messages.
std::string Tail(const std::string& path, int lines = 30);

}  // namespace kv::test
