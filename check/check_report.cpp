// Forming the lines of the findings and the summary.
#include "check/check_report.h"

#include <cstdio>

namespace kv {
namespace {

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// Empty parts drop out together with their comma. A note on file `a.dat`, place `record 17`, field
// `Size` reads `note: a.dat, record 17, Size: found 3, expected 2`; with neither place nor field
// it reads `note: a.dat: found 3, expected 2`.
std::string FindingLine(const Finding& finding) {
  std::string line = finding.severity == Severity::Note ? "note: " : "";
  line += finding.file;
  if (!finding.place.empty()) line += ", " + finding.place;
  if (!finding.field.empty()) line += ", " + finding.field;
  line += ": found " + finding.found + ", expected " + finding.expected;
  return line;
}

// Notes() is the number of findings less problems_, so the counter and the list must grow together
// here.
void CheckReport::Add(Finding finding) {
  if (finding.severity == Severity::Problem) ++problems_;
  findings_.push_back(std::move(finding));
}

std::string CheckReport::SummaryLine(std::string_view directory) const {
  std::string line = "karncheck: ";
  line += problems_ == 0 ? "no problems" : Counted(problems_, "problem", "problems");
  if (Notes() > 0) line += " and " + Counted(Notes(), "note", "notes");
  line += " in " + Counted(files_, "file", "files") + " of " + std::string(directory);
  return line;
}

// Returns a copy, so one file's Place can serve each of its records in turn. The new place
// replaces the old one, while the file and field prefix carry over.
Place Place::Record(std::size_t number) const {
  Place record = *this;
  record.place_ = "record " + std::to_string(number);
  return record;
}

// Prefixes add up when calls are nested. Each must end in its own space, since Add() joins prefix
// and field directly.
Place Place::Within(std::string_view fieldPrefix) const {
  Place within = *this;
  within.prefix_ += fieldPrefix;
  return within;
}

void Place::Problem(std::string_view field, std::string found, std::string expected) const {
  Add(Severity::Problem, field, std::move(found), std::move(expected));
}

void Place::Note(std::string_view field, std::string found, std::string expected) const {
  Add(Severity::Note, field, std::move(found), std::move(expected));
}

void Place::Add(Severity severity, std::string_view field, std::string found,
                std::string expected) const {
  report_->Add({severity, file_, place_, prefix_ + std::string(field), std::move(found),
                std::move(expected)});
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Where char is signed, byte 0xE9 would be negative and print as FFFFFFE9; the cast keeps it
    // at two digits, `\xE9`. Quotes and backslashes are escaped too, so a `"` in the text, shown
    // as `\x22`, can't be taken for the closing one.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126 || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace kv
