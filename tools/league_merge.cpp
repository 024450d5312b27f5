// MergeLeaguePacket: the league file rewritten without the sender's old
// records and with the packet's, through the safe whole-file write.
#include "tools/league_merge.h"

#include <vector>

#include "common/character_record.h"
#include "common/game_file_names.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

// Records read and written per step while the league file is copied.
constexpr std::size_t kRecordsPerStep = 1024;

// Appends the records of the old league file that the merge keeps to the
// new one, a step of records at a time.
Status CopyKeptRecords(File& league, SafeFileWriter& writer, std::string_view sender) {
  std::vector<std::uint8_t> step(kRecordsPerStep * CharacterRecord::kSize);
  std::vector<std::uint8_t> kept;
  kept.reserve(step.size());
  while (true) {
    Result<std::size_t> got = league.Read(step);
    if (!got) return got.status();
    kept.clear();
    // Only the last step can end in part of a record, and that part is no record.
    for (std::size_t at = 0; at + CharacterRecord::kSize <= *got; at += CharacterRecord::kSize) {
      CharacterRecord record(
          std::span<const std::uint8_t>(step).subspan(at).first<CharacterRecord::kSize>());
      if (record.Deleted() || record.HomeNodeId() == sender) continue;
      record.ClearLinks();
      kept.insert(kept.end(), record.Bytes().begin(), record.Bytes().end());
    }
    if (Status status = writer.Write(kept); status != Status::Ok) return status;
    if (*got < step.size()) return Status::Ok;
  }
}

}  // namespace

std::string LeagueFilePath(const ToolRun& run) {
  return run.gameDirPrefix + std::string(kLeagueFile);
}

ItemOutcome MergeLeaguePacket(const ToolRun& run, std::string_view name, std::string_view sender) {
  std::string packetPath = run.inboundDir + std::string(name);
  std::string leaguePath = LeagueFilePath(run);
  std::string keeps = "; league file and packet " + DisplayPath(packetPath) + " stay as they were";

  Result<std::vector<std::uint8_t>> packet =
      RetryWhileDenied([&] { return ReadWholeFile(packetPath); });
  if (!packet) {
    return FailedItem("Cannot read league packet " + DisplayPath(packetPath) + ": " +
                      StatusWords(packet.status()) + keeps);
  }
  Result<File> league = RetryWhileDenied([&] { return File::Open(leaguePath, OpenMode::Read); });
  if (!league && league.status() != Status::FileNotFound) {
    return FailedItem("Cannot open " + DisplayPath(leaguePath) + ": " +
                      StatusWords(league.status()) + keeps);
  }
  Result<SafeFileWriter> writer =
      RetryWhileDenied([&] { return SafeFileWriter::Begin(leaguePath); });
  if (!writer) {
    return FailedItem("Cannot write " + DisplayPath(leaguePath) + ": " +
                      StatusWords(writer.status()) + keeps);
  }

  Status status = league ? CopyKeptRecords(*league, *writer, sender) : Status::Ok;
  std::span<const std::uint8_t> body =
      std::span<const std::uint8_t>(*packet).subspan(packet->empty() ? 0 : 1);
  std::size_t whole = body.size() / CharacterRecord::kSize * CharacterRecord::kSize;
  std::vector<std::uint8_t> added;
  added.reserve(whole);
  for (std::size_t at = 0; at < whole; at += CharacterRecord::kSize) {
    CharacterRecord record(body.subspan(at).first<CharacterRecord::kSize>());
    record.SetHomeNodeId(sender);
    record.ClearLinks();
    added.insert(added.end(), record.Bytes().begin(), record.Bytes().end());
  }
  if (status == Status::Ok) status = writer->Write(added);
  if (status == Status::Ok) status = writer->Commit();
  if (status != Status::Ok) {
    return FailedItem("Cannot write " + DisplayPath(leaguePath) + ": " + StatusWords(status) +
                      keeps);
  }

  ItemOutcome outcome;
  if (std::size_t rest = body.size() - whole; rest > 0) {
    outcome.messages.push_back("League packet " + DisplayPath(packetPath) + " ends in " +
                               std::to_string(rest) +
                               " bytes that make no whole character; they were dropped");
  }
  if (Status deleted = DeleteFile(packetPath); deleted != Status::Ok) {
    outcome.messages.push_back("League packet " + DisplayPath(packetPath) +
                               " was merged but cannot be deleted (" + StatusWords(deleted) +
                               "); the next import merges it again");
  }
  return outcome;
}

}  // namespace kv
