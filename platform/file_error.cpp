/*
 * Forms the one-line text of a failed file operation. FailureLine appends lead, verb, path,
 * optional target and reason in that order, taking the verb from a constant table through
 * VerbText.
 */
#include "platform/file_error.h"

#include <array>

#include "platform/host_path.h"

namespace kv {
namespace {

struct Verb {
  std::string_view infinitive, gerund, capitalGerund;
};
// Indexed by Doing.
constexpr std::array<Verb, 7> kVerbs{{
    {"read", "reading", "Reading"},
    {"write", "writing", "Writing"},
    {"open", "opening", "Opening"},
    {"create", "creating", "Creating"},
    {"delete", "deleting", "Deleting"},
    {"rename", "renaming", "Renaming"},
    {"update", "updating", "Updating"},
}};

std::string_view VerbText(Doing doing, VerbForm form) {
  // The index is not range-checked, so a new Doing needs its row here at the same position.
  const Verb& verb = kVerbs[static_cast<std::size_t>(doing)];
  switch (form) {
    case VerbForm::Infinitive:
      return verb.infinitive;
    case VerbForm::Gerund:
      return verb.gerund;
    case VerbForm::CapitalGerund:
      return verb.capitalGerund;
    case VerbForm::None:
      return {};
  }
  // Reached only when form holds a value outside the enumerators.
  return verb.infinitive;
}

}  // namespace

std::string FailureLine(const FileError& error, const FailureWording& wording,
                        std::string_view reason) {
  std::string line(wording.lead);
  // The lead brings its own trailing space before a verb: "Error " and Gerund give "Error
  // writing". With None nothing is added, and the space below separates "Looked for" from the
  // path.
  line += VerbText(error.doing, wording.verb);
  line += ' ';
  if (wording.quotedPath) line += '"';
  line += DisplayPath(error.path);
  if (wording.quotedPath) line += '"';
  if (!error.target.empty()) {
    line += " to ";
    line += DisplayPath(error.target);
  }
  line += ": ";
  line += reason.empty() ? StatusText(error.status) : reason;
  return line;
}

}  // namespace kv
