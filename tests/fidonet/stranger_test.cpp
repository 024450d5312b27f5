// The binkd.cfg of a league BBS keeps packets from systems without the
// league password out of InboundDir: a stranger that calls BBS AA with a
// packet that claims to come from BB, under its own address or under BB's
// address with a wrong password, gets nothing imported.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/fidonet/bounded_process.h"
#include "tests/fidonet/league_bbs.h"
#include "tests/fidonet/loopback.h"
#include "tests/fidonet/mail_configs.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::vector<LeagueMember> kNodelist = {{"AA", "99:100/1", "Northmarch"},
                                             {"BB", "99:100/2", "Southfen"}};

// A binkd.cfg of a system outside the league, calling AA with `password`
// ("-" for none) and offering the files its outbound lists for AA.
std::string StrangerConfig(const std::string& spool, const std::string& address, int aaPort,
                           const std::string& password) {
  return "domain karnveld " + spool + "/outb 99\n" + "address " + address + "@karnveld\n" +
         "sysname \"Stranger\"\nsysop \"Stranger\"\nlocation \"Elsewhere\"\n" +
         "nodeinfo 115200,TCP,BINKP\n" + "log " + spool + "/binkd.log\nloglevel 4\n" + "inbound " +
         spool + "/inb\ninbound-nonsecure " + spool + "/inb\n" +
         "node 99:100/1@karnveld 127.0.0.1:" + std::to_string(aaPort) + " " + password + "\n";
}

TEST(Stranger, GetsNothingIntoInboundDir) {
  const std::string binkd = FindInstalledProgram("binkd");
  ASSERT_FALSE(binkd.empty()) << "binkd is not installed: scripts/install-deps installs it";
  const struct {
    const char* name;
    std::string address;
    std::string password;
    bool keptApart;  // the file lands in the insecure directory
  } cases[] = {
      {"under its own address, without a password", "99:100/9", "-", true},
      {"under BB's address, with a wrong password", "99:100/2", "guessed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir temp;
    std::string root = fs::canonical(temp.path()).string();
    std::vector<int> ports = FreeLoopbackPorts(1);
    ASSERT_EQ(ports.size(), 1u);
    MailNode mail{"AA",        "99:100/1", root + "/AA/ftn",
                  "127.0.0.1", ports[0],   {{"99:100/2", "127.0.0.1:1", "the-league-password"}}};
    LeagueBbs aa(root + "/AA", "LG", kNodelist, mail);

    std::string spool = root + "/stranger";
    for (const char* sub : {"outb", "inb"}) fs::create_directories(spool + "/" + sub);
    std::string packet = spool + "/outb/KVLGBBAA.000";
    temp.Write("stranger/outb/KVLGBBAA.000", std::string("\x02", 1) + std::string(708, 'X'));
    temp.Write("stranger/outb/00640001.flo", packet + "\n");
    temp.Write("stranger/binkd.cfg", StrangerConfig(spool, c.address, ports[0], c.password));

    BoundedProcess listener;
    ASSERT_TRUE(listener.Start(binkd, {"-s", aa.BinkdConfigPath()}, mail.spoolDir,
                               aa.OutputFile("binkd-listener")));
    auto until = std::chrono::steady_clock::now() + 10s;
    while (!ListeningOnLoopback(ports[0]) && listener.Running() &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(ListeningOnLoopback(ports[0])) << Tail(mail.LogDir() + "/binkd.log");
    ProcessEnd call =
        RunBounded(binkd, {"-p", spool + "/binkd.cfg"}, spool, spool + "/poll.out", 60s);
    EXPECT_FALSE(call.timedOut) << ReadText(spool + "/binkd.log");
    listener.Stop();

    std::string why = Tail(mail.LogDir() + "/binkd.log") + Tail(spool + "/binkd.log");
    EXPECT_TRUE(FileNames(mail.InboundDir()).empty()) << why;
    EXPECT_EQ(FileNames(mail.InsecureDir()).size(), c.keptApart ? 1u : 0u) << why;

    ProcessEnd import = RunBounded(ProgramPath("karntool"), {"/IBBSIMPORT"}, aa.GameDir(),
                                   aa.OutputFile("import"), 60s);
    EXPECT_TRUE(import.Succeeded()) << import.Describe();
    EXPECT_FALSE(fs::exists(aa.GameDir() + "/data/league.dat"))
        << ReadText(aa.OutputFile("import"));
  }
}

}  // namespace
}  // namespace kv::test
