// The checks an inbound file passes before the import takes it.
#include "tools/inbound_check.h"

#include <algorithm>

#include "common/character_record.h"
#include "common/mail_record.h"
#include "common/upper_case.h"
#include "platform/file.h"
#include "platform/host_path.h"
#include "tools/console_lines.h"
#include "tools/packet_name.h"

namespace kv {
namespace {

// The id is compared as given and the nodelist's side alone is upper-cased, so the caller must
// pass an upper-case id; a lower-case one would match no entry.
bool InNodelist(const Nodelist& nodelist, std::string_view id) {
  return std::any_of(nodelist.begin(), nodelist.end(),
                     [&](const NodelistEntry& entry) { return UpperCase(entry.bbsId) == id; });
}

// Why an entry that is no plain file cannot be a packet; empty for a file.
std::string_view KindProblem(EntryKind kind) {
  constexpr struct {
    EntryKind kind;
    std::string_view problem;
  } kProblems[] = {
      {EntryKind::File, ""},
      {EntryKind::Directory, "it is a directory"},
      {EntryKind::Link, "it is a symbolic link, and packets are taken only as plain files"},
      {EntryKind::Other, "it is not a plain file (a FIFO, a socket or a device)"},
  };
  for (const auto& row : kProblems) {
    if (row.kind == kind) return row.problem;
  }
  // Reached only by a kind that has no row above. The text must not be empty, since an empty one
  // would let the entry pass as a plain file.
  return "it is not a plain file";
}

struct PacketHead {
  std::uint8_t type = 0;
  std::uint64_t size = 0;
};

// Takes the type byte and the size through one open file, so both describe the same file even if
// the directory listing has grown stale. Any failure comes back as an error, which the caller
// turns into a refusal.
Expected<PacketHead> ReadPacketHead(std::string_view path) {
  Expected<File> file = File::Open(path, OpenMode::Read);
  if (!file) return file.error();
  PacketHead head;
  std::uint8_t type[1];
  if (Status status = file->ReadExact(type); status != Status::Ok) {
    return FailedTo(Doing::Reading, path, status);
  }
  head.type = type[0];
  Expected<std::uint64_t> size = file->Size();
  if (!size) return size.error();
  head.size = *size;
  return head;
}

}  // namespace

InboundFile ClassifyInboundFile(const ToolRun& run, const Nodelist& nodelist,
                                const ListedEntry& entry) {
  PacketAddress address = ReadPacketAddress(entry.name);
  InboundFile file{entry.name, InboundVerdict::NotOurs, address.senderId, {}};
  // This test comes first so that a file for another league or BBS is neither opened nor reported:
  // it keeps the verdict NotOurs and an empty reason.
  if (address.leagueId != run.leagueId || address.destinationId != run.nodeId) return file;

  auto refuse = [&](std::string reason) {
    file.verdict = InboundVerdict::Refused;
    file.reason = std::move(reason);
    return file;
  };
  // The kind must be checked before ReadPacketHead opens the entry: opening a FIFO for reading can
  // block until something writes to it.
  if (std::string_view problem = KindProblem(entry.kind); !problem.empty()) {
    return refuse(std::string(problem));
  }
  // A nodelist may well list this BBS too, so the nodelist check below cannot be relied on to stop
  // a packet bearing its own id.
  if (address.senderId == run.nodeId) {
    return refuse("it is named as sent by this BBS, " + run.nodeId);
  }
  if (!InNodelist(nodelist, address.senderId)) {
    return refuse("its sender \"" + address.senderId + "\" is not in " +
                  std::string(kNodelistFile));
  }
  if (entry.size == 0) return refuse("it is empty");
  Expected<PacketHead> head = ReadPacketHead(run.inboundDir + entry.name);
  if (!head) return refuse("it cannot be read: " + std::string(StatusText(head.status())));

  switch (head->type) {
    // The length of a mail packet is not checked at this point; ImportMailPacket finds one that is
    // too short and fails it.
    case kMailPacketType:
      file.verdict = InboundVerdict::MailPacket;
      return file;
    case kLeaguePacketType:
      // The type byte is taken off before dividing. With n characters the size is 1 + n * kSize
      // and the remainder is 0; one byte more leaves 1 and is refused. A lone type byte passes as
      // zero characters, and merging it removes the sender's old records without adding new ones.
      if ((head->size - 1) % CharacterRecord::kSize != 0) {
        return refuse("it is damaged: its " + std::to_string(head->size) +
                      " bytes are not a type byte and whole characters of " +
                      std::to_string(CharacterRecord::kSize) + " bytes; the characters of " +
                      address.senderId + " stay as they were");
      }
      file.verdict = InboundVerdict::LeaguePacket;
      return file;
    default:
      return refuse("its type byte " + std::to_string(head->type) +
                    " is neither 1 (mail) nor 2 (league)");
  }
}

// The reason is set in the middle of a sentence, after a colon and before a semicolon, so each
// refusal is worded as a clause without capital or full stop.
std::string RefusalLine(const ToolRun& run, const InboundFile& file) {
  return ShownText("Not importing \"" + DisplayPath(run.inboundDir + file.name) +
                   "\": " + file.reason + "; it stays in the inbound directory");
}

}  // namespace kv
