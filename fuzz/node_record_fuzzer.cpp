// node.cfg of any content, edited by the node setup as the sysop does: the
// input gives the node number, a script of keys and the file. Afterwards
// every record of the other nodes is as it was, records added up to the
// edited node are the default record, and a run that changed nothing left
// the file untouched.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/node_record.h"
#include "editor/commands.h"
#include "editor/editor_state.h"
#include "fuzz/editor_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/text_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::NodeRecord;
  static const bool ready = [] {
    kv::fuzz::SilenceStandardOutput();
    kv::fuzz::CatchFatalStops();
    kv::ScreenRecord screen = kv::fuzz::BlankScreen("NODE");
    kv::fuzz::WriteScratchFile("data/editor.dat", screen.Bytes());
    return true;
  }();
  (void)ready;
  if (size < 2) return 0;
  // Node 0 is asked again, so the script's keys would pick the node: the
  // first answer is always a node from 1 to 255.
  const unsigned node = data[0] % 255u + 1;
  const std::size_t keyCount = std::min<std::size_t>(data[1] % 32, size - 2);
  std::span<const std::uint8_t> keyBytes(data + 2, keyCount);
  std::span<const std::uint8_t> file(data + 2 + keyCount, size - 2 - keyCount);

  // No file at all for an empty rest: the setup then creates it.
  std::filesystem::remove(kv::fuzz::ScratchDir() / "node.cfg");
  if (!file.empty()) kv::fuzz::WriteScratchFile("node.cfg", file);

  kv::ScriptedKeys keys;
  keys.Type(std::to_string(node)).Press({13});
  for (std::uint8_t key : keyBytes) keys.Press({key});
  keys.Type("Q");
  kv::TextScreen screen;
  kv::Random random{1};
  auto library = kv::ScreenLibrary::Open(kv::fuzz::ScratchPrefix() + "data\\editor.dat");
  KV_FUZZ_CHECK(library.ok());
  kv::EditorState state(screen, keys, std::move(library).value(), random,
                        kv::fuzz::ScratchPrefix());
  bool finished = true;
  try {
    kv::NodeSetup(state);
  } catch (const kv::fuzz::ProgramEnded& ended) {
    KV_FUZZ_CHECK(ended.exitCode == kv::ScriptedKeys::kScriptExhausted);
    finished = false;
  }

  std::vector<std::uint8_t> after = kv::fuzz::ReadScratchFile("node.cfg");
  const NodeRecord fallback = kv::DefaultNodeRecord();
  if (file.empty()) {
    KV_FUZZ_CHECK(after.size() == kv::kNodeFileRecords * NodeRecord::kSize);
    file = after;  // what the setup created is the old file from here on
  }
  const std::size_t oldCount = file.size() / NodeRecord::kSize;
  if (!finished) {
    KV_FUZZ_CHECK(std::equal(after.begin(), after.end(), file.begin(), file.end()));
    return 0;
  }
  const std::size_t edited = node - 1;
  KV_FUZZ_CHECK(after.size() >= std::min(file.size(), oldCount * NodeRecord::kSize));
  for (std::size_t n = 0; n * NodeRecord::kSize + NodeRecord::kSize <= after.size(); ++n) {
    if (n == edited) continue;
    auto record =
        std::span<const std::uint8_t>(after).subspan(n * NodeRecord::kSize, NodeRecord::kSize);
    if (n < oldCount) {
      KV_FUZZ_CHECK(std::equal(record.begin(), record.end(),
                               file.begin() + static_cast<std::ptrdiff_t>(n * NodeRecord::kSize)));
    } else {
      KV_FUZZ_CHECK(std::equal(record.begin(), record.end(), fallback.Bytes().begin()));
    }
  }
  return 0;
}
