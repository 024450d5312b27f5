// The sysop's line of a failed file operation, in the wording of each
// program that words it.
#include "platform/file_error.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// Checks the sentence built from a failed file operation and the type that carries either a result
// or such a failure. A FileError holds the action, the path, the status and, for a rename, the
// second path; a FailureWording adds the opening words, the verb form and whether the path is
// quoted. The cases show backslashes turned into slashes in the line.
TEST(FailureLine, FormsEachProgramsWording) {
  struct Case {
    FileError error;
    FailureWording wording;
    std::string line;
  };
  const Case cases[] = {
      {{Doing::Writing, "/bbs/karnveld/DATA\\prec.dat", Status::DiskFull},
       {"Error ", VerbForm::Gerund},
       "Error writing /bbs/karnveld/DATA/prec.dat: disk full"},
      {{Doing::Creating, "cave.SCR", Status::AccessDenied},
       {"Error: Cannot ", VerbForm::Infinitive, true},
       "Error: Cannot create \"cave.SCR\": access denied"},
      {{Doing::Updating, "/g/DATA\\PREC.DAT", Status::IoError},
       {" Error ", VerbForm::CapitalGerund},
       " Error Updating /g/DATA/PREC.DAT: input/output error"},
      {{Doing::Renaming, "karnveld.new", Status::FileExists, "karnveld.cfg"},
       {"Could not ", VerbForm::Infinitive},
       "Could not rename karnveld.new to karnveld.cfg: file exists"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureLine(c.error, c.wording), c.line);
}

// A value or a FileError converts straight into Expected, so a function can return either one.
// Expected<void> starts as a success, having no value to hold, and becomes a failure only when
// given an error.
TEST(Expected, HoldsTheValueOrTheFileError) {
  Expected<int> value = 7;
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 7);
  Expected<int> failed = FileError{Doing::Reading, "a.dat", Status::Corrupt};
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), (FileError{Doing::Reading, "a.dat", Status::Corrupt}));
  Expected<void> done;
  EXPECT_TRUE(done);
  Expected<void> notDone = FileError{Doing::Deleting, "b.dat", Status::AccessDenied};
  ASSERT_FALSE(notDone);
  EXPECT_EQ(notDone.error().status, Status::AccessDenied);
}

}  // namespace
}  // namespace kv
