// NODELIST.KVD of any content: one entry per five lines (the separator of
// the last may be missing), each field without line ends and cut to its
// capacity, and every entry found again by its id.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/nodelist.h"

namespace {

// The lines of a text as the nodelist counts them: each ended by CR LF, CR
// or LF, or by the end of the text; a line end at the very end starts no
// further line.
std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' || text[at] == '\n') {
      ++lines;
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    }
  }
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++lines;
  return lines;
}

void CheckField(const std::string& field, std::size_t capacity) {
  KV_FUZZ_CHECK(field.size() <= capacity);
  KV_FUZZ_CHECK(field.find_first_of("\r\n") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::WriteScratchFile("NODELIST.KVD", std::span<const std::uint8_t>(data, size));
  kv::Nodelist nodelist = kv::ReadNodelist(kv::fuzz::ScratchPrefix() + "nodelist.kvd");
  std::string_view text(reinterpret_cast<const char*>(data), size);
  KV_FUZZ_CHECK(nodelist.size() == (LineCount(text) + 1) / 5);
  for (const kv::NodelistEntry& entry : nodelist) {
    CheckField(entry.bbsId, kv::NodelistEntry::kBbsIdCapacity);
    CheckField(entry.entryText, kv::NodelistEntry::kEntryTextCapacity);
    CheckField(entry.addressText, kv::NodelistEntry::kAddressTextCapacity);
    CheckField(entry.regionName, kv::NodelistEntry::kRegionNameCapacity);
    const kv::NodelistEntry* found = kv::FindNodelistEntry(nodelist, entry.bbsId);
    KV_FUZZ_CHECK(found != nullptr && found->bbsId == entry.bbsId && found <= &entry);
  }
  return 0;
}
