// Loading, saving and updating character files.
#include "common/character_file.h"

#include <utility>

#include "platform/file.h"

namespace kv {

Result<std::vector<CharacterRecord>> LoadCharacters(std::string_view dosPath) {
  Result<RecordList<CharacterRecord>> file = ReadCharacterFile(dosPath);
  if (!file) return file.status();
  return std::move(file->records);
}

Result<RecordList<CharacterRecord>> ReadCharacterFile(std::string_view dosPath) {
  return ReadRecordList<CharacterRecord>(dosPath);
}

Status SaveCharacters(std::string_view dosPath, std::span<const CharacterRecord> characters,
                      std::span<const std::uint8_t> trailing) {
  return WriteRecordList<CharacterRecord>(
      dosPath, characters, [](const CharacterRecord& character) { return !character.Deleted(); },
      [](CharacterRecord& character) { character.ClearLinks(); }, trailing);
}

Result<std::uint32_t> UpdateEachCharacter(std::string_view dosPath,
                                          const std::function<void(CharacterRecord&)>& change) {
  Result<RecordFile> file = RecordFile::Open(dosPath, OpenMode::ReadWrite, CharacterRecord::kSize);
  if (!file) return file.status();
  Result<std::uint32_t> count = file->Count();
  if (!count) return count.status();
  CharacterRecord character;
  for (std::uint32_t n = 0; n < *count; ++n) {
    if (Status status = file->Read(n, character.Bytes()); status != Status::Ok) return status;
    change(character);
    character.ClearLinks();
    if (Status status = file->Write(n, character.Bytes()); status != Status::Ok) return status;
  }
  if (Status status = file->Close(); status != Status::Ok) return status;
  return *count;
}

}  // namespace kv
