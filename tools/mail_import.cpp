// ImportMailPacket: a mail packet appended to mail.bbs as a MailRecord.
#include "tools/mail_import.h"

#include <string>
#include <vector>

#include "common/game_file_names.h"
#include "common/mail_record.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/tool_failure.h"

namespace kv {
namespace {
// The record appended for a mail packet: the packet's name, text and value,
// the first name empty, flag and spare bytes zero.
MailRecord MailRecordFrom(const MailPacket& packet) {
  MailRecord record;
  record.SetMailName1("");
  record.SetMailName2(packet.Name());
  record.SetMailText(packet.MessageText());
  record.SetMailFlag(0);
  record.SetMailValue(packet.Value());
  return record;
}

}  // namespace

// The order is read, append, close, delete. A run stopped between the append and the delete leaves
// the packet in place, so its message may be imported twice but is not lost.
ItemOutcome ImportMailPacket(const ToolRun& run, std::string_view name) {
  std::string packetPath = run.inboundDir + std::string(name);
  MailPacket packet;
  Expected<File> file = File::Open(packetPath, OpenMode::Read);
  // A failed open and a failed read both end up in got, so one check covers them, and past that
  // check the file is known to be open.
  Expected<std::size_t> got = file ? file->Read(packet.Bytes()) : file.error();
  if (!got) {
    return FailedItem(ToolFailureLine(ToolWording("Cannot read mail packet"),
                                      {Doing::Reading, packetPath, got.status()}));
  }
  (void)file->Close();  // only read: a failed close loses nothing
  // The read asks for no more than one message, so a longer packet is accepted and its extra bytes
  // are ignored; only a shorter one fails.
  if (*got < packet.Bytes().size()) {
    return FailedItem("Mail packet " + DisplayPath(packetPath) + " holds " + std::to_string(*got) +
                      " bytes, fewer than the " + std::to_string(packet.Bytes().size()) +
                      " of a message; it stays there");
  }

  std::string mailPath = run.gameDirPrefix + std::string(kMailFile);
  MailRecord record = MailRecordFrom(packet);
  Expected<RecordFile> mail = RetryWhileDenied(
      [&] { return RecordFile::Open(mailPath, OpenMode::ReadWrite, record.Bytes().size()); });
  // Only a missing mail file leads to a new one. Any other failure to open is kept in mail and
  // reported below, so that an existing file is not replaced.
  if (mail.status() == Status::FileNotFound) {
    mail = RecordFile::Create(mailPath, record.Bytes().size());
  }
  Status appended = mail ? mail->Append(record.Bytes()) : mail.status();
  // The close counts as part of the append, because a write error may show up only then, and the
  // packet must outlive it.
  if (appended == Status::Ok) appended = mail->Close();
  if (appended != Status::Ok) {
    std::string consequence = "mail packet ";
    consequence += DisplayPath(packetPath);
    consequence += " stays there";
    return FailedItem(ToolFailureLine(ToolWording("Cannot add the message to"),
                                      {Doing::Updating, mailPath, appended}, consequence));
  }
  // The outcome is still done, as the record is already in the mail file. The message asks for the
  // packet to be deleted by hand because mail is appended, not replaced as league characters are:
  // another import would add the same message again.
  if (Status deleted = DeleteFile(packetPath); deleted != Status::Ok) {
    return {true,
            {ToolFailureLine(ToolWording("Cannot delete mail packet"),
                             {Doing::Deleting, packetPath, deleted},
                             "it was imported, delete it before the next import")}};
  }
  return {};
}

}  // namespace kv
