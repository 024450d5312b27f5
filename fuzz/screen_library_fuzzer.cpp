// A screen library of any content: finding each of the editor's screens and
// a name that the file itself holds gives the first whole record of that
// name, and loading a missing screen is a fatal stop with its message, never
// a read of something else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/console/console.h"
#include "editor/console/screen_library.h"
#include "fuzz/editor_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace {

// The first whole record of the file that carries the name.
std::optional<kv::ScreenRecord> FirstNamed(std::span<const std::uint8_t> file,
                                           const std::string& name) {
  for (std::size_t at = 0; at + kv::ScreenRecord::kSize <= file.size();
       at += kv::ScreenRecord::kSize) {
    kv::ScreenRecord record(file.subspan(at).first<kv::ScreenRecord::kSize>());
    if (record.Name() == name) return record;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    kv::fuzz::CatchFatalStops();
    return true;
  }();
  (void)ready;
  std::span<const std::uint8_t> file(data, size);
  kv::fuzz::WriteScratchFile("data/editor.dat", file);
  auto library = kv::ScreenLibrary::Open(kv::fuzz::ScratchPrefix() + "data\\editor.dat");
  KV_FUZZ_CHECK(library.ok());

  // The editor asks for its own screens only, never for an empty name.
  std::vector<std::string> names = {"EDIT", "CONFIG", "MAP",   "TOWN",  "NODE",
                                    "PC",   "NPC",    "ARMOR", "WEAPON"};
  if (size > 0) {
    std::string own = kv::ReadPString(file.first(std::min<std::size_t>(size, 13)));
    if (!own.empty()) names.push_back(own);
  }
  kv::TextScreen screen;
  kv::ScriptedKeys keys;
  kv::Console console{screen, keys, std::move(library).value()};
  for (const std::string& name : names) {
    std::optional<kv::ScreenRecord> expected = FirstNamed(file, name);
    try {
      kv::LoadScreen(console, name);
      KV_FUZZ_CHECK(expected && console.library.Current() == *expected);
      kv::DrawScreen(console);
      KV_FUZZ_CHECK(screen.SaveImage() == expected->Image());
    } catch (const kv::fuzz::ProgramEnded& ended) {
      KV_FUZZ_CHECK(!expected && ended.exitCode == 0);
      // (A name read from the file may hold control codes, which the screen acts on.)
      bool printable =
          std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c < 127; });
      if (printable) {
        KV_FUZZ_CHECK(screen.RowText(1).starts_with("Error : " + name + " Screen Not Found"));
      }
    }
  }
  return 0;
}
