// The failure of a file operation as the programs report it: what was being
// done, to which file, and why; a value or that failure (Expected); and the
// one function that forms the sysop's line from it.
//
// Each program keeps the wording its sysops know ("Error writing PATH: disk
// full" in the editor, "Error: Cannot write "PATH": disk full" in the script
// compiler, ...): the wording is data, the line is formed here alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/result.h"

namespace kv {

// What was being done to the file.
enum class Doing : std::uint8_t {
  Reading,
  Writing,
  Opening,
  Creating,
  Deleting,
  Renaming,
  Updating
};

// A failed operation on `path`, a path as the program formed it (DOS form);
// a rename names its `target` too. `status` is never Ok.
struct [[nodiscard]] FileError {
  Doing doing;
  std::string path;
  Status status;
  std::string target = {};

  bool operator==(const FileError&) const = default;
};

// A value, or the file error that prevented it.
template <class T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::move(value)) {}          // NOLINT(google-explicit-constructor)
  Expected(FileError error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  const FileError& error() const { return std::get<FileError>(state_); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 private:
  std::variant<T, FileError> state_;
};

// Done, or the file error that prevented it.
template <>
class [[nodiscard]] Expected<void> {
 public:
  Expected() = default;
  Expected(FileError error) : error_(std::move(error)), failed_(true) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const FileError& error() const { return error_; }

 private:
  FileError error_{Doing::Reading, {}, Status::Ok};
  bool failed_ = false;
};

// The verb of a Doing as a program's wording uses it.
enum class VerbForm : std::uint8_t {
  Infinitive,     // "write"
  Gerund,         // "writing"
  CapitalGerund,  // "Writing"
  None,           // the lead says it all ("Looked for")
};

// How a program words its failure lines: `lead` stands before the verb, the
// path follows it (in double quotes when `quotedPath`), then ": " and the
// reason.
struct FailureWording {
  std::string_view lead;
  VerbForm verb;
  bool quotedPath = false;
};

// "<lead><verb> <host path>: <reason>", a rename "<lead><verb> <path> to
// <target>: <reason>"; the paths in their host form (DisplayPath).
// `reason` replaces the status's own text where a program knows better.
std::string FailureLine(const FileError& error, const FailureWording& wording,
                        std::string_view reason = {});

}  // namespace kv
