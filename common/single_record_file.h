// Files that hold one record as record 0: the game settings, the inter-BBS
// settings and each town's file. Each operation opens the file, does its
// work and closes it again; no such file stays open.
#pragma once

#include <string_view>

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_ops.h"

namespace kv {

// Record 0 of the file. A file shorter than one record is Corrupt; a file
// that cannot be opened answers why.
template <class Record>
Expected<Record> ReadRecordZero(std::string_view dosPath) {
  Expected<RecordFile> file = RecordFile::Open(dosPath, OpenMode::Read, Record::kSize);
  if (!file) return file.error();
  Record record;
  Status status = file->Read(0, record.Bytes());
  if (status == Status::EndOfFile) return FailedTo(Doing::Reading, dosPath, Status::Corrupt);
  if (status != Status::Ok) return FailedTo(Doing::Reading, dosPath, status);
  return record;
}

// A new file holding the record; FileExists when there is one already, so
// that no existing file is ever replaced by a default. A new file that could
// not be written whole is removed again, so that no stub of it is left.
template <class Record>
Status CreateRecordFile(std::string_view dosPath, const Record& record) {
  Expected<File> file = File::CreateNew(dosPath);
  if (!file) return file.status();
  Status status = file->Write(record.Bytes());
  if (status == Status::Ok) status = file->Close();
  if (status != Status::Ok) {
    (void)file->Close();
    (void)DeleteFile(dosPath);
  }
  return status;
}

// Writes the record as record 0 of the existing file, in place, keeping any
// bytes behind it; a missing file is created holding the record.
template <class Record>
Status WriteRecordZero(std::string_view dosPath, const Record& record) {
  Expected<RecordFile> file = RecordFile::Open(dosPath, OpenMode::ReadWrite, Record::kSize);
  if (file.status() == Status::FileNotFound) return CreateRecordFile(dosPath, record);
  if (!file) return file.status();
  if (Status status = file->Write(0, record.Bytes()); status != Status::Ok) return status;
  return file->Close();
}

}  // namespace kv
