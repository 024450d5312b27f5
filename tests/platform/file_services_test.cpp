// The file services against a real temporary directory tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tests/support/as_other_user.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::TempDir;

// Runs the file services on real directories, since their answers depend on letter case,
// permissions and kinds of directory entry. Paths are formed in DOS style and resolved to host
// names, and the tests then open, create, rename, search and cut files through them. Failures are
// checked by status and, in one test, by the action and path they carry. Some cases change
// permission bits, and the last test covers repeating a denied operation.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ResolvePath, MatchesEachComponentWithoutRegardToCase) {
  TempDir dir;
  // Two names that differ only in case show the order of choice. Prec.Dat equals neither, so the
  // first in byte order is taken: R (0x52) sorts before r (0x72), which gives PREC.DAT.
  dir.Write("Data/PREC.DAT", "players");
  dir.Write("Data/prec.dat", "exact");
  dir.Write("Data/Map.Dat", "map");
  std::string root = dir.str();
  struct Case {
    std::string dosPath;
    std::string host;
    bool exists;
  } cases[] = {
      {root + "\\Data\\prec.dat", root + "/Data/prec.dat", true},         // exact match wins
      {root + "\\DATA\\Prec.Dat", root + "/Data/PREC.DAT", true},         // first in byte order
      {root + "/data/map.dat", root + "/Data/Map.Dat", true},             // forward slashes too
      {root + "\\data\\NewFile.Dat", root + "/Data/NewFile.Dat", false},  // new names keep case
      {root + "\\\\data\\map.dat", root + "/Data/Map.Dat", true},         // doubled separator
  };
  for (const Case& c : cases) {
    ResolvedPath resolved = ResolvePath(c.dosPath);
    EXPECT_EQ(resolved.host, c.host) << c.dosPath;
    EXPECT_EQ(resolved.exists, c.exists) << c.dosPath;
    EXPECT_TRUE(resolved.parentExists) << c.dosPath;
  }
}

// The drive letter and colon are dropped, and what follows is taken from the root even without a
// separator, so c:tmp does not depend on the current directory.
TEST(ResolvePath, DrivePrefixAndRootNameTheHostRoot) {
  EXPECT_EQ(ResolvePath("C:\\tmp").host, "/tmp");
  EXPECT_EQ(ResolvePath("c:tmp").host, "/tmp");
  EXPECT_EQ(ResolvePath("/\\tmp").host, "/tmp");  // a prefix formed in the root directory
}

TEST(DisplayPath, ShowsSlashesAndNoDoubledSeparator) {
  struct Case {
    std::string_view formed, shown;
  };
  // Any run of separators becomes one slash, whether it is two backslashes or a slash followed by
  // a backslash.
  for (const Case& c : {Case{"g\\\\data\\weapon.dat", "g/data/weapon.dat"},
                        Case{"/\\data\\prec.dat", "/data/prec.dat"},
                        Case{"/bbs/Game\\data\\Armor.dat", "/bbs/Game/data/Armor.dat"}}) {
    EXPECT_EQ(DisplayPath(c.formed), c.shown) << c.formed;
  }
}

TEST(FileServices, DistinguishFileNotFoundPathNotFoundAndAccessDenied) {
  TempDir dir;
  dir.Write("data/file.dat", "x");
  dir.MakeDir("data/sub");
  std::string root = dir.str();
  EXPECT_EQ(File::Open(root + "\\data\\missing.dat", OpenMode::Read).status(),
            Status::FileNotFound);
  EXPECT_EQ(File::Open(root + "\\nodir\\missing.dat", OpenMode::Read).status(),
            Status::PathNotFound);
  // A plain file used as a directory counts as a missing path, not as a missing file.
  EXPECT_EQ(File::Open(root + "\\data\\file.dat\\x", OpenMode::Read).status(),
            Status::PathNotFound);
  EXPECT_EQ(File::Open(root + "\\data\\sub", OpenMode::Read).status(), Status::AccessDenied);
  chmod((dir / "data/file.dat").c_str(), 0444);
  EXPECT_EQ(File::Open(root + "\\data\\file.dat", OpenMode::ReadWrite).status(),
            Status::AccessDenied);
  EXPECT_TRUE(File::Open(root + "\\data\\file.dat", OpenMode::Read));
  EXPECT_EQ(File::Create(root + "\\data\\file.dat").status(), Status::AccessDenied);
  EXPECT_EQ(File::Create(root + "\\data\\sub").status(), Status::AccessDenied);
  // The refused Create must not have emptied the file on its way to failing.
  EXPECT_EQ(dir.Read("data/file.dat").size(), 1u);
}

// The failure an answer holds; an answer that succeeded holds none, which
// no case expects.
template <class T>
FileError FailureOf(const Expected<T>& answer) {
  return answer ? FileError{Doing::Reading, "(succeeded)", Status::Ok} : answer.error();
}

// Every failure of the file services names what was being done and the path
// as the program formed it, so that a caller can report it as it stands.
TEST(FileServices, FailuresNameWhatWasDoneAndTheFile) {
  TempDir dir;
  dir.Write("data/short.dat", "abc");
  std::string root = dir.str();
  // The expected paths keep their backslashes and letter case: an error carries the path as
  // formed, not the resolved host path. For a search, it is the directory part without the
  // pattern.
  const std::string missing = root + "\\data\\missing.dat";
  const std::string nodir = root + "\\nodir\\x.dat";
  struct Case {
    FileError got, expected;
  } cases[] = {
      {FailureOf(File::Open(missing, OpenMode::Read)),
       {Doing::Opening, missing, Status::FileNotFound}},
      {FailureOf(File::Create(nodir)), {Doing::Creating, nodir, Status::PathNotFound}},
      {FailureOf(ReadWholeFile(missing)), {Doing::Reading, missing, Status::FileNotFound}},
      {FailureOf(FindFileNames(root + "\\nodir\\*.*")),
       {Doing::Reading, root + "\\nodir\\", Status::PathNotFound}},
      {FailureOf(SafeFileWriter::Begin(nodir)), {Doing::Writing, nodir, Status::PathNotFound}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.expected.path;
  // Three bytes are one record of two and a remainder, which does not prevent opening.
  Expected<RecordFile> records = RecordFile::Open(root + "\\data\\short.dat", OpenMode::Read, 2);
  ASSERT_TRUE(records);
  EXPECT_EQ(records->Bytes().DosPath(), root + "\\data\\short.dat");
}

// A file that cannot be made because its directory may not be written is
// still known to be missing; one behind a directory that may not be
// searched is not known either way.
TEST(FileIsMissing, OnlyWhenTheDirectoryShowsThatNoSuchFileIsThere) {
  TempDir dir;
  dir.Write("data/File.Dat", "x");
  dir.MakeDir("sealed");
  dir.MakeDir("readonly");
  std::string root = dir.str();
  EXPECT_TRUE(FileIsMissing(root + "\\data\\missing.dat"));
  EXPECT_FALSE(FileIsMissing(root + "\\data\\file.dat")) << "found in another letter case";
  EXPECT_FALSE(FileIsMissing(root + "\\data"));
  EXPECT_FALSE(FileIsMissing(root + "\\nodir\\missing.dat")) << "its directory is missing";

  // The other user must be able to pass through the root directory, or the checks below would fail
  // there instead of at the two subdirectories.
  chmod(root.c_str(), 0755);
  chmod((dir / "sealed").c_str(), 0644);  // names can be listed but not searched
  // Others may list and search this directory but not write to it, so absence can be seen while
  // creation is denied.
  chmod((dir / "readonly").c_str(), 0555);
  // Permission bits do not hold back a superuser, so the checks run under another user. They run
  // in a child process, where a failed expectation would not reach this test, so each check
  // returns its own number.
  int failure = test::InChildAsOtherUser([&] {
    if (FileIsMissing(root + "\\sealed\\missing.dat")) return 1;
    if (!FileIsMissing(root + "\\readonly\\missing.dat")) return 2;
    if (File::CreateNew(root + "\\readonly\\missing.dat").status() != Status::AccessDenied)
      return 3;
    return 0;
  });
  EXPECT_EQ(failure, 0) << "1: sealed taken for missing, 2: read-only not, 3: a new file was made";
}

TEST(RecordFile, CountsOnlyWholeRecordsAndAppendsAfterThem) {
  TempDir dir;
  dir.Write("r.dat", "AAAABBBBCC");
  Expected<RecordFile> file = RecordFile::Open(dir.str() + "\\R.DAT", OpenMode::ReadWrite, 4);
  ASSERT_TRUE(file);
  // Ten bytes at four a record make two records; the last two bytes, CC, are not counted.
  EXPECT_EQ(*file->Count(), 2u);
  std::array<std::uint8_t, 4> record{};
  EXPECT_EQ(file->Read(1, record), Status::Ok);
  EXPECT_EQ(std::string(record.begin(), record.end()), "BBBB");
  // Records are numbered from zero, so number 2 would begin at byte 8, where only two bytes
  // remain. A partial record is answered as the end of the file.
  EXPECT_EQ(file->Read(2, record), Status::EndOfFile);
  auto dddd = Bytes("DDDD");
  EXPECT_EQ(file->Append(dddd), Status::Ok);
  // The argument is the number of records to keep, not the number of the last one: 1 leaves bytes
  // 0 to 3.
  EXPECT_EQ(file->TruncateAfter(1), Status::Ok);
  EXPECT_EQ(*file->Count(), 1u);
  (void)file->Close();
  EXPECT_EQ(dir.Read("r.dat"), Bytes("AAAA"));
}

TEST(RenameFile, NeverReplacesAnExistingFile) {
  TempDir dir;
  dir.Write("a.tmp", "new");
  dir.Write("1.MSG", "old");
  std::string root = dir.str() + "\\";
  // The target is looked up without regard to case, so 1.msg meets the existing 1.MSG. A plain
  // host rename would see two different names and leave both files.
  EXPECT_EQ(RenameFile(root + "a.tmp", root + "1.msg"), Status::FileExists);
  EXPECT_EQ(dir.Read("1.MSG"), Bytes("old"));
  EXPECT_EQ(RenameFile(root + "a.tmp", root + "2.msg"), Status::Ok);
  EXPECT_EQ(dir.Read("2.msg"), Bytes("new"));
  EXPECT_FALSE(dir.Exists("a.tmp"));
  // The source went with the rename before, so its absence is reported although the target name is
  // free.
  EXPECT_EQ(RenameFile(root + "a.tmp", root + "3.msg"), Status::FileNotFound);
}

TEST(MatchesWildcard, FollowsDosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"KV*.*", "KVAABBCC.000", true},
      {"KV*.*", "kvaabbcc.001", true},
      {"KV*.*", "KVAABB", true},
      {"KV*.*", "XKV.000", false},
      {"*.MSG", "12.Msg", true},
      {"*.MSG", "README.MSG", true},
      {"*.MSG", "12.MSGX", false},
      {"*.MSG", "12", false},
      {"Online*.*", "ONLINE.1", true},
      {"Online*.*", "online", true},
      {"Online*.*", "Offline.1", false},
      {"?.MSG", "1.MSG", true},
      {"??.MSG", "1.MSG", true},
      {"?.MSG", "12.MSG", false},
      {"*", "NOEXT", true},
      {"*", "HAS.EXT", false},
      {"*.*", "NOEXT", true},
      {"A.B.*", "a.b.c", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(FindFiles, HonoursTheAttributeMask) {
  TempDir dir;
  dir.Write("1.MSG", "");
  dir.Write("7.msg", "");
  dir.Write(".hidden.msg", "");
  dir.MakeDir("sub.msg");
  auto names = [&](std::uint8_t mask) {
    std::vector<std::string> found;
    Expected<std::vector<DirEntry>> entries = FindFiles(dir.str() + "\\*.MSG", mask);
    for (const DirEntry& entry : entries.value()) found.push_back(entry.name);
    return found;
  };
  // Hidden files and directories appear only when the mask asks for them. A leading dot is what
  // makes a name hidden here.
  EXPECT_EQ(names(attr::ReadOnly | attr::Archive), (std::vector<std::string>{"1.MSG", "7.msg"}));
  // Entries come in byte order: the dot (0x2E) sorts before the digits, and those before the
  // letters.
  EXPECT_EQ(names(attr::AnyFile),
            (std::vector<std::string>{".hidden.msg", "1.MSG", "7.msg", "sub.msg"}));
  EXPECT_EQ(FindFiles(dir.str() + "\\nodir\\*.*", 0).status(), Status::PathNotFound);
}

TEST(FindFileNames, NamesWhatTheListingOfPlainFilesNames) {
  TempDir dir;
  dir.Write("1.MSG", "");
  dir.Write("7.msg", "");
  dir.Write("note.txt", "");
  dir.Write(".hidden.msg", "");
  dir.MakeDir("sub.msg");
  // A pipe is neither a plain file nor a directory; a program that took it for a message could
  // wait on it without end.
  mkfifo((dir / "9.msg").c_str(), 0600);
  // A link counts as what it leads to: 8.msg reaches a plain file and is listed, while the links
  // to a directory and to nothing are left out.
  ASSERT_EQ(symlink("7.msg", (dir / "8.msg").c_str()), 0);
  ASSERT_EQ(symlink("sub.msg", (dir / "10.msg").c_str()), 0);
  ASSERT_EQ(symlink("missing", (dir / "11.msg").c_str()), 0);
  Expected<std::vector<DirEntry>> entries =
      FindFiles(dir.str() + "\\*.MSG", attr::ReadOnly | attr::Archive);
  ASSERT_TRUE(entries);
  std::vector<std::string> listed;
  for (const DirEntry& entry : *entries) listed.push_back(entry.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"1.MSG", "7.msg", "8.msg"}));
  // Both searches must give the same names in the same order, so that a caller needing only names
  // can use either.
  EXPECT_EQ(FindFileNames(dir.str() + "\\*.MSG").value(), listed);
  EXPECT_EQ(FindFileNames(dir.str() + "\\nodir\\*.*").status(), Status::PathNotFound);
}

// Both spellings of 12.msg exist, and M (0x4D) sorts before m (0x6D), so 12.MsG is the one found.
// With LastName::AsGiven the last component is not matched against existing names, so a new file
// keeps the case it was given.
TEST(ResolvePath, FindsANameOfFewLettersInAnyCaseAsASearchWould) {
  TempDir dir;
  dir.Write("12.MsG", "");
  dir.Write("12.mSg", "");
  dir.Write("ABCDEFGH.000", "");
  // The first match in byte order, for a name looked up case by case and for
  // one searched for.
  EXPECT_EQ(ResolvePath(dir.str() + "\\12.msg").host, dir.str() + "/12.MsG");
  EXPECT_EQ(ResolvePath(dir.str() + "\\abcdefgh.000").host, dir.str() + "/ABCDEFGH.000");
  EXPECT_FALSE(ResolvePath(dir.str() + "\\13.msg").exists);
  // A name formed as new is taken as given.
  EXPECT_EQ(ResolvePath(dir.str() + "\\abcdefgh.000", LastName::AsGiven).host,
            dir.str() + "/abcdefgh.000");
}

TEST(CreateUniqueFile, MakesNewFilesThatNeverEndInMsg) {
  TempDir dir;
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    Expected<std::string> name = CreateUniqueFile(dir.str());
    ASSERT_TRUE(name);
    EXPECT_TRUE(FileExists(*name));
    // A temporary file named like a message would turn up in searches for *.MSG. If the path has
    // no separator, find_last_of gives npos, and adding one wraps to 0, which keeps the whole
    // name.
    EXPECT_FALSE(MatchesWildcard("*.MSG", name->substr(name->find_last_of("\\/") + 1)));
    // The earlier files stay in the directory, so each new name has to differ from all of them.
    EXPECT_TRUE(seen.insert(*name).second);
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(RetryWhileDenied, RepeatsOnlyWhileAccessIsDeniedAndGivesUp) {
  int calls = 0;
  // Two denials and then a success: the third call ends the loop, well short of the ten allowed.
  Status status = RetryWhileDenied([&] { return ++calls < 3 ? Status::AccessDenied : Status::Ok; },
                                   RetryPolicy{10, std::chrono::milliseconds(1)});
  EXPECT_EQ(status, Status::Ok);
  EXPECT_EQ(calls, 3);

  calls = 0;
  status = RetryWhileDenied(
      [&] {
        ++calls;
        return Status::AccessDenied;
      },
      RetryPolicy{5, std::chrono::milliseconds(1)});
  EXPECT_EQ(status, Status::AccessDenied);
  EXPECT_EQ(calls, 5);

  calls = 0;
  // The operation may also answer an Expected, whose status decides. A missing path is not a
  // denial, so the first answer is returned at once.
  Expected<File> file = RetryWhileDenied([&] {
    ++calls;
    return File::Open("/nonexistent-kv/x", OpenMode::Read);
  });
  EXPECT_EQ(file.status(), Status::PathNotFound);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kv
