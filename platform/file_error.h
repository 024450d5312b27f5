// The failure of a file operation as the programs report it: what was being
// done, to which file, and why; a value or that failure (Expected); and the
// one function that forms the sysop's line from it.
//
// Each program keeps the wording its sysops know ("Error writing PATH: disk
// full" in the editor, "Error: Cannot write "PATH": disk full" in the script
// compiler, ...): the wording is data, the line is formed here alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/status.h"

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

// The failure of `doing` to the file at `dosPath`: the answer of a file
// service that could not give its value.
inline FileError FailedTo(Doing doing, std::string_view dosPath, Status status) {
  return FileError{doing, std::string(dosPath), status};
}

// A value, or the failure that prevented it: a file error, or, where the
// failure is not one of a file (a drawing the screen renderer refuses), a
// value of the caller's own that says why.
template <class T, class Error = FileError>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Expected(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const { return std::get<Error>(state_); }

  // Why a file service failed, or Ok: what most callers look at.
  Status status() const requires std::is_same_v<Error, FileError> {
    return ok() ? Status::Ok : error().status;
  }

  template <class U>
  T value_or(U&& fallback) const& {
    return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  std::variant<T, Error> state_;
};

// Done, or the failure that prevented it.
template <class Error>
class [[nodiscard]] Expected<void, Error> {
 public:
  Expected() = default;
  Expected(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

  Status status() const requires std::is_same_v<Error, FileError> {
    return ok() ? Status::Ok : error_->status;
  }

 private:
  std::optional<Error> error_;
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
