/*
 * Holds one armed fault plan for the process, counts the matching file operations against it and
 * answers the status that the chosen one must fail with. A plan comes from ArmFault or, during
 * static initialization, from the environment text that ParseFaultPlan reads. While
 * detail::faultArmed is set, the inline check in the header leads to ArmedFaultFor, so that flag
 * and `armed` change together.
 */
#include "platform/fault_injection.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace kv {
namespace {

constexpr std::array<std::pair<std::string_view, FaultKind>, 7> kKindNames{{
    {"write", FaultKind::Write},
    {"sync", FaultKind::Sync},
    {"close", FaultKind::Close},
    {"rename", FaultKind::Rename},
    {"link", FaultKind::Link},
    {"unlink", FaultKind::Unlink},
    {"dirsync", FaultKind::DirectorySync},
}};

constexpr std::array<std::pair<std::string_view, Status>, 10> kStatusNames{{
    {"FileNotFound", Status::FileNotFound},
    {"PathNotFound", Status::PathNotFound},
    {"AccessDenied", Status::AccessDenied},
    {"FileExists", Status::FileExists},
    {"DiskFull", Status::DiskFull},
    {"EndOfFile", Status::EndOfFile},
    {"BadArgument", Status::BadArgument},
    {"Corrupt", Status::Corrupt},
    {"IoError", Status::IoError},
    {"UntrustedLink", Status::UntrustedLink},
}};

template <class Value, std::size_t N>
std::optional<Value> Lookup(const std::array<std::pair<std::string_view, Value>, N>& table,
                            std::string_view name) {
  for (const auto& [entryName, value] : table) {
    if (entryName == name) return value;
  }
  return std::nullopt;
}

// The reverse of Lookup. A value without an entry, such as Status::Ok, gives an empty name.
template <class Value, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, Value>, N>& table,
                        Value value) {
  for (const auto& [name, entryValue] : table) {
    if (entryValue == value) return name;
  }
  return {};
}

// The next field of a colon-separated text, taken off its front.
std::string_view TakeField(std::string_view& text) {
  // Without a colon the whole text is the field and the rest becomes empty, so taking a further
  // field gives an empty one instead of failing.
  std::size_t colon = text.find(':');
  std::string_view field = text.substr(0, colon);
  text = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
  return field;
}

struct ArmedFault {
  FaultPlan plan;
  std::uint32_t seen = 0;
  bool fired = false;
  bool announce = false;  // armed from the environment: say so on standard error
};

// Constant-initialized, as is faultArmed, so the initializer of armedAtStart can arm a fault
// without either being reset afterwards.
constinit ArmedFault armed{};

void Announce(FaultKind kind, std::uint32_t count, Status status) {
  std::string line(kFaultLinePrefix);
  line += std::string(FaultKindName(kind)) + " " + std::to_string(count) +
          " failed: " + std::string(StatusText(status)) + "\n";
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

// Reads KARNVELD_FAULT once, when the program starts.
[[maybe_unused]] const bool armedAtStart = [] {
  const char* value = std::getenv(std::string(kFaultVariable).c_str());
  if (value == nullptr) return false;
  std::optional<FaultPlan> plan = ParseFaultPlan(value);
  if (!plan) {
    std::string line(kFaultLinePrefix);
    line += std::string(kFaultVariable) + "=" + value + " does not read; no fault armed\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    return false;
  }
  ArmFault(*plan);
  // Set after ArmFault, which replaces the whole of `armed` and would clear it.
  armed.announce = true;
  return true;
}();

}  // namespace

namespace detail {

constinit bool faultArmed = false;

Status ArmedFaultFor(FaultKind kind) {
  if (kind != armed.plan.kind) return Status::Ok;
  ++armed.seen;
  // With `at` 3, a transient plan fails the third operation alone and a persistent one the third,
  // fourth and so on. Operations of other kinds returned above and do not count.
  bool fails = armed.plan.persistent ? armed.seen >= armed.plan.at : armed.seen == armed.plan.at;
  if (!fails) return Status::Ok;
  armed.fired = true;
  if (armed.announce) Announce(kind, armed.seen, armed.plan.status);
  return armed.plan.status;
}

}  // namespace detail

std::string_view FaultKindName(FaultKind kind) { return NameOf(kKindNames, kind); }

std::optional<FaultPlan> ParseFaultPlan(std::string_view text) {
  std::optional<FaultKind> kind = Lookup(kKindNames, TakeField(text));
  std::string_view count = TakeField(text);
  std::optional<Status> status = Lookup(kStatusNames, TakeField(text));
  std::string_view persistence = TakeField(text);
  FaultPlan plan;
  // The count must be digits to its end: "3x" stops early, an empty or signed count does not
  // parse, and one beyond 32 bits is out of range. For "write:3:DiskFull:persist" the four fields
  // are used up and `text` is empty; anything left over rejects the plan.
  auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), plan.at);
  if (!kind || !status || error != std::errc{} || end != count.data() + count.size() ||
      plan.at == 0 || !text.empty() || (!persistence.empty() && persistence != "persist")) {
    return std::nullopt;
  }
  plan.kind = *kind;
  plan.status = *status;
  plan.persistent = !persistence.empty();
  return plan;
}

std::string FaultPlanText(const FaultPlan& plan) {
  return std::string(FaultKindName(plan.kind)) + ":" + std::to_string(plan.at) + ":" +
         std::string(NameOf(kStatusNames, plan.status)) + (plan.persistent ? ":persist" : "");
}

void ArmFault(const FaultPlan& plan) {
  armed = ArmedFault{plan};
  detail::faultArmed = true;
}

void DisarmFault() {
  detail::faultArmed = false;
  // This also clears `fired`, so FaultFired must be asked before disarming.
  armed = ArmedFault{};
}

bool FaultFired() { return armed.fired; }

}  // namespace kv
