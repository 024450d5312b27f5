// What karncheck finds in a game directory: one line per finding, naming
// the file, the place in it (a record, an entry, a line), the field, what
// was found and what was expected. A problem is something the game, the
// toolkit or a peer cannot rely on; a note is something sound programs
// read anyway (a boolean byte other than 0 or 1 reads as yes) or that the
// editor would not have written, and does not make the check fail.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class Severity : bool { Problem, Note };

struct Finding {
  Severity severity;
  std::string file;   // relative to the game directory, in host form
  std::string place;  // "record 17", "entry 2, line 8", or empty for the whole file
  std::string field;  // empty when the finding is about the file itself
  std::string found;
  std::string expected;
};

// The line that tells one finding.
std::string FindingLine(const Finding& finding);

class CheckReport {
 public:
  void Add(Finding finding);
  // Counts a file that was read (whatever it held).
  void CountFile() { ++files_; }

  const std::vector<Finding>& Findings() const { return findings_; }
  std::size_t Problems() const { return problems_; }
  std::size_t Notes() const { return findings_.size() - problems_; }
  // The closing line: how many problems and notes in how many files.
  std::string SummaryLine(std::string_view directory) const;

 private:
  std::vector<Finding> findings_;
  std::size_t problems_ = 0;
  std::size_t files_ = 0;
};

// Where findings go: a file, a place in it, and a prefix for the field
// names of a record embedded in another ("Weapon ", "SpareArmors 2 ").
class Place {
 public:
  Place(CheckReport& report, std::string file, std::string place = {})
      : report_(&report), file_(std::move(file)), place_(std::move(place)) {}

  const std::string& File() const { return file_; }
  Place Record(std::size_t number) const;
  Place Within(std::string_view fieldPrefix) const;

  void Problem(std::string_view field, std::string found, std::string expected) const;
  void Note(std::string_view field, std::string found, std::string expected) const;

 private:
  void Add(Severity severity, std::string_view field, std::string found,
           std::string expected) const;
  CheckReport* report_;
  std::string file_;
  std::string place_;
  std::string prefix_;
};

// A text as it is shown in a finding: in double quotes, with every byte
// outside printable ASCII written as \xNN.
std::string Quoted(std::string_view text);

}  // namespace kv
