#include "tools/mail_import.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/mail_record.h"

namespace kv {
namespace {

ItemOutcome Failed(std::string message) { return {false, {std::move(message)}}; }

std::string StatusWords(Status status) { return std::string(StatusText(status)); }

}  // namespace

MailRecord MailRecordFrom(const MailPacket& packet) {
  MailRecord record;
  record.SetMailName1("");
  record.SetMailName2(packet.Name());
  record.SetMailText(packet.MessageText());
  record.SetMailFlag(0);
  record.SetMailValue(packet.Value());
  return record;
}

ItemOutcome ImportMailPacket(const ToolRun& run, std::string_view name) {
  std::string packetPath = run.inboundDir + std::string(name);
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(packetPath);
  if (!bytes) {
    return Failed("Cannot read mail packet " + DisplayPath(packetPath) + ": " +
                  StatusWords(bytes.status()));
  }
  MailPacket packet;
  if (bytes->size() < packet.Bytes().size()) {
    return Failed("Mail packet " + DisplayPath(packetPath) + " holds " +
                  std::to_string(bytes->size()) + " bytes, fewer than the " +
                  std::to_string(packet.Bytes().size()) + " of a message; it stays there");
  }
  std::copy_n(bytes->begin(), packet.Bytes().size(), packet.Bytes().begin());

  std::string mailPath = run.gameDirPrefix + "mail.bbs";
  MailRecord record = MailRecordFrom(packet);
  Result<RecordFile> mail = RetryWhileDenied(
      [&] { return RecordFile::Open(mailPath, OpenMode::ReadWrite, record.Bytes().size()); });
  if (mail.status() == Status::FileNotFound) {
    mail = RecordFile::Create(mailPath, record.Bytes().size());
  }
  Status appended = mail ? mail->Append(record.Bytes()) : mail.status();
  if (appended == Status::Ok) appended = mail->Close();
  if (appended != Status::Ok) {
    return Failed("Cannot add the message to " + DisplayPath(mailPath) + ": " +
                  StatusWords(appended) + "; mail packet " + DisplayPath(packetPath) +
                  " stays there");
  }
  if (Status deleted = DeleteFile(packetPath); deleted != Status::Ok) {
    return {true,
            {"Mail packet " + DisplayPath(packetPath) + " was imported but cannot be " +
             "deleted (" + StatusWords(deleted) + "); delete it before the next import"}};
  }
  return {};
}

}  // namespace kv
