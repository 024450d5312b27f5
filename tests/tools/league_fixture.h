// A game directory of one BBS of a league for process-level tests of
// karntool: interbbs.cfg, the nodelist, the data, screens and outbound
// directories, an inbound directory and a netmail directory, and helpers to
// make characters and packets and to run the built program there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string TextOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A PString field in its stored form: length byte, text, zeros up to capacity.
inline void PutPString(Bytes& bytes, std::size_t offset, std::size_t capacity,
                       std::string_view text) {
  bytes[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size() && i < capacity; ++i)
    bytes[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// interbbs.cfg, 167 bytes, built by its layout.
inline Bytes InterBbsConfig(std::string_view inbound, std::string_view outbound,
                            std::string_view league, std::string_view node) {
  Bytes bytes(167, 0);
  PutPString(bytes, 0, 79, inbound);
  PutPString(bytes, 80, 79, outbound);
  PutPString(bytes, 160, 2, league);
  PutPString(bytes, 163, 2, node);
  bytes[166] = 1;
  return bytes;
}

struct NodeLine {
  std::string bbsId;
  std::string address;
  std::string region;
};

// The BBSes of the league most tests run: this BBS is BB.
inline const std::vector<NodeLine> kLeagueNodes = {
    {"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}, {"CC", "1:100/3", "East"}};

// NODELIST.KVD: five lines per entry, CR LF.
inline std::string NodelistText(const std::vector<NodeLine>& nodes) {
  std::string text;
  for (const NodeLine& node : nodes) {
    text += node.bbsId + "\r\n" + "Karnveld BBS " + node.bbsId + "\r\n" + node.address + "\r\n" +
            node.region + "\r\n" + "----\r\n";
  }
  return text;
}

// A character whose four class scores come out as given: each score is put
// into one field of its class (HideInShadow holds 16 bits; the others hold
// up to 255, so magic, priest and warrior stay below 256 here).
inline CharacterRecord Character(std::string_view alias, int thief, int magic, int priest,
                                 int warrior) {
  CharacterRecord record;
  record.SetAlias(alias);
  record.SetIsAlive(true);
  record.SetHideInShadow(static_cast<std::uint16_t>(thief));
  record.SetBaseMagic(static_cast<std::uint8_t>(magic));
  record.SetBasePrayer(static_cast<std::uint8_t>(priest));
  record.SetSlashing(static_cast<std::uint8_t>(warrior));
  return record;
}

// A league packet: type byte 2 and the records.
inline Bytes LeaguePacket(const std::vector<CharacterRecord>& records) {
  Bytes bytes{2};
  Bytes body = JoinedBytes(records);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

inline std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

// One BBS's game directory, with its inbound and netmail directories inside.
class GameDir {
 public:
  GameDir(std::string_view league, std::string_view node) {
    for (const char* sub : {"data", "screens", "outbound", "inbound", "netmail"}) dir_.MakeDir(sub);
    root_ = RealPath(dir_.str());
    dir_.Write("interbbs.cfg", InterBbsConfig(InboundDir(), root_ + "/netmail/", league, node));
  }

  const TempDir& dir() const { return dir_; }
  // The directory as the program sees it (getcwd), and the inbound directory
  // as stored in interbbs.cfg.
  const std::string& root() const { return root_; }
  std::string InboundDir() const { return root_ + "/inbound/"; }

  void Write(std::string_view relative, const Bytes& content) const {
    dir_.Write(relative, content);
  }
  void Write(std::string_view relative, std::string_view content) const {
    dir_.Write(relative, content);
  }
  Bytes Read(std::string_view relative) const { return dir_.Read(relative); }
  bool Exists(std::string_view relative) const { return dir_.Exists(relative); }

  void SetNodelist(const std::vector<NodeLine>& nodes) const {
    dir_.Write("NODELIST.KVD", NodelistText(nodes));
  }
  void SetPlayers(const std::vector<CharacterRecord>& records) const {
    dir_.Write("data/prec.dat", JoinedBytes(records));
  }
  void SetLeague(const std::vector<CharacterRecord>& records) const {
    dir_.Write("data/league.dat", JoinedBytes(records));
  }
  std::vector<CharacterRecord> League() const {
    Bytes bytes = dir_.Read("data/league.dat");
    std::vector<CharacterRecord> records;
    for (std::size_t at = 0; at + 708 <= bytes.size(); at += 708) {
      records.emplace_back(std::span<const std::uint8_t>(bytes).subspan(at).first<708>());
    }
    return records;
  }

  ProgramRun Run(const std::vector<std::string>& parameters) const {
    RunOptions options;
    options.directory = root_;
    return RunProgram(ProgramPath("karntool"), parameters, options);
  }

 private:
  TempDir dir_;
  std::string root_;
};

inline constexpr std::string_view kClosingBanner =
    "Karntool 1.56 beta - Karnveld inter-BBS league tool\n";

}  // namespace kv::test
