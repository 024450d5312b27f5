// Game directories for the map and town editor tests: map data files and
// map lists built byte by byte here, independently of the record classes,
// so that what the editors write can be compared with them byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editor/editor_fixture.h"

namespace kv::test {

constexpr std::size_t kCellBytes = 84;
constexpr std::size_t kCellsPerMap = 576;
constexpr std::size_t kEntryBytes = 44;

using RawCell = std::array<std::uint8_t, kCellBytes>;

inline void PutPString(std::uint8_t* field, std::string_view text) {
  field[0] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) field[1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Cell n of a template: its Position, a kind, Text and LinkName of its own,
// a look, and reserved bytes that must survive every rewrite.
inline RawCell TemplateCell(std::size_t n) {
  RawCell cell{};
  const auto row = static_cast<std::int32_t>(n / 24);
  const auto column = static_cast<std::int32_t>(n % 24);
  const auto position = static_cast<std::uint32_t>(column * 100 + row);
  for (std::size_t i = 0; i < 4; ++i) cell[i] = static_cast<std::uint8_t>(position >> (8 * i));
  cell[4] = static_cast<std::uint8_t>(n % 9 == 0 ? 2 : 4);  // road or mountain
  PutPString(&cell[5], "text " + std::to_string(n));
  cell[64] = 6;
  for (std::size_t i = 0; i < 3; ++i) {
    cell[65 + 2 * i] = static_cast<std::uint8_t>(0x10 + n % 7);
    cell[66 + 2 * i] = static_cast<std::uint8_t>('a' + (n + i) % 26);
  }
  PutPString(&cell[71], "ln" + std::to_string(n));
  for (std::size_t i = 80; i < 84; ++i) cell[i] = static_cast<std::uint8_t>(0xA0 + n % 16);
  return cell;
}

inline std::vector<RawCell> TemplateCells() {
  std::vector<RawCell> cells;
  for (std::size_t n = 0; n < kCellsPerMap; ++n) cells.push_back(TemplateCell(n));
  return cells;
}

inline std::vector<std::uint8_t> Bytes(const std::vector<RawCell>& cells) {
  std::vector<std::uint8_t> bytes;
  for (const RawCell& cell : cells) bytes.insert(bytes.end(), cell.begin(), cell.end());
  return bytes;
}

inline void SetLook(RawCell& cell, std::array<std::pair<int, int>, 3> look) {
  cell[64] = 6;
  for (std::size_t i = 0; i < 3; ++i) {
    cell[65 + 2 * i] = static_cast<std::uint8_t>(look[i].first);
    cell[66 + 2 * i] = static_cast<std::uint8_t>(look[i].second);
  }
}

inline std::vector<std::uint8_t> MapList(
    const std::vector<std::pair<std::string, std::string>>& maps) {
  std::vector<std::uint8_t> bytes;
  for (const auto& [referenceName, fileName] : maps) {
    std::array<std::uint8_t, kEntryBytes> entry{};
    entry[0] = 0xEE;  // reserved bytes, kept as they are
    PutPString(&entry[4], referenceName);
    PutPString(&entry[30], fileName);
    bytes.insert(bytes.end(), entry.begin(), entry.end());
  }
  return bytes;
}

class MapTest : public EditorTest {
 protected:
  void WriteMainMap() { dir.Write("data/map.dat", Bytes(TemplateCells())); }
  void WriteList(const std::vector<std::pair<std::string, std::string>>& maps) {
    dir.Write("data/mapcfg.dat", MapList(maps));
  }

  // Runs a command until it returns (true) or waits for a key the script
  // does not hold (false); a fatal stop is passed on as ProgramEnded.
  bool Run(const std::function<void(EditorState&)>& command) {
    try {
      command(State());
    } catch (const ProgramEnded& ended) {
      if (ended.exitCode != ScriptedKeys::kScriptExhausted) throw;
      return false;
    }
    return true;
  }

  // The identity of a file on disk: a rewrite replaces it or changes its time.
  struct FileStamp {
    ino_t inode;
    std::int64_t modifiedNanoseconds;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  FileStamp Stamp(std::string_view relative) const {
    struct stat info {};
    EXPECT_EQ(::stat((dir / relative).c_str(), &info), 0);
    return {info.st_ino,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
  }

  // The screen's cells that differ between two images, as column, row.
  static std::vector<std::pair<int, int>> Differences(const ScreenImage& before,
                                                      const ScreenImage& after) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const auto at = static_cast<std::size_t>(((row - 1) * kScreenColumns + column - 1) * 2);
        if (before[at] != after[at] || before[at + 1] != after[at + 1])
          cells.emplace_back(column, row);
      }
    }
    return cells;
  }
};

}  // namespace kv::test
