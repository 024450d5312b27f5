// Character files: flat files of 708-byte CharacterRecords without a header,
// record numbers from 0 in file order. The same operations serve the player
// file, the non-player file and the league file; the caller gives the path
// (GameDirPrefix() + kPlayerFile, see game_file_names.h).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "common/record_list_file.h"
#include "platform/file_error.h"

namespace kv {

// Every whole record of the file, in order; an empty file gives an empty
// list, and a trailing part of a record is not read. A file that cannot be
// opened answers why (FileNotFound, PathNotFound, AccessDenied, ...).
Expected<std::vector<CharacterRecord>> LoadCharacters(std::string_view dosPath);

// The same for a rewrite: the records and the bytes after the last whole
// one, which SaveCharacters then writes back.
Expected<RecordList<CharacterRecord>> ReadCharacterFile(std::string_view dosPath);

// Replaces the whole file (creating it when missing) by the records of the
// list in order, leaving out every record whose Deleted is set, each with
// zero Links, and then the trailing bytes. A list of deleted records (and
// no trailing bytes) leaves an empty file. The new content reaches the disk
// before it replaces the old file, so on failure the old file stays as it
// was and the status says why.
[[nodiscard]] Status SaveCharacters(std::string_view dosPath,
                                    std::span<const CharacterRecord> characters,
                                    std::span<const std::uint8_t> trailing = {});

// Updates an existing file in place: for each whole record in file order,
// reads it, applies `change` and writes it back at the same record number
// with zero Links. The file keeps its size, its order and any trailing part
// of a record. Answers the number of records updated, or the first failure
// (an open failure before anything is changed; a read or write failure
// leaves the records before it updated).
Expected<std::uint32_t> UpdateEachCharacter(std::string_view dosPath,
                                            const std::function<void(CharacterRecord&)>& change);

}  // namespace kv
