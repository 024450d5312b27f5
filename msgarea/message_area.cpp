// Opening and closing message areas by their area id.
#include "msgarea/message_area.h"

#include <array>
#include <new>

#include "msgarea/stored_message_area.h"
#include "platform/result.h"

namespace kv {
namespace {

constexpr std::size_t kAreaPathLength = 128;

// The kinds of message store, by the first letter of an area id.
struct AreaKind {
  char letter;
  MessageArea* (*make)();
};
constexpr std::array<AreaKind, 1> kAreaKinds = {{
    {'F', []() -> MessageArea* { return new (std::nothrow) StoredMessageArea(); }},
}};

// The host errors that WriteMessage passes on, by their DOS codes.
constexpr std::array<Status, 8> kHostErrors = {
    Status::FileNotFound, Status::PathNotFound, Status::AccessDenied, Status::FileExists,
    Status::DiskFull,     Status::EndOfFile,    Status::BadArgument,  Status::IoError};

}  // namespace

std::string MessageAreaErrorText(std::uint16_t code) {
  if (code == kNoWorkFileName) return "no file can be created in the message directory";
  if (code == kWorkFileNotOpened) return "the work file cannot be opened";
  for (Status status : kHostErrors) {
    if (DosErrorCode(status) == code) return std::string(StatusText(status));
  }
  return "error " + std::to_string(code);
}

bool OpenMessageArea(std::unique_ptr<MessageArea>& area, std::string_view areaId) {
  area.reset();
  if (areaId.empty()) return false;
  char letter = areaId.front();
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const AreaKind& kind : kAreaKinds) {
    if (kind.letter != letter) continue;
    area.reset(kind.make());
    if (!area) return false;
    area->SetAreaPath(areaId.substr(1, kAreaPathLength));
    if (area->OpenArea() != 0) {
      area.reset();
      return false;
    }
    return true;
  }
  return false;
}

bool CloseMessageArea(std::unique_ptr<MessageArea>& area) {
  if (!area) return false;
  bool closed = area->CloseArea() == 0;
  area.reset();
  return closed;
}

}  // namespace kv
