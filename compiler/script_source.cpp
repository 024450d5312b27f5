/*
 * Cuts the raw bytes of a source into bounded lines and joins lines again into the look-ahead
 * copy, which is written in one call. The split drops the original line ends, so the copy has CR
 * LF throughout.
 */
#include "compiler/script_source.h"

#include <algorithm>

#include "platform/file_ops.h"

namespace kv {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfFile = 26;

}  // namespace

std::vector<std::string> SplitSourceLines(std::span<const std::uint8_t> source) {
  std::string_view text(reinterpret_cast<const char*>(source.data()), source.size());
  text = text.substr(0, text.find(kEndOfFile));
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // Only the stored text is cut; the search position still refers to the full line, so the
    // excess does not become a line of its own.
    lines.emplace_back(line.substr(0, std::min(line.size(), kMaxScriptLineLength)));
    if (end == text.npos) break;
    // Taking CR LF as one end avoids a false empty line: "a\r\n\r\nb" gives "a", "" and "b".
    bool crLf = text[end] == kCarriageReturn && end + 1 < text.size() && text[end + 1] == kLineFeed;
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

std::string LookAheadCopy(std::span<const std::string> lines) {
  std::string copy;
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  copy.reserve(size);
  for (const std::string& line : lines) {
    copy += line;
    copy += "\r\n";
  }
  return copy;
}

Status WriteLookAheadFile(std::span<const std::string> lines) {
  std::string copy = LookAheadCopy(lines);
  return WriteWholeFile(kLookAheadFileName,
                        {reinterpret_cast<const std::uint8_t*>(copy.data()), copy.size()});
}

}  // namespace kv
