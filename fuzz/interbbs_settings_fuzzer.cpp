// interbbs.cfg of any content: reading record 0 (as the editor's setup and
// karntool do) and writing it back in place.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/interbbs_settings.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::InterBbsSettings;
  std::span<const std::uint8_t> input(data, size);
  kv::fuzz::CheckSingleRecordFile<InterBbsSettings>(
      input, "interbbs.cfg", kv::LoadOrCreateInterBbsSettings, kv::SaveInterBbsSettings,
      [](const InterBbsSettings& settings) {
        kv::fuzz::CheckText(settings.InboundDir(), 79);
        kv::fuzz::CheckText(settings.OutboundDir(), 79);
        kv::fuzz::CheckText(settings.LeagueId(), 2);
        kv::fuzz::CheckText(settings.NodeId(), 2);
      });
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("interbbs.cfg") ==
                std::vector<std::uint8_t>(input.begin(), input.end()));
  return 0;
}
