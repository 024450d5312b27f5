// Opening and closing message areas by their area id.
#include "msgarea/message_area.h"

#include <array>
#include <new>

#include "msgarea/stored_message_area.h"
#include "platform/status.h"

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

// The failures of a message that could not be begun, told by what failed
// rather than by the host's reason.
struct BeginningFailure {
  Doing doing;
  std::string_view text;
};
constexpr std::array<BeginningFailure, 2> kBeginningFailures = {{
    {Doing::Creating, "no file can be created in the message directory"},
    {Doing::Opening, "the work file cannot be opened"},
}};

FileError AreaIdError(std::string_view areaId, Status status) {
  return {Doing::Opening, std::string(areaId), status};
}

}  // namespace

std::string MessageAreaErrorText(const FileError& error) {
  for (const BeginningFailure& failure : kBeginningFailures) {
    if (failure.doing == error.doing) return std::string(failure.text);
  }
  return std::string(StatusText(error.status));
}

Expected<std::unique_ptr<MessageArea>> OpenMessageArea(std::string_view areaId) {
  if (areaId.empty()) return AreaIdError(areaId, Status::BadArgument);
  char letter = areaId.front();
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const AreaKind& kind : kAreaKinds) {
    if (kind.letter != letter) continue;
    std::unique_ptr<MessageArea> area(kind.make());
    if (!area) return AreaIdError(areaId, Status::IoError);
    area->SetAreaPath(areaId.substr(1, kAreaPathLength));
    if (Expected<void> opened = area->OpenArea(); !opened) return opened.error();
    return area;
  }
  return AreaIdError(areaId, Status::BadArgument);
}

Expected<void> CloseMessageArea(std::unique_ptr<MessageArea>& area) {
  if (!area) return FileError{Doing::Updating, {}, Status::BadArgument};
  Expected<void> closed = area->CloseArea();
  area.reset();
  return closed;
}

}  // namespace kv
