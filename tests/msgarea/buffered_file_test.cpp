// The work file's window: writes that cross it, seeks back into the header,
// reads of an existing file, and a file that cannot be opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <numeric>
#include <vector>

#include "msgarea/buffered_file.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::TempDir;

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), seed);
  return bytes;
}

TEST(BufferedFile, WritesAcrossWindowsAndBackIntoTheFirstBytes) {
  TempDir dir;
  std::vector<std::uint8_t> expected = Pattern(9500, 1);
  {
    BufferedFile file;
    ASSERT_EQ(file.Open(dir.str() + "\\WORK.TMP"), Status::Ok);  // created
    file.Seek(0);
    file.Write(expected);
    EXPECT_EQ(file.Position(), 9500u);
    // Back across the first window's end.
    std::vector<std::uint8_t> header = Pattern(10, 200);
    file.Seek(3995);
    file.Write(header);
    std::copy(header.begin(), header.end(), expected.begin() + 3995);
    // Past the end, twice within one window: the gaps read as zeros.
    file.Seek(9600);
    file.Write(header);
    file.Seek(9620);
    file.Write(header);
    expected.resize(9600, 0);
    expected.insert(expected.end(), header.begin(), header.end());
    expected.resize(9620, 0);
    expected.insert(expected.end(), header.begin(), header.end());
    // What is read back is what the file will hold.
    std::vector<std::uint8_t> readBack(20000);
    file.Seek(0);
    readBack.resize(file.Read(readBack));
    EXPECT_EQ(readBack, expected);
    EXPECT_EQ(file.Close(), Status::Ok);
  }
  EXPECT_EQ(dir.Read("WORK.TMP"), expected);
}

TEST(BufferedFile, ReadsAnExistingFileAndStopsAtItsEnd) {
  TempDir dir;
  std::vector<std::uint8_t> content = Pattern(4100, 7);
  dir.Write("data.bin", content);
  BufferedFile file;
  ASSERT_EQ(file.Open(dir.str() + "\\DATA.BIN"), Status::Ok);
  std::vector<std::uint8_t> tail(200);
  file.Seek(3950);
  ASSERT_EQ(file.Read(tail), 150u);
  EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 150, content.begin() + 3950));
  EXPECT_EQ(file.Read(tail), 0u);
  EXPECT_EQ(file.Close(), Status::Ok);
  EXPECT_EQ(dir.Read("data.bin"), content);  // read only: nothing written back
}

TEST(BufferedFile, GivesUpOnAFileThatStaysDenied) {
  TempDir dir;
  dir.Write("locked.tmp", "x");
  chmod((dir / "locked.tmp").c_str(), 0444);
  BufferedFile file(RetryPolicy{3, std::chrono::milliseconds(1)});
  EXPECT_EQ(file.Open(dir.str() + "\\locked.tmp"), Status::AccessDenied);
  EXPECT_FALSE(file.IsOpen());
  const std::vector<std::uint8_t> bytes = {1, 2};
  file.Write(bytes);  // no effect
  EXPECT_EQ(file.Close(), Status::Ok);
  EXPECT_EQ(dir.Read("locked.tmp"), std::vector<std::uint8_t>{'x'});
}

}  // namespace
}  // namespace kv
