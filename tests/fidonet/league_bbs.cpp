// Setting up one league BBS's directories and files, and reading them back.
#include "tests/fidonet/league_bbs.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <utility>

#include "common/interbbs_settings.h"
#include "common/upper_case.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, CR LF included. The stream is a temporary, so the file is
// flushed and closed when the statement ends.
void WriteFile(const std::string& path, const void* bytes, std::size_t size) {
  std::ofstream(path, std::ios::binary)
      .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, text.data(), text.size());
}

// A directory as the editor's inter-BBS setup stores it: upper case, ending
// in a backslash. karntool finds the real directory without regard to case.
std::string AsEditorStoresIt(const std::string& dir) { return UpperCase(dir) + "\\"; }

// NODELIST.KVD: five lines per BBS, ended by CR LF.
std::string NodelistText(const std::vector<LeagueMember>& league) {
  // Member AA at 99:100/1 in Northmarch becomes the lines "AA", "Karnveld AA", "99:100/1",
  // "Northmarch" and "-----".
  std::string text;
  for (const LeagueMember& member : league) {
    text += member.id + "\r\nKarnveld " + member.id + "\r\n" + member.address + "\r\n" +
            member.region + "\r\n-----\r\n";
  }
  return text;
}

}  // namespace

LeagueBbs::LeagueBbs(const std::string& root, const std::string& leagueId,
                     const std::vector<LeagueMember>& league, MailNode mail)
    : gameDir_(root + "/game"), mail_(std::move(mail)) {
  // Directories come before files, because an ofstream does not create missing parents. Existing
  // directories are accepted.
  for (const char* sub : {"data", "screens", "outbound"})
    fs::create_directories(gameDir_ + "/" + sub);
  for (const std::string& dir : mail_.Directories()) fs::create_directories(dir);

  InterBbsSettings settings;
  settings.SetInboundDir(AsEditorStoresIt(mail_.InboundDir()));
  // The game's outbound setting names the netmail directory, where its messages go; the packets
  // themselves lie in PacketDir().
  settings.SetOutboundDir(AsEditorStoresIt(mail_.NetmailDir()));
  settings.SetLeagueId(leagueId);
  settings.SetNodeId(mail_.name);
  settings.SetMailerType(kMailerFrontDoor);
  WriteFile(gameDir_ + "/interbbs.cfg", settings.Bytes().data(), settings.Bytes().size());
  WriteFile(gameDir_ + "/NODELIST.KVD", NodelistText(league));
  WriteFile(CrashmailPrefsPath(), CrashmailPrefs(mail_));
  WriteFile(BinkdConfigPath(), BinkdConfig(mail_));
}

// The same step gives the same path, and a new run truncates it, so callers put the round into the
// name: "round1-export" becomes round1-export.out.
std::string LeagueBbs::OutputFile(const std::string& step) const {
  return mail_.LogDir() + "/" + step + ".out";
}

void LeagueBbs::SetPlayers(const std::vector<CharacterRecord>& players) const {
  // Each call replaces all players: the records follow one another without a header, in the order
  // given, and an empty list leaves an empty file.
  std::ofstream file(gameDir_ + "/data/prec.dat", std::ios::binary | std::ios::trunc);
  for (const CharacterRecord& player : players) {
    file.write(reinterpret_cast<const char*>(player.Bytes().data()),
               static_cast<std::streamsize>(player.Bytes().size()));
  }
}

std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a directory that cannot be opened yields no entries instead of throwing,
  // so a missing directory looks like an empty one.
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting lets callers compare the result with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> FileNamesEndingIn(const std::string& dir, const std::string& extension) {
  std::vector<std::string> names;
  std::string wanted = UpperCase(extension);
  for (const std::string& name : FileNames(dir)) {
    // The length check keeps the subtraction from wrapping around for short names. For "2.MSG" and
    // ".msg" the last four characters match, and the name is returned in its own spelling.
    if (name.size() >= wanted.size() &&
        UpperCase(name.substr(name.size() - wanted.size())) == wanted) {
      names.push_back(name);
    }
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names, const std::string& none) {
  if (names.empty()) return none;
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

std::string ReadText(const std::string& path) {
  // Opened at the end so that tellg() gives the size for the buffer; seekg(0) then goes back
  // before reading. A file that cannot be opened reads as empty text.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  std::string text(static_cast<std::size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

std::string Tail(const std::string& path, int lines) {
  std::ifstream file(path);
  std::deque<std::string> last;
  for (std::string line; std::getline(file, line);) {
    last.push_back(line);
    if (static_cast<int>(last.size()) > lines) last.pop_front();
  }
  std::string text = "---- " + path + " (last lines)\n";
  for (const std::string& line : last) text += line + "\n";
  return text;
}

}  // namespace kv::test
