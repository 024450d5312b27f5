// The crashmail.prefs and binkd.cfg that the README shows sysops, and the
// examples the package installs, are the ones the exchange test runs,
// written for the README's example BBS AA: the README block after each
// marker comment and each file of contrib/examples/ must read exactly so.
#include <gtest/gtest.h>

#include <string>

#include "tests/fidonet/league_bbs.h"
#include "tests/fidonet/mail_configs.h"

namespace kv::test {
namespace {

// BBS AA of the README, with BB and CC reachable on the default binkp port.
MailNode ReadmeExample() {
  return {"AA",
          "99:100/1",
          "/var/spool/ftn",
          "",
          24554,
          {{"99:100/2", "bb.example.net:24554", "PASSWORD-OF-AA-AND-BB"},
           {"99:100/3", "cc.example.net:24554", "PASSWORD-OF-AA-AND-CC"}}};
}

// The text of the fenced block that follows the marker line; empty when the
// README has no such block.
std::string BlockAfter(const std::string& readme, const std::string& marker) {
  std::size_t at = readme.find(marker);
  if (at == std::string::npos) return {};
  std::size_t open = readme.find("\n```\n", at);
  if (open == std::string::npos) return {};
  open += 5;
  std::size_t close = readme.find("\n```\n", open);
  if (close == std::string::npos) return {};
  return readme.substr(open, close + 1 - open);
}

TEST(ReadmeConfigs, AreTheOnesTheExchangeTestRuns) {
  std::string readme = ReadText(std::string(KARNVELD_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(BlockAfter(readme, "<!-- crashmail.prefs of AA:"), CrashmailPrefs(ReadmeExample()));
  EXPECT_EQ(BlockAfter(readme, "<!-- binkd.cfg of AA:"), BinkdConfig(ReadmeExample()));
  const std::string examples = std::string(KARNVELD_SOURCE_DIR) + "/contrib/examples/";
  EXPECT_EQ(ReadText(examples + "crashmail.prefs"), CrashmailPrefs(ReadmeExample()));
  EXPECT_EQ(ReadText(examples + "binkd.cfg"), BinkdConfig(ReadmeExample()));
}

}  // namespace
}  // namespace kv::test
