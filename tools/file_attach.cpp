// Writing the file-attach netmail message of one outbound packet.
#include "tools/file_attach.h"

#include <utility>

#include "common/upper_case.h"
#include "msgarea/packed_date_time.h"
#include "platform/host_path.h"

namespace kv {
namespace {

constexpr std::string_view kNetmailName = "Karnveld";
constexpr std::string_view kPacketDirectory = "OUTBOUND\\";
constexpr std::size_t kPacketNameLength = 79;
// The octal escape ends after three digits. Written as \x01, it would take the F of FLAGS as a
// further hex digit.
constexpr std::string_view kKillFileSentLine = "\001FLAGS KFS\r";
// The subject holds at most this many characters; mail programs also split
// it at blanks into several file names.
constexpr std::size_t kSubjectLength = 71;

// A zone alone is not enough: 1:0/0 is refused, while 1:100/0 passes because its net is not 0.
bool IsUsableAddress(std::string_view text) {
  ParsedAddress parsed = ParseAddress(text, kDefaultAddressParts);
  return parsed.wellFormed && (parsed.address.Net != 0 || parsed.address.Node != 0);
}

}  // namespace

FileAttachSender::FileAttachSender(FileAttachSettings settings, const Nodelist& nodelist,
                                   PlainConsole& console)
    : settings_(std::move(settings)), console_(console) {
  // emplace keeps the entry already there, so the first of several entries with one id wins. Both
  // maps point into the caller's nodelist, which must outlive the sender and not change.
  for (const NodelistEntry& entry : nodelist) {
    firstEntries_.emplace(entry.bbsId, &entry);
    firstEntriesAnyCase_.emplace(UpperCase(entry.bbsId), &entry);
  }
}

// Every message was stored whole when it was written; closing the area
// keeps nothing more.
FileAttachSender::~FileAttachSender() { (void)CloseMessageArea(area_); }

const NodelistEntry* FileAttachSender::FirstEntry(std::string_view bbsId) const {
  auto found = firstEntries_.find(std::string(bbsId));
  return found == firstEntries_.end() ? nullptr : found->second;
}

const NodelistEntry* FileAttachSender::OwnEntry(std::string_view ownId) const {
  auto found = firstEntriesAnyCase_.find(UpperCase(ownId));
  return found == firstEntriesAnyCase_.end() ? nullptr : found->second;
}

// With two entries AA, at 1:100/1 and then 1:100/2, messages for both go to 1:100/1. The
// destination's own text is used only if its id is not in the map.
std::string FileAttachSender::DestinationText(const NodelistEntry& destination) const {
  const NodelistEntry* entry = FirstEntry(destination.bbsId);
  return entry != nullptr ? entry->addressText : destination.addressText;
}

// Examines the same texts that SendFileAttach parses later, so the two must go on choosing
// addresses in the same way.
std::string FileAttachSender::AddressProblem(std::string_view ownId,
                                             const NodelistEntry& destination) const {
  std::string destinationText = DestinationText(destination);
  if (!IsUsableAddress(destinationText)) {
    return "its address \"" + destinationText + "\" cannot be read as zone:net/node";
  }
  const NodelistEntry* ownEntry = OwnEntry(ownId);
  // A missing own entry is not a problem here; SendFileAttach then reads the id as the address and
  // warns.
  if (ownEntry != nullptr && !IsUsableAddress(ownEntry->addressText)) {
    return "the address \"" + ownEntry->addressText + "\" of this BBS, " + std::string(ownId) +
           ", cannot be read as zone:net/node";
  }
  return {};
}

JobEnd FileAttachSender::SendFileAttach(std::string_view packetName, std::string_view ownId,
                                        const NodelistEntry& destination) {
  // Opened on first use, so an export that skips every entry does not touch the message directory.
  // area_ is set only on success and then serves the later messages.
  if (!area_) {
    Expected<std::unique_ptr<MessageArea>> opened = OpenMessageArea("F" + settings_.outboundDir);
    if (!opened) {
      ShowLine(console_, "Fatal Error Opening MessageBase");
      return JobEnd::FatalStop;
    }
    area_ = std::move(opened).value();
  }
  MessageArea* area = area_.get();
  area->StartNewMessage();
  area->SetFromName(kNetmailName);
  area->SetToName(kNetmailName);
  std::string packetPath = settings_.gameDirPrefix + std::string(kPacketDirectory) +
                           std::string(packetName.substr(0, kPacketNameLength));
  std::string subject = ResolvePath(packetPath).host;
  area->SetSubject(subject);
  // A subject of 71 characters passes and one of 72 gets the warning. The message is written in
  // either case, with the subject as it was set.
  if (subject.size() > kSubjectLength || subject.find(' ') != std::string::npos) {
    ShowLine(console_, "Warning: The Mail Program Cannot Find Packet \"" + subject +
                           "\": A Netmail Subject Holds At Most 71 Characters And No Blank");
  }
  // One reading of the clock, so that date and time cannot straddle midnight.
  PackedDateTime now = PackedNow();
  area->SetDateText(FormatDate(now));
  area->SetTimeText(FormatTime(now));
  // Every attribute is set for each message, so none depends on what the message before it left in
  // the shared area.
  area->SetReplyTo(0);
  area->SetLocal(true);
  area->SetReceived(false);
  area->SetPrivate(true);
  area->SetCrash(false);
  // This deletes the message once sent; the packet itself is covered by the FLAGS line in the
  // text.
  area->SetKillSent(true);
  area->SetSent(false);
  area->SetFileAttached(true);
  area->SetReturnReceiptRequest(false);
  area->SetAuditRequest(false);
  area->SetIsReturnReceipt(false);
  area->SetFileRequest(false);

  const NodelistEntry* ownEntry = OwnEntry(ownId);
  std::string destinationText = DestinationText(destination);
  std::string ownText = ownEntry != nullptr ? ownEntry->addressText : std::string(ownId);
  // wellFormed is not looked at here, so the caller must have had an empty answer from
  // AddressProblem first, as ExportPackets does.
  FidoAddress destinationAddress = ParseAddress(destinationText, kDefaultAddressParts).address;
  FidoAddress originAddress = ParseAddress(ownText, kDefaultAddressParts).address;
  // The flag belongs to the sender, so the warning appears with the first message only. It shows
  // the origin as parsed, which for an id such as BB is 0:0/0.
  if (ownEntry == nullptr && !ownIdWarned_) {
    ownIdWarned_ = true;
    ShowLine(console_, "Warning: Node Id \"" + std::string(ownId) + "\" Is Not In " +
                           std::string(kNodelistFile) + ", Netmail Is Sent From " +
                           FormatAddress(originAddress));
  }
  area->SetDestAddress(destinationAddress);
  area->SetOrigAddress(originAddress);
  area->WriteText(kKillFileSentLine);

  // The packet is already in the outbound directory and stays there without its message. The
  // result is still Finished, so one failed message does not keep the other BBSes from getting
  // theirs.
  if (Expected<void> stored = area->WriteMessage(); !stored) {
    ShowLine(console_, "Error Writing Netmail For Packet \"" + DisplayPath(packetPath) +
                           "\" Into \"" + DisplayPath(settings_.outboundDir) +
                           "\": " + MessageAreaErrorText(stored.error()));
  }
  return JobEnd::Finished;
}

}  // namespace kv
