// The status code of the host services: why an operation failed, or Ok.
// Failures are values to look at, never exceptions; a value with its failure
// is an Expected (platform/file_error.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

// The answers of the file services. The first four are the distinctions the
// DOS platform made and the programs look at; the rest name other failures
// so that none is passed off as another.
enum class [[nodiscard]] Status : std::uint8_t{
    Ok,
    FileNotFound,   // the last component of the path is missing
    PathNotFound,   // a directory on the way is missing or is not a directory
    AccessDenied,   // permission, read-only file system, a directory where a file is meant
    FileExists,     // the target of a create-new or a rename exists already
    DiskFull,       // no space left, or the file size limit reached
    EndOfFile,      // a read found fewer bytes than asked for
    BadArgument,    // the request itself cannot be carried out (bad record size, bad name)
    Corrupt,        // a file whose size or content its format does not allow
    IoError,        // any other failure of the host
    UntrustedLink,  // a symbolic link that belongs to neither the running user nor root
};

std::string_view StatusText(Status status);

}  // namespace kv
