// RebuildScoreBulletins: read the league file, rank, write both bulletins.
#include "tools/score_bulletins.h"

#include <unordered_map>
#include <vector>

#include "common/character_record.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/league_merge.h"
#include "tools/score_bulletin_text.h"

namespace kv {
namespace {

constexpr std::size_t kRecordsPerStep = 1024;

// The summaries of the league records not marked deleted, in file order.
Result<std::vector<ScoreEntry>> ReadScoreEntries(File& league) {
  std::vector<ScoreEntry> entries;
  std::vector<std::uint8_t> step(kRecordsPerStep * CharacterRecord::kSize);
  while (true) {
    Result<std::size_t> got = league.Read(step);
    if (!got) return got.status();
    for (std::size_t at = 0; at + CharacterRecord::kSize <= *got; at += CharacterRecord::kSize) {
      CharacterRecord record(
          std::span<const std::uint8_t>(step).subspan(at).first<CharacterRecord::kSize>());
      if (!record.Deleted()) entries.push_back(MakeScoreEntry(record));
    }
    if (*got < step.size()) return entries;
  }
}

}  // namespace

ScoreBulletins MakeScoreBulletins(std::span<const ScoreEntry> entries, const Nodelist& nodelist) {
  std::unordered_map<std::string, std::string> regions;
  for (const NodelistEntry& node : nodelist) {
    regions[node.bbsId] += BulletinSafeText(node.regionName);
  }
  ScoreBulletins bulletins;
  // About a row's length each (longer regions only grow the strings once more).
  bulletins.ansi.reserve(256 + entries.size() * 150);
  bulletins.plain.reserve(256 + entries.size() * 90);
  AppendBulletinHeader(bulletins.ansi, kAnsiBulletinColours);
  AppendBulletinHeader(bulletins.plain, kPlainBulletinColours);
  for (std::size_t index : RankScoreEntries(entries)) {
    const ScoreEntry& entry = entries[index];
    auto found = regions.find(entry.homeNodeId);
    std::string_view region = found == regions.end() ? std::string_view() : found->second;
    AppendBulletinRow(bulletins.ansi, kAnsiBulletinColours, entry, region);
    AppendBulletinRow(bulletins.plain, kPlainBulletinColours, entry, region);
  }
  return bulletins;
}

ItemOutcome RebuildScoreBulletins(const ToolRun& run) {
  Nodelist nodelist = ReadNodelist();
  std::string leaguePath = LeagueFilePath(run);
  Result<File> league = RetryWhileDenied([&] { return File::Open(leaguePath, OpenMode::Read); });
  if (!league) {
    if (league.status() == Status::FileNotFound) return {};
    return {false,
            {"Cannot open " + DisplayPath(leaguePath) + ": " + StatusWords(league.status()) +
             "; the bulletins stay as they were"}};
  }
  Result<std::vector<ScoreEntry>> entries = ReadScoreEntries(*league);
  if (!entries) {
    return {false,
            {"Cannot read " + DisplayPath(leaguePath) + ": " + StatusWords(entries.status()) +
             "; the bulletins stay as they were"}};
  }
  ScoreBulletins bulletins = MakeScoreBulletins(*entries, nodelist);

  const struct {
    std::string path;
    const std::string& text;
    std::string_view leftAsItWas;
  } files[] = {
      {run.gameDirPrefix + "screens\\lscores.ans", bulletins.ansi, "neither bulletin was changed"},
      {run.gameDirPrefix + "screens\\lscores.asc", bulletins.plain,
       "only lscores.ans holds the new scores"}};
  for (const auto& file : files) {
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.text.data()),
                                        file.text.size());
    if (Status status = WriteWholeFile(file.path, bytes); status != Status::Ok) {
      return {false,
              {"Cannot write " + DisplayPath(file.path) + ": " + StatusWords(status) + "; " +
               std::string(file.leftAsItWas)}};
    }
  }
  return {};
}

}  // namespace kv
