// What one cursor move of the map cell editor sends to the terminal. The
// editor walks the cross-hair over the upper half of a varied map while a
// key source presents the screen before every key read, as the real
// terminal does, and counts per move: the bytes sent, the cells the move
// really changes on the screen, and the cells those bytes draw. The goals:
// a move draws at most twice the cells it changes (a move that redrew the
// grid would draw its 1728 cells), and sends at most 4.5 bytes per changed
// cell in UTF-8 (bytes_per_changed_cell; a full colour selection before
// every run of cells took 6.4). A full repaint of the same screen is given
// beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/map_files.h"
#include "editor/commands.h"
#include "editor/main_menu.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/screen_renderer.h"
#include "platform/text_screen.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

// Scripted keys that, before handing each one out, render the screen the
// way the terminal presents it, and note what went out.
class PresentingKeys final : public KeySource {
 public:
  struct Presented {
    std::size_t bytes;
    std::size_t cellsDrawn;    // glyphs among the bytes
    std::size_t cellsChanged;  // cells that differ from the screen presented before
    std::size_t repaintBytes;  // the same screen sent whole, to a terminal showing nothing yet
  };

  PresentingKeys(const TextScreen& screen, std::vector<int> keys)
      : screen_(screen), keys_(std::move(keys)) {}

  int ReadKey() override {
    std::string bytes;
    RenderScreen(screen_, shown_, GlyphEncoding::Utf8, bytes);
    const ScreenImage image = screen_.SaveImage();
    std::string repaint;
    ShownScreen unknown;
    RenderScreen(screen_, unknown, GlyphEncoding::Utf8, repaint);
    presented_.push_back(
        {bytes.size(), GlyphsIn(bytes), ChangedCells(previous_, image), repaint.size()});
    previous_ = image;
    if (next_ == keys_.size()) EndProgram(1);  // the script always ends by leaving
    return keys_[next_++];
  }

  const std::vector<Presented>& Presents() const { return presented_; }

 private:
  // Glyphs in terminal output: UTF-8 characters outside escape sequences.
  static std::size_t GlyphsIn(const std::string& bytes) {
    std::size_t glyphs = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        ++i;  // '[', then parameters up to the final byte
        while (i + 1 < bytes.size() && (static_cast<unsigned char>(bytes[i + 1]) < 0x40 ||
                                        static_cast<unsigned char>(bytes[i + 1]) > 0x7E)) {
          ++i;
        }
        ++i;
      } else if (byte >= 0x20 && (byte & 0xC0) != 0x80) {
        ++glyphs;
      }
    }
    return glyphs;
  }
  static std::size_t ChangedCells(const ScreenImage& before, const ScreenImage& after) {
    std::size_t changed = 0;
    for (std::size_t at = 0; at < before.size(); at += 2) {
      if (before[at] != after[at] || before[at + 1] != after[at + 1]) ++changed;
    }
    return changed;
  }

  const TextScreen& screen_;
  std::vector<int> keys_;
  std::size_t next_ = 0;
  ShownScreen shown_;
  ScreenImage previous_{};
  std::vector<Presented> presented_;
};

// A main map of forest with rivers, hills, roads and towns, as drawn maps
// are: runs of one colour broken by others.
std::vector<MapCell> VariedMap() {
  std::vector<MapCell> cells(kMapCellCount);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      CellKind kind = CellKind::Forest;
      if (column == 7 || column == 8) kind = CellKind::Water;
      if ((row + column) % 11 == 0) kind = CellKind::Mountain;
      if (row == 5) kind = CellKind::Road;
      if ((row * 7 + column * 3) % 29 == 0) kind = CellKind::Town;
      MapCell& cell = cells[MapCellIndex(column, row)];
      cell.SetPosition(MapCellPosition(column, row));
      cell.SetKind(kind);
      cell.SetGlyphs(*FindCellKind(kind)->standardLook);
    }
  }
  return cells;
}

// Menu E, the main map, then a walk over rows 0 to 9 (the information box
// stays at the bottom, so no move redraws the map): right along a row,
// down, left along the next.
std::vector<int> WalkKeys(std::vector<std::size_t>& moveReads) {
  std::vector<int> keys = {'E', key::Enter};
  auto move = [&](int key) {
    keys.push_back(key);
    moveReads.push_back(keys.size());  // presented at the read after the key
  };
  for (int row = 0; row < 10; ++row) {
    for (int step = 0; step < kMapColumns - 1; ++step) move(row % 2 == 0 ? '6' : '4');
    if (row < 9) move('2');
  }
  keys.push_back(key::Escape);
  keys.push_back('Q');
  return keys;
}

struct Game {
  test::TempDir dir;
  std::filesystem::path previous = std::filesystem::current_path();
  Game() {
    dir.MakeDir("data");
    std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, dir / "data/editor.dat");
    std::filesystem::current_path(dir.path());
    (void)SaveMapList(dir.str() + "\\data\\mapcfg.dat",
                      std::vector<MapListEntry>{MainMapListEntry()});
    (void)SaveMap(dir.str() + "\\data\\map.dat", VariedMap());
  }
  ~Game() { std::filesystem::current_path(previous); }
};

constexpr double kBytesPerChangedCellGoal = 4.5;

void BM_CrossHairMove(benchmark::State& state) {
  Game game;
  std::vector<std::size_t> moveReads;
  const std::vector<int> keys = WalkKeys(moveReads);
  double bytes = 0, drawn = 0, changed = 0, worstRatio = 0, repaint = 0;
  for (auto _ : state) {
    TextScreen screen;
    PresentingKeys presenting(screen, keys);
    Random random(1);
    EditorState editor = StartEditor(screen, presenting, random);
    MapEditor(editor);
    bytes = drawn = changed = worstRatio = repaint = 0;
    for (std::size_t read : moveReads) {
      const PresentingKeys::Presented& move = presenting.Presents()[read];
      bytes += static_cast<double>(move.bytes);
      repaint += static_cast<double>(move.repaintBytes);
      drawn += static_cast<double>(move.cellsDrawn);
      changed += static_cast<double>(move.cellsChanged);
      worstRatio = std::max(worstRatio, static_cast<double>(move.cellsDrawn) /
                                            static_cast<double>(move.cellsChanged));
    }
  }
  const auto moves = static_cast<double>(moveReads.size());
  state.counters["bytes_per_move"] = bytes / moves;
  state.counters["cells_changed_per_move"] = changed / moves;
  state.counters["cells_drawn_per_move"] = drawn / moves;
  state.counters["drawn_per_changed"] = drawn / changed;
  state.counters["worst_drawn_per_changed"] = worstRatio;
  state.counters["bytes_per_changed_cell"] = bytes / changed;
  state.counters["repaint_bytes_per_move"] = repaint / moves;
  state.counters["moves"] = moves;
  if (worstRatio > 2.0) state.SkipWithError("a move drew more than twice the cells it changed");
  if (bytes / changed > kBytesPerChangedCellGoal) {
    state.SkipWithError("a move sent more than 4.5 bytes per changed cell");
  }
}
BENCHMARK(BM_CrossHairMove)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

BENCHMARK_MAIN();
