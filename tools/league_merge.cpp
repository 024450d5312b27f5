// MergeLeaguePackets: the league file rewritten once for all the league
// packets of an import, through the safe whole-file write.
#include "tools/league_merge.h"

#include <algorithm>
#include <optional>
#include <set>

#include "common/character_record.h"
#include "common/game_file_names.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/tool_failure.h"

namespace kv {
namespace {

// Records read and written per step while the league file is copied.
constexpr std::size_t kRecordsPerStep = 1024;
// The packets merged in one pass are open at once; a longer list is merged
// in several passes, which gives the same result.
constexpr std::size_t kPacketsPerPass = 256;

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
    Expected<std::size_t> got = from.Read(step);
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

std::string PacketPath(const ToolRun& run, std::string_view name) {
  return run.inboundDir + std::string(name);
}

std::string OddPacketMessage(const std::string& packetPath, std::uint64_t bytes) {
  return "League packet " + DisplayPath(packetPath) + " ends in " + std::to_string(bytes) +
         " bytes that make no whole character; they were dropped";
}

// One packet of a pass, opened before the league file is touched so that
// the senders whose old records go are exactly those whose packets merge.
struct OpenPacket {
  const InboundLeaguePacket* packet;
  ItemOutcome* outcome;
  File file;
  bool replacedLater = false;  // the same sender sends a later packet of the pass
};

void MergeInOnePass(const ToolRun& run, std::span<const InboundLeaguePacket> packets,
                    std::span<ItemOutcome> outcomes) {
  std::vector<OpenPacket> open;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    std::string path = PacketPath(run, packets[i].name);
    Expected<File> file = RetryWhileDenied([&] { return File::Open(path, OpenMode::Read); });
    if (!file) {
      outcomes[i] = FailedItem(ToolFailureLine(
          ToolWording("Cannot read league packet"), {Doing::Reading, path, file.status()},
          "it stays there and none of its characters were merged"));
      continue;
    }
    open.push_back({&packets[i], &outcomes[i], std::move(file).value()});
  }
  if (open.empty()) return;

  std::set<std::string, std::less<>> senders;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    it->replacedLater = !senders.insert(it->packet->sender).second;
  }

  std::string leaguePath = LeagueFilePath(run);
  auto failAll = [&](Doing doing, Status status) {
    for (OpenPacket& packet : open) {
      std::string consequence = "league file and packet ";
      consequence += DisplayPath(PacketPath(run, packet.packet->name));
      consequence += " stay as they were";
      *packet.outcome = FailedItem(ToolFailureLine({doing, leaguePath, status}, consequence));
    }
  };
  Expected<File> league = RetryWhileDenied([&] { return File::Open(leaguePath, OpenMode::Read); });
  if (!league && league.status() != Status::FileNotFound)
    return failAll(Doing::Opening, league.status());
  Expected<SafeFileWriter> writer =
      RetryWhileDenied([&] { return SafeFileWriter::Begin(leaguePath); });
  if (!writer) return failAll(Doing::Writing, writer.status());

  // The old records that stay: neither marked deleted nor from a sender.
  std::uint64_t oddLeague = 0;
  Status status = Status::Ok;
  if (league) {
    status = CopyRecords(
        *league, *writer,
        [&](const CharacterRecord& record) {
          return !record.Deleted() && !senders.contains(record.HomeNodeId());
        },
        oddLeague);
  }
  // Then each packet's records after its type byte, each now from its sender.
  std::vector<std::uint64_t> oddPackets(open.size(), 0);
  for (std::size_t i = 0; i < open.size() && status == Status::Ok; ++i) {
    OpenPacket& packet = open[i];
    if (packet.replacedLater) {
      // Its records would go again with the later packet; only the message
      // about a part of a record at its end remains of it.
      Expected<std::uint64_t> size = packet.file.Size();
      if (size && *size > 0) oddPackets[i] = (*size - 1) % CharacterRecord::kSize;
      continue;
    }
    bool lastMerged = i + 1 == open.size();
    status = packet.file.Seek(1);
    if (status != Status::Ok) break;
    status = CopyRecords(
        packet.file, *writer,
        [&](CharacterRecord& record) {
          record.SetHomeNodeId(packet.packet->sender);
          return lastMerged || !record.Deleted();
        },
        oddPackets[i]);
  }
  if (status == Status::Ok) status = writer->Commit();
  if (status != Status::Ok) return failAll(Doing::Writing, status);

  for (std::size_t i = 0; i < open.size(); ++i) {
    ItemOutcome& outcome = *open[i].outcome;
    outcome = {};
    if (i == 0 && oddLeague > 0) {
      outcome.messages.push_back(DisplayPath(leaguePath) + " ended in " +
                                 std::to_string(oddLeague) +
                                 " bytes that made no whole character; they were dropped");
    }
    if (oddPackets[i] > 0) {
      outcome.messages.push_back(
          OddPacketMessage(PacketPath(run, open[i].packet->name), oddPackets[i]));
    }
  }
}

}  // namespace

std::string LeagueFilePath(const ToolRun& run) {
  return run.gameDirPrefix + std::string(kLeagueFile);
}

std::vector<ItemOutcome> MergeLeaguePackets(const ToolRun& run,
                                            std::span<const InboundLeaguePacket> packets) {
  std::vector<ItemOutcome> outcomes(packets.size());
  for (std::size_t first = 0; first < packets.size(); first += kPacketsPerPass) {
    std::size_t count = std::min(kPacketsPerPass, packets.size() - first);
    MergeInOnePass(run, packets.subspan(first, count),
                   std::span<ItemOutcome>(outcomes).subspan(first, count));
  }
  return outcomes;
}

void DeleteMergedPacket(const ToolRun& run, std::string_view name, ItemOutcome& outcome) {
  std::string path = PacketPath(run, name);
  if (Status deleted = DeleteFile(path); deleted != Status::Ok) {
    outcome.messages.push_back(ToolFailureLine(
        ToolWording("Cannot delete league packet"), {Doing::Deleting, path, deleted},
        "it was merged, and the next import merges it again"));
  }
}

ItemOutcome MergeLeaguePacket(const ToolRun& run, std::string_view name, std::string_view sender) {
  const InboundLeaguePacket packet{std::string(name), std::string(sender)};
  ItemOutcome outcome = std::move(MergeLeaguePackets(run, std::span(&packet, 1)).front());
  if (outcome.done) DeleteMergedPacket(run, name, outcome);
  return outcome;
}

}  // namespace kv
