// Results of the host services: a status code, and a value where there is
// one. Failures are values to look at, never exceptions.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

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

// A value, or the failure that prevented it: what Result and Expected
// (platform/file_error.h) share.
template <class T, class Failure>
class ValueOrFailure {
 public:
  ValueOrFailure(T value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  ValueOrFailure(Failure failure)
      : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 protected:
  const Failure& failure() const { return std::get<Failure>(state_); }

 private:
  std::variant<T, Failure> state_;
};

// A value, or the status that prevented it.
template <class T>
class [[nodiscard]] Result : public ValueOrFailure<T, Status> {
 public:
  using ValueOrFailure<T, Status>::ValueOrFailure;

  Status status() const { return this->ok() ? Status::Ok : this->failure(); }

  template <class U>
  T value_or(U&& fallback) const& {
    return this->ok() ? this->value() : static_cast<T>(std::forward<U>(fallback));
  }
};

}  // namespace kv
