// karnveld.cfg of any content: reading record 0, loading it at start (which
// never replaces an existing file), writing it back in place, and changing
// the lock, which touches LockedDown alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/game_settings.h"
#include "fuzz/record_checks.h"

// Runs two passes over one scratch file holding the input. The shared single-record check writes,
// loads and saves it; the lock change then works on what that pass left. The comparison between
// them matters because the second pass computes its expected bytes from the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::GameSettings;
  std::span<const std::uint8_t> input(data, size);
  auto touch = [](const GameSettings& settings) {
    kv::fuzz::CheckText(settings.BbsName(), 25);
    kv::fuzz::CheckText(settings.SysopFirstName(), 25);
    kv::fuzz::CheckText(settings.SysopLastName(), 25);
    kv::fuzz::CheckText(settings.GameText1(), 8);
    kv::fuzz::CheckText(settings.GameText4(), 8);
  };
  kv::fuzz::CheckSingleRecordFile<GameSettings>(input, "karnveld.cfg", kv::LoadGameSettings,
                                                kv::SaveGameSettings, touch);
  // An existing file is never replaced, however short.
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("karnveld.cfg") ==
                std::vector<std::uint8_t>(input.begin(), input.end()));

  GameSettings settings;
  // The lock comes from the low bit of the file's own first byte, so 3 locks and 2 unlocks; empty
  // input has no byte to read and unlocks.
  const bool lock = size > 0 && (data[0] & 1) != 0;
  kv::Status changed =
      kv::ChangeLockedDown(kv::fuzz::ScratchPrefix() + "karnveld.cfg", lock, settings);
  std::vector<std::uint8_t> after = kv::fuzz::ReadScratchFile("karnveld.cfg");
  if (size < GameSettings::kSize) {
    KV_FUZZ_CHECK(changed == kv::Status::Corrupt);
    KV_FUZZ_CHECK(settings == GameSettings{});
    KV_FUZZ_CHECK(after == std::vector<std::uint8_t>(input.begin(), input.end()));
    return 0;
  }
  // Taking the first kSize bytes needs the size check above.
  GameSettings expected(input.first<GameSettings::kSize>());
  expected.SetLockedDown(lock);
  KV_FUZZ_CHECK(changed == kv::Status::Ok && settings == expected);
  // Must come before the comparisons below, which read `after` without checking its end.
  KV_FUZZ_CHECK(after.size() == size);
  KV_FUZZ_CHECK(std::equal(expected.Bytes().begin(), expected.Bytes().end(), after.begin()));
  // Bytes behind record 0 must survive; with exactly kSize bytes both ranges are empty.
  KV_FUZZ_CHECK(std::equal(after.begin() + GameSettings::kSize, after.end(),
                           input.begin() + GameSettings::kSize));
  return 0;
}
