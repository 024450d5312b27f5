// Loading, saving and updating character files.
#include "common/character_file.h"

#include <utility>

#include "platform/file.h"

namespace kv {

// Keeps only the records, moved out of the list that ReadCharacterFile returns. The trailing bytes
// are dropped, so a caller that will save the file again needs ReadCharacterFile instead.
Expected<std::vector<CharacterRecord>> LoadCharacters(std::string_view dosPath) {
  Expected<RecordList<CharacterRecord>> file = ReadCharacterFile(dosPath);
  if (!file) return file.error();
  return std::move(file->records);
}

Expected<RecordList<CharacterRecord>> ReadCharacterFile(std::string_view dosPath) {
  return ReadRecordList<CharacterRecord>(dosPath);
}

Status SaveCharacters(std::string_view dosPath, std::span<const CharacterRecord> characters,
                      std::span<const std::uint8_t> trailing) {
  // The span's records are const, so the links are cleared on copies and the caller's list stays
  // as it was.
  return WriteRecordList<CharacterRecord>(
      dosPath, characters, [](const CharacterRecord& character) { return !character.Deleted(); },
      [](CharacterRecord& character) { character.ClearLinks(); }, trailing);
}

// Deleted records are passed to `change` too and stay in the file, unlike in SaveCharacters.
Expected<std::uint32_t> UpdateEachCharacter(std::string_view dosPath,
                                            const std::function<void(CharacterRecord&)>& change) {
  Expected<RecordFile> file =
      RecordFile::Open(dosPath, OpenMode::ReadWrite, CharacterRecord::kSize);
  if (!file) return file.error();
  Expected<std::uint32_t> count = file->Count();
  if (!count) return count.error();
  CharacterRecord character;
  for (std::uint32_t n = 0; n < *count; ++n) {
    if (Status status = file->Read(n, character.Bytes()); status != Status::Ok) {
      return FailedTo(Doing::Reading, dosPath, status);
    }
    change(character);
    // Comes after `change`, so that links it brought in from another record are not written.
    character.ClearLinks();
    if (Status status = file->Write(n, character.Bytes()); status != Status::Ok) {
      return FailedTo(Doing::Writing, dosPath, status);
    }
  }
  // A failed close is answered as a write failure, even when each record was written without
  // error.
  if (Status status = file->Close(); status != Status::Ok) {
    return FailedTo(Doing::Writing, dosPath, status);
  }
  return *count;
}

}  // namespace kv
