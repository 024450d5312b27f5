// The editor's commands on a fuzzed data file: the input picks a command
// of the main menu and the file it reads, and gives the keys the sysop
// types and the file's content. Whatever the file holds and whatever is
// typed, the command runs without fault, and every file it wrote is whole:
// a record file holds whole records, a map exactly 576 cells.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_files.h"
#include "common/map_records.h"
#include "editor/editor_state.h"
#include "editor/main_menu.h"
#include "fuzz/editor_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/text_screen.h"

namespace {

struct Command {
  char key;               // the main menu's key
  std::string_view file;  // the file that gets the fuzzed content
  std::size_t recordSize;
  bool recordList;  // a file of records, whose bytes after the last whole one are kept
  // node.cfg keeps each node at its record number: a node written past the
  // end fills the file up to it, over the bytes after its last whole record.
  bool growsOverTail = false;
};

constexpr std::array<Command, 12> kCommands = {{
    {'M', "data/map.dat", 84, false},
    {'T', "data/map.dat", 84, false},
    {'T', "data/TOWN1.dat", 106, true},
    {'P', "data/prec.dat", 708, true},
    {'N', "data/npcrec.dat", 708, true},
    {'E', "data/mrec.dat", 204, true},
    {'W', "data/weapon.dat", 64, true},
    {'A', "data/armor.dat", 63, true},
    {'S', "karnveld.cfg", 134, false},
    {'I', "interbbs.cfg", 167, false},
    {'C', "node.cfg", 106, true, true},
    {'M', "data/mapcfg.dat", 44, true},
}};

constexpr std::array<std::string_view, 9> kScreens = {"EDIT", "CONFIG", "MAP",   "TOWN",  "NODE",
                                                      "PC",   "NPC",    "ARMOR", "WEAPON"};

std::vector<std::uint8_t> RecordsBytes(std::span<const kv::MapCell> cells) {
  std::vector<std::uint8_t> bytes;
  for (const kv::MapCell& cell : cells)
    bytes.insert(bytes.end(), cell.Bytes().begin(), cell.Bytes().end());
  return bytes;
}

// A game directory to start from: the screens, a map list naming the main
// map, and a main map of roads with one town, TOWN1.
void MakeGameDir() {
  std::vector<std::uint8_t> library;
  for (std::string_view name : kScreens) {
    kv::ScreenRecord screen = kv::fuzz::BlankScreen(std::string(name));
    library.insert(library.end(), screen.Bytes().begin(), screen.Bytes().end());
  }
  kv::fuzz::WriteScratchFile("data/editor.dat", library);
  kv::MapListEntry main = kv::MainMapListEntry();
  kv::fuzz::WriteScratchFile("data/mapcfg.dat", main.Bytes());
  std::vector<kv::MapCell> cells(kv::kMapCellCount);
  for (int row = 0; row < kv::kMapRows; ++row) {
    for (int column = 0; column < kv::kMapColumns; ++column) {
      kv::MapCell& cell = cells[kv::MapCellIndex(column, row)];
      cell.SetPosition(kv::MapCellPosition(column, row));
      cell.SetKind(kv::CellKind::Road);
    }
  }
  cells[kv::MapCellIndex(3, 4)].SetKind(kv::CellKind::Town);
  cells[kv::MapCellIndex(3, 4)].SetLinkName("TOWN1");
  kv::fuzz::WriteScratchFile("data/map.dat", RecordsBytes(cells));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    kv::fuzz::SilenceStandardOutput();
    kv::fuzz::CatchFatalStops();
    return true;
  }();
  (void)ready;
  if (size < 2) return 0;
  const Command& command = kCommands[data[0] % kCommands.size()];
  const std::size_t keyCount = std::min<std::size_t>(data[1], size - 2);
  std::span<const std::uint8_t> keyBytes(data + 2, keyCount);
  std::span<const std::uint8_t> file(data + 2 + keyCount, size - 2 - keyCount);

  kv::fuzz::ClearScratch();
  MakeGameDir();
  const std::string fileName(command.file);
  kv::fuzz::WriteScratchFile(fileName, file);

  kv::ScriptedKeys keys;
  keys.Press({command.key});
  for (std::uint8_t key : keyBytes) keys.Press({key});
  kv::TextScreen screen;
  kv::Random random{7};
  try {
    kv::EditorState state = kv::StartEditor(screen, keys, random);
    kv::RunMainMenu(state);
  } catch (const kv::fuzz::ProgramEnded&) {
    // The key script ran out, or a fatal stop: both end the run here.
  }

  std::vector<std::uint8_t> after = kv::fuzz::ReadScratchFile(fileName);
  if (!std::equal(after.begin(), after.end(), file.begin(), file.end())) {
    if (fileName == "data/map.dat") {
      KV_FUZZ_CHECK(after.size() == kv::kMapCellCount * kv::MapCell::kSize);
    } else if (!command.recordList) {
      // A settings file: its record, written over the start of the file.
      KV_FUZZ_CHECK(after.size() == std::max(file.size(), command.recordSize));
    } else {
      // Whole records are rewritten; the bytes after the last one are kept.
      const std::size_t tail = file.size() % command.recordSize;
      if (command.growsOverTail && after.size() > file.size()) {
        KV_FUZZ_CHECK(after.size() % command.recordSize == 0);
        return 0;
      }
      KV_FUZZ_CHECK(after.size() % command.recordSize == tail);
      KV_FUZZ_CHECK(std::equal(file.end() - static_cast<std::ptrdiff_t>(tail), file.end(),
                               after.end() - static_cast<std::ptrdiff_t>(tail)));
    }
  }
  return 0;
}
