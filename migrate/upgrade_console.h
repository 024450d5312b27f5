// The console of the upgrade utilities: plain text on standard output.
//
// Each piece is flushed at once, so that a sysop watching sees a step's text
// as the step starts, and a step that leaves its line open is followed on the
// same line by whatever comes next. Every write answers whether it reached
// the console: cfgmigrate ends on a failure, datamigrate goes on with its
// files whatever the console answers.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/result.h"

namespace kv {

class UpgradeConsole {
 public:
  explicit UpgradeConsole(std::FILE* out = stdout) : out_(out) {}

  // The text, leaving the line open.
  Status Write(std::string_view text);
  // The text and a line end.
  Status WriteLine(std::string_view text);

 private:
  std::FILE* out_;
};

}  // namespace kv
