// The safe whole-file write: a rewrite that fails part way leaves the old
// file as it was, and the failure is reported.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "platform/file_ops.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::InChildWithFileSizeLimit;
using test::TempDir;

TEST(WriteWholeFile, ReplacesTheFileAndKeepsNoTemporary) {
  TempDir dir;
  dir.Write("data/prec.dat", "old content");
  std::vector<std::uint8_t> bytes(5000, 'n');
  // The path is given the DOS way, with backslashes and in upper case, and must find the existing
  // data/prec.dat.
  ASSERT_EQ(WriteWholeFile(dir.str() + "\\DATA\\PREC.DAT", bytes), Status::Ok);
  EXPECT_EQ(dir.Read("data/prec.dat"), bytes);
  std::size_t entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir / "data")) ++entries;
  // One entry means that the temporary is gone and also that no second file was created under the
  // upper-case name.
  EXPECT_EQ(entries, 1u);
}

TEST(WriteWholeFile, AFailedWriteLeavesTheOldFileIntact) {
  TempDir dir;
  std::string old(3000, 'o');
  dir.Write("league.dat", old);
  // The limit of 4096 bytes lies between the old 3000 and the new 100000, so the write can start
  // but not finish. It is set in a child process so that the tests that follow are not bound by
  // it; the lambda's result comes back as the exit code.
  int code = InChildWithFileSizeLimit(4096, [&] {
    std::vector<std::uint8_t> bytes(100000, 'n');
    Status status = WriteWholeFile(dir.str() + "\\league.dat", bytes);
    return status == Status::DiskFull ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "the failure must be reported as disk full";
  EXPECT_EQ(dir.Read("league.dat"), std::vector<std::uint8_t>(old.begin(), old.end()));
  std::size_t entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file may be left behind";
}

TEST(SafeFileWriter, AnUncommittedWriterKeepsTheOldFile) {
  TempDir dir;
  dir.Write("map.dat", "old");
  {
    // The inner scope destroys the writer without a commit, and the old content is read only after
    // that.
    Expected<SafeFileWriter> writer = SafeFileWriter::Begin(dir.str() + "\\map.dat");
    ASSERT_TRUE(writer);
    std::vector<std::uint8_t> bytes{'n', 'e', 'w'};
    ASSERT_EQ(writer->Write(bytes), Status::Ok);
  }
  EXPECT_EQ(dir.Read("map.dat"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

TEST(WriteWholeFile, RefusesAReadOnlyFileAndAMissingDirectory) {
  TempDir dir;
  dir.Write("armor.dat", "old");
  // POSIX lets a rename replace a read-only file, because it asks for write permission on the
  // directory alone. The refusal therefore has to come from a check of the file itself.
  chmod((dir / "armor.dat").c_str(), 0444);
  std::vector<std::uint8_t> bytes{'n'};
  EXPECT_EQ(WriteWholeFile(dir.str() + "\\armor.dat", bytes), Status::AccessDenied);
  EXPECT_EQ(WriteWholeFile(dir.str() + "\\nodir\\armor.dat", bytes), Status::PathNotFound);
}

}  // namespace
}  // namespace kv
