/*
 * Maps each status to a fixed lower-case phrase held in static storage, so the returned view stays
 * valid for the whole run.
 */
#include "platform/status.h"

namespace kv {

std::string_view StatusText(Status status) {
  switch (status) {
    case Status::Ok:
      return "no error";
    case Status::FileNotFound:
      return "file not found";
    case Status::PathNotFound:
      return "path not found";
    case Status::AccessDenied:
      return "access denied";
    case Status::FileExists:
      return "file exists";
    case Status::DiskFull:
      return "disk full";
    case Status::EndOfFile:
      return "unexpected end of file";
    case Status::BadArgument:
      return "invalid request";
    case Status::Corrupt:
      return "corrupt file";
    case Status::IoError:
      return "input/output error";
    case Status::UntrustedLink:
      return "a symbolic link of another user";
  }
  // Reached only by a value outside the enumerators; having no default label lets compilers warn
  // about an unhandled one.
  return "input/output error";
}

}  // namespace kv
