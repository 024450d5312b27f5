// RebuildScoreBulletins: read the league file, rank, write the three bulletins.
#include "tools/score_bulletins.h"

#include <unordered_map>
#include <vector>

#include "common/character_record.h"
#include "common/game_file_names.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/league_merge.h"
#include "tools/score_bulletin_html.h"
#include "tools/score_bulletin_text.h"
#include "tools/tool_failure.h"

namespace kv {
namespace {

// The league file is read in steps of this many records, so its raw bytes are never all in memory
// at once.
constexpr std::size_t kRecordsPerStep = 1024;
// The bulletins go to their files in batches of about this many bytes.
constexpr std::size_t kBatchBytes = 64 * 1024;

// The result is a view of the same characters, valid only as long as `text` is.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The summaries of the league records not marked deleted, in file order.
Expected<std::vector<ScoreEntry>> ReadScoreEntries(File& league) {
  std::vector<ScoreEntry> entries;
  // The size only saves regrowth of the list. When it cannot be had, reading goes on, and a real
  // fault shows up in Read.
  if (Expected<std::uint64_t> size = league.Size(); size) {
    entries.reserve(static_cast<std::size_t>(*size / CharacterRecord::kSize));
  }
  std::vector<std::uint8_t> step(kRecordsPerStep * CharacterRecord::kSize);
  while (true) {
    Expected<std::size_t> got = league.Read(step);
    if (!got) return got.error();
    // Only whole records are taken; bytes at the end that do not fill one are left out.
    for (std::size_t at = 0; at + CharacterRecord::kSize <= *got; at += CharacterRecord::kSize) {
      CharacterRecord record(
          std::span<const std::uint8_t>(step).subspan(at).first<CharacterRecord::kSize>());
      if (!record.Deleted()) entries.push_back(MakeScoreEntry(record));
    }
    // A step that is not filled marks the end of the file. With 1500 records the steps bring 1024
    // and 476; with exactly 2048 a third read brings nothing and ends the loop.
    if (*got < step.size()) return entries;
  }
}

}  // namespace

void EmitScoreBulletins(std::span<const ScoreEntry> entries, const Nodelist& nodelist,
                        const BulletinSink& emit) {
  std::unordered_map<std::string, std::string> regions;
  for (const NodelistEntry& node : nodelist) {
    // Region names of entries that share an id are run together in nodelist order, with nothing
    // put between them.
    regions[node.bbsId] += BulletinSafeText(node.regionName);
  }
  std::string ansi, plain;
  // A batch is handed over only after the row that takes it past kBatchBytes, so the extra 512
  // bytes leave room for that row without regrowth.
  ansi.reserve(kBatchBytes + 512);
  plain.reserve(kBatchBytes + 512);
  AppendBulletinHeader(ansi, kAnsiBulletinColours);
  AppendBulletinHeader(plain, kPlainBulletinColours);
  for (std::size_t index : RankScoreEntries(entries)) {
    const ScoreEntry& entry = entries[index];
    auto found = regions.find(entry.homeNodeId);
    // The view points into the map, which no longer changes here. A character whose BBS is not in
    // the nodelist gets an empty region.
    std::string_view region = found == regions.end() ? std::string_view() : found->second;
    AppendBulletinRow(ansi, kAnsiBulletinColours, entry, region);
    AppendBulletinRow(plain, kPlainBulletinColours, entry, region);
    // The coloured text alone decides: the plain one holds the same rows without codes and is
    // never longer. Both are flushed together, so they cover the same rows in each batch.
    if (ansi.size() >= kBatchBytes) {
      if (!emit(ansi, plain)) return;
      ansi.clear();
      plain.clear();
    }
  }
  // Hands over the rows left since the last full batch. With no entries this is the only call, and
  // it brings the headers alone. Its answer is not looked at, so `emit` has to keep note of a
  // failure itself.
  emit(ansi, plain);
}

ItemOutcome RebuildScoreBulletins(const ToolRun& run) {
  constexpr std::string_view kBulletinsAsTheyWere = "the bulletins stay as they were";
  Nodelist nodelist = ReadNodelist();
  std::string leaguePath = LeagueFilePath(run);
  Expected<File> league = RetryWhileDenied([&] { return File::Open(leaguePath, OpenMode::Read); });
  if (!league) {
    // No league file is no failure: the outcome is the same as after a completed rebuild.
    if (league.status() == Status::FileNotFound) return {};
    return FailedItem(
        ToolFailureLine({Doing::Opening, leaguePath, league.status()}, kBulletinsAsTheyWere));
  }
  Expected<std::vector<ScoreEntry>> entries = ReadScoreEntries(*league);
  if (!entries) {
    return FailedItem(
        ToolFailureLine({Doing::Reading, leaguePath, entries.status()}, kBulletinsAsTheyWere));
  }

  // The new bulletins are written beside the old ones and replace them only
  // when all three are complete, so callers never see a bulletin half
  // written and a failed write leaves every old one.
  constexpr std::size_t kFiles = std::size(kBulletinFiles);
  std::string paths[kFiles];
  for (std::size_t file = 0; file < kFiles; ++file) {
    paths[file] = run.gameDirPrefix + std::string(kBulletinFiles[file]);
  }
  auto failed = [&](std::size_t file, Status status, std::string_view left) {
    return FailedItem(ToolFailureLine({Doing::Writing, paths[file], status}, left));
  };
  constexpr std::string_view kNoneChanged = "no bulletin was changed";
  std::vector<SafeFileWriter> writers;
  // Each writer is begun before any row is formed, so a file that cannot be begun ends the run
  // with nothing committed.
  for (std::size_t file = 0; file < kFiles; ++file) {
    Expected<SafeFileWriter> writer = SafeFileWriter::Begin(paths[file]);
    if (!writer) return failed(file, writer.status(), kNoneChanged);
    writers.push_back(std::move(writer).value());
  }
  BulletinPage page;
  std::string html = BulletinPage::Start(Now());
  Status status = Status::Ok;
  // writeParts counts with this variable, so after a failure it still names the file that failed.
  // After a success it is the number of parts and must not be used as an index.
  std::size_t failedFile = 0;
  // parts[i] goes to writers[i], so the parts must come in the order of kBulletinFiles. The first
  // failure stops the writing and stays in `status`.
  auto writeParts = [&](std::span<const std::string_view> parts) {
    for (failedFile = 0; failedFile < parts.size(); ++failedFile) {
      status = writers[failedFile].Write(AsBytes(parts[failedFile]));
      if (status != Status::Ok) return false;
    }
    return true;
  };
  EmitScoreBulletins(*entries, nodelist, [&](std::string_view ansi, std::string_view plain) {
    page.AppendAnsi(html, ansi);
    const std::string_view parts[] = {ansi, plain, html};
    bool written = writeParts(parts);
    // What was written is dropped, so the next batch brings only its own rows. The page's head,
    // put into `html` before the first batch, is thus written once.
    html.clear();
    return written;
  });
  // `status` also covers the last batch, whose answer EmitScoreBulletins ignores. The page's end
  // is added only when all batches were written.
  if (status == Status::Ok) {
    html = page.End();
    // The two text bulletins are complete; their empty parts only keep the page at its place,
    // index 2.
    const std::string_view parts[] = {{}, {}, html};
    writeParts(parts);
  }
  if (status != Status::Ok) return failed(failedFile, status, kNoneChanged);
  // Which bulletins hold the new scores when a rename fails on the way.
  constexpr std::string_view kCommittedBefore[] = {
      kNoneChanged, "only lscores.ans holds the new scores",
      "lscores.ans and lscores.asc hold the new scores, lscores.html the old ones"};
  // Commits run in the order that kCommittedBefore describes, where the index is the number of
  // files already replaced. A failure at file 1 means that lscores.ans is new and the other two
  // are old.
  for (std::size_t file = 0; file < kFiles; ++file) {
    if (status = writers[file].Commit(); status != Status::Ok) {
      return failed(file, status, kCommittedBefore[file]);
    }
  }
  return {};
}

}  // namespace kv
