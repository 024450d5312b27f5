// node.cfg: the door settings of each node, node n in record n - 1, made
// with 256 default records when it is missing. A file too short for a node
// reads as the default record for it, and writing that node fills the
// records in between with defaults.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/node_record.h"
#include "platform/file_error.h"

namespace kv {

// A new node.cfg of default records, written whole or not at all.
[[nodiscard]] Status CreateNodeFile(std::string_view dosPath);

// Record `index`, or the default record when the file is too short for it.
Expected<NodeRecord> ReadNode(std::string_view dosPath, std::uint32_t index);

// Writes record `index` in place. Past the last whole record, the default
// records up to it and the record go in one write over the bytes after the
// last whole record; a write that fails leaves the file as it was.
[[nodiscard]] Status WriteNode(std::string_view dosPath, std::uint32_t index,
                               const NodeRecord& record);

}  // namespace kv
