/*
 * Packs script lines into fixed-size records and collects them in one buffer between file writes.
 * Append writes the buffer out once it holds a full batch, and Commit writes the remainder before
 * the new file replaces the old one.
 */
#include "compiler/compiled_script.h"

#include <algorithm>

namespace kv {
namespace {

// Records are written in batches of this many bytes rather than one by one.
constexpr std::size_t kBatchSize = 64 * 1024;

}  // namespace

ScriptRecord MakeScriptRecord(std::string_view text) {
  ScriptRecord record{};
  // The length has to fit the single byte record[0], so 300 characters are cut to 255.
  std::size_t length = std::min(text.size(), kScriptRecordSize - 1);
  record[0] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, record.begin() + 1);
  return record;
}

std::string CompiledScriptName(std::string_view sourceName) {
  const std::size_t lastSeparator = sourceName.find_last_of("/\\");
  const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  // Searching from nameStart spares the dots in directory names; without a dot, find gives npos
  // and the whole name stays.
  return std::string(sourceName.substr(0, sourceName.find('.', nameStart))) + ".SCR";
}

Expected<CompiledScriptWriter> CompiledScriptWriter::Begin(std::string_view dosPath) {
  Expected<SafeFileWriter> file = SafeFileWriter::Begin(dosPath);
  if (!file) return file.error();
  return CompiledScriptWriter(std::move(file).value());
}

Status CompiledScriptWriter::Append(std::string_view text) {
  ScriptRecord record = MakeScriptRecord(text);
  pending_.insert(pending_.end(), record.begin(), record.end());
  return pending_.size() >= kBatchSize ? WritePending() : Status::Ok;
}

Status CompiledScriptWriter::Commit() {
  if (Status status = WritePending(); status != Status::Ok) return status;
  return file_.Commit();
}

Status CompiledScriptWriter::WritePending() {
  Status status = file_.Write(pending_);
  // The batch is dropped even after a failed write, so it cannot be retried.
  pending_.clear();
  return status;
}

}  // namespace kv
