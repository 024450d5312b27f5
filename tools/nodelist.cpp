// Reading NODELIST.KVD.
#include "tools/nodelist.h"

#include <cstdint>

#include "platform/file_ops.h"

namespace kv {
namespace {

// The lines of a text, each ended by CR LF, CR or LF, or by the end of the text.
class LineReader {
 public:
  // Only a view is kept, so the text must outlive the reader; ReadNodelist holds the file's bytes
  // until its loop is done.
  explicit LineReader(std::string_view text) : rest_(text) {}

  // A line end that closes the text starts no further line: "A" with CR LF gives one line, not a
  // second, empty one.
  bool AtEnd() const { return rest_.empty(); }

  // The next line, cut to `capacity` characters.
  std::string ReadLine(std::size_t capacity) {
    std::size_t end = rest_.find_first_of("\r\n");
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
    } else {
      // CR LF has to count as one line end. Taken as two, it would put an empty line after each
      // line and shift the five-line entries.
      bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
      rest_.remove_prefix(end + (crLf ? 2 : 1));
    }
    // The cut comes after the whole line was consumed, so the excess is dropped and never read as
    // the next line.
    return std::string(line.substr(0, capacity));
  }

 private:
  std::string_view rest_;
};

}  // namespace

Nodelist ReadNodelist(std::string_view dosPath) {
  Nodelist nodelist;
  Expected<std::vector<std::uint8_t>> bytes = ReadWholeFile(dosPath);
  if (!bytes) return nodelist;
  LineReader lines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  while (!lines.AtEnd()) {
    NodelistEntry entry;
    entry.bbsId = lines.ReadLine(NodelistEntry::kBbsIdCapacity);
    if (lines.AtEnd()) break;
    entry.entryText = lines.ReadLine(NodelistEntry::kEntryTextCapacity);
    if (lines.AtEnd()) break;
    entry.addressText = lines.ReadLine(NodelistEntry::kAddressTextCapacity);
    if (lines.AtEnd()) break;
    // A fourth line that is blank but ended still makes an entry, with an empty region name.
    entry.regionName = lines.ReadLine(NodelistEntry::kRegionNameCapacity);
    (void)lines.ReadLine(0);
    nodelist.push_back(std::move(entry));
  }
  return nodelist;
}

// The pointer leads into `nodelist` itself, so it holds only while that list lives and is not
// changed.
const NodelistEntry* FindNodelistEntry(const Nodelist& nodelist, std::string_view bbsId) {
  for (const NodelistEntry& entry : nodelist) {
    if (entry.bbsId == bbsId) return &entry;
  }
  return nullptr;
}

}  // namespace kv
