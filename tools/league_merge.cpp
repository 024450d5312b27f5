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

// Copies the whole records of a file from its current position to the new
// league file, a step of records at a time: each record that take(record)
// accepts, as take leaves it, with zero links. A part of a record at the end
// of the file is no record; its size is added to leftOver.
template <class Take>
Status CopyRecords(File& from, SafeFileWriter& to, Take take, std::uint64_t& leftOver) {
  std::vector<std::uint8_t> step(kRecordsPerStep * CharacterRecord::kSize);
  std::vector<std::uint8_t> kept;
  kept.reserve(step.size());
  while (true) {
    Result<std::size_t> got = from.Read(step);
    if (!got) return got.status();
    kept.clear();
    // Only the last step can end in part of a record.
    std::size_t at = 0;
    for (; at + CharacterRecord::kSize <= *got; at += CharacterRecord::kSize) {
      CharacterRecord record(
          std::span<const std::uint8_t>(step).subspan(at).first<CharacterRecord::kSize>());
      if (!take(record)) continue;
      record.ClearLinks();
      kept.insert(kept.end(), record.Bytes().begin(), record.Bytes().end());
    }
    if (Status status = to.Write(kept); status != Status::Ok) return status;
    if (*got < step.size()) {
      leftOver += *got - at;
      return Status::Ok;
    }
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

  Result<File> packet = RetryWhileDenied([&] { return File::Open(packetPath, OpenMode::Read); });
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

  // The old records that stay: neither marked deleted nor the sender's.
  std::uint64_t oddLeague = 0, oddPacket = 0;
  Status status = Status::Ok;
  if (league) {
    status = CopyRecords(
        *league, *writer,
        [&](const CharacterRecord& record) {
          return !record.Deleted() && record.HomeNodeId() != sender;
        },
        oddLeague);
  }
  // Then the packet's records after its type byte, each now from the sender.
  if (status == Status::Ok) status = packet->Seek(1);
  if (status == Status::Ok) {
    status = CopyRecords(
        *packet, *writer,
        [&](CharacterRecord& record) {
          record.SetHomeNodeId(sender);
          return true;
        },
        oddPacket);
  }
  if (status == Status::Ok) status = writer->Commit();
  if (status != Status::Ok) {
    return FailedItem("Cannot write " + DisplayPath(leaguePath) + ": " + StatusWords(status) +
                      keeps);
  }
  (void)packet->Close();

  ItemOutcome outcome;
  if (oddLeague > 0) {
    outcome.messages.push_back(DisplayPath(leaguePath) + " ended in " + std::to_string(oddLeague) +
                               " bytes that made no whole character; they were dropped");
  }
  if (oddPacket > 0) {
    outcome.messages.push_back("League packet " + DisplayPath(packetPath) + " ends in " +
                               std::to_string(oddPacket) +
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
