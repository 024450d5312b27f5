// The fault seam of the file services, and the failures it shows that the
// services must answer: the unlink after a rename's link and the directory
// sync after a commit.
#include "platform/fault_injection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file.h"
#include "platform/file_ops.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::TempDir;

// Checks the seam that makes a chosen file operation fail, and what the file services leave on
// disk when it does. A plan gives the kind of operation, which occurrence fails, the status to
// answer and whether the failure lasts; ArmFault sets it and starts the count anew, and FaultFired
// tells whether it struck. The tests read plans from text, count operations on single files, then
// break one step of a rename or commit and look at the directory.
class FaultSeam : public ::testing::Test {
 protected:
  // The armed plan lives outside the fixture. Cleared here, it cannot reach the next test even
  // when an ASSERT leaves a test early.
  void TearDown() override { DisarmFault(); }
  std::string Path(std::string_view name) const { return dir.str() + "/" + std::string(name); }
  TempDir dir;
};

TEST(FaultPlan, ReadsWhatTheEnvironmentGivesAndRefusesTheRest) {
  std::optional<FaultPlan> plan = ParseFaultPlan("write:3:DiskFull:persist");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->kind, FaultKind::Write);
  EXPECT_EQ(plan->at, 3u);
  EXPECT_EQ(plan->status, Status::DiskFull);
  EXPECT_TRUE(plan->persistent);
  // Each kind is written as text and read back, so a kind whose name is missing from either
  // direction fails here.
  for (FaultKind kind : {FaultKind::Write, FaultKind::Sync, FaultKind::Close, FaultKind::Rename,
                         FaultKind::Link, FaultKind::Unlink, FaultKind::DirectorySync}) {
    FaultPlan written{kind, 12, Status::AccessDenied, false};
    std::optional<FaultPlan> read = ParseFaultPlan(FaultPlanText(written));
    ASSERT_TRUE(read) << FaultPlanText(written);
    EXPECT_EQ(read->kind, kind);
    EXPECT_EQ(read->at, 12u);
    EXPECT_FALSE(read->persistent);
  }
  // Occurrences count from one, so 0 is refused like a negative or non-numeric count. An unknown
  // kind or status, a last field other than persist and a surplus field also give no plan.
  for (std::string_view bad : {"", "write", "write:3", "write:0:IoError", "write:x:IoError",
                               "write:3:Broken", "seek:3:IoError", "write:3:IoError:always",
                               "write:3:IoError:persist:more", "write:-1:IoError"}) {
    EXPECT_FALSE(ParseFaultPlan(bad)) << bad;
  }
}

TEST_F(FaultSeam, FailsTheNthOperationOnceOrFromThenOn) {
  Expected<File> file = File::Create(Path("a.dat"));
  ASSERT_TRUE(file);
  const std::uint8_t byte[] = {'x'};
  // The second write fails and the third succeeds, since this plan strikes once.
  ArmFault({FaultKind::Write, 2, Status::DiskFull, false});
  EXPECT_EQ(file->Write(byte), Status::Ok);
  EXPECT_FALSE(FaultFired());
  EXPECT_EQ(file->Write(byte), Status::DiskFull);
  EXPECT_TRUE(FaultFired());
  EXPECT_EQ(file->Write(byte), Status::Ok);
  // Arming again restarts the count: the next write is number one and passes, although three came
  // before it.
  ArmFault({FaultKind::Write, 2, Status::IoError, true});
  EXPECT_EQ(file->Write(byte), Status::Ok);
  EXPECT_EQ(file->Write(byte), Status::IoError);
  EXPECT_EQ(file->Write(byte), Status::IoError);
  DisarmFault();
  EXPECT_EQ(file->Write(byte), Status::Ok);
  EXPECT_EQ(file->Close(), Status::Ok);
  // Two plus one plus one bytes: a failed write writes nothing.
  EXPECT_EQ(dir.Read("a.dat").size(), 4u);
}

TEST_F(FaultSeam, CountsOnlyTheClosesOfFilesThatWereChanged) {
  dir.Write("a.dat", "abc");
  ArmFault({FaultKind::Close, 1, Status::IoError, false});
  // Neither close uses up the plan. Opening for writing is not enough; the file must have been
  // written to.
  for (OpenMode mode : {OpenMode::Read, OpenMode::ReadWrite}) {
    Expected<File> untouched = File::Open(Path("a.dat"), mode);
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->Close(), Status::Ok);
  }
  Expected<File> written = File::Open(Path("a.dat"), OpenMode::ReadWrite);
  ASSERT_TRUE(written);
  const std::uint8_t byte[] = {'x'};
  ASSERT_EQ(written->Write(byte), Status::Ok);
  // This is the first close that counts. It reports the failure yet still gives up the file, so
  // the caller has nothing left to close.
  EXPECT_EQ(written->Close(), Status::IoError);
  EXPECT_FALSE(written->IsOpen());
  // The byte went over the first one, because a file opened for reading and writing starts at its
  // beginning and is not cut.
  EXPECT_EQ(dir.Read("a.dat"), (std::vector<std::uint8_t>{'x', 'b', 'c'}));
}

TEST_F(FaultSeam, ARenameWhoseOldNameCannotGoFailsAndLeavesTheNamesAsTheyWere) {
  dir.Write("karnveld.new", "new settings");
  // The rename gives the file its new name before it removes the old one. When the removal fails,
  // the new name has to be taken back, or the file would stay under both.
  ArmFault({FaultKind::Unlink, 1, Status::AccessDenied, false});
  EXPECT_EQ(RenameFile(Path("karnveld.new"), Path("karnveld.cfg")), Status::AccessDenied);
  EXPECT_TRUE(dir.Exists("karnveld.new"));
  EXPECT_FALSE(dir.Exists("karnveld.cfg"));
}

TEST_F(FaultSeam, EachStepOfACommitAnswersItsFailureAndKeepsTheOldFileOrTheNewOne) {
  struct Case {
    FaultKind kind;
    bool onlyNew;
    bool newFileStays;  // the failure came after the new file took the name
  };
  // Link and Unlink are tried only with CommitNew, and Rename only with Commit, as the two put the
  // file in place by different steps. A failed directory sync comes after that, so the new content
  // stays although the commit answers an error.
  const Case cases[] = {
      {FaultKind::Write, false, false},        {FaultKind::Sync, false, false},
      {FaultKind::Close, false, false},        {FaultKind::Rename, false, false},
      {FaultKind::DirectorySync, false, true}, {FaultKind::Link, true, false},
      {FaultKind::Unlink, true, false},        {FaultKind::DirectorySync, true, true},
  };
  const std::vector<std::uint8_t> bytes(100, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FaultKindName(c.kind)) + (c.onlyNew ? " (new file)" : ""));
    TempDir game;
    std::string path = game.str() + "/league.dat";
    if (!c.onlyNew) game.Write("league.dat", "old");
    Expected<SafeFileWriter> writer = SafeFileWriter::Begin(path);
    ASSERT_TRUE(writer);
    // Armed after Begin, so that only operations from the write onwards are counted.
    ArmFault({c.kind, 1, Status::IoError, false});
    // A commit after a failed write answers that failure.
    (void)writer->Write(bytes);
    EXPECT_EQ(c.onlyNew ? writer->CommitNew() : writer->Commit(), Status::IoError);
    EXPECT_TRUE(FaultFired());
    DisarmFault();
    // Left empty, this stands for no file at all under the name.
    std::vector<std::uint8_t> expected;
    if (c.newFileStays) {
      expected = bytes;
    } else if (!c.onlyNew) {
      expected = {'o', 'l', 'd'};
    }
    EXPECT_EQ(game.Exists("league.dat"), !expected.empty());
    if (!expected.empty()) {
      EXPECT_EQ(game.Read("league.dat"), expected);
    }
    // Counting the entries finds a leftover under whatever name the writer used for its unfinished
    // file.
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(game.path())) {
      ++entries;
    }
    EXPECT_EQ(entries, expected.empty() ? 0u : 1u) << "a new file was left behind";
  }
}

}  // namespace
}  // namespace kv
