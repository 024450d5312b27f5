// The game files the hardening tests save over: characters from a BBS,
// packets as other BBSes send them, scripts to compile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/league_fixture.h"

namespace kv::test {

inline std::vector<CharacterRecord> Characters(int count, std::string_view home) {
  std::vector<CharacterRecord> records;
  for (int i = 0; i < count; ++i) {
    records.push_back(Character("Hero" + std::to_string(i), i, 1, 2, 3));
    records.back().SetHomeNodeId(home);
  }
  return records;
}

inline Bytes MailPacket(std::string_view from, std::string_view text) {
  Bytes bytes(85, 0);
  bytes[0] = 1;
  bytes[1] = 42;
  PutPString(bytes, 5, 14, from);
  PutPString(bytes, 20, 64, text);
  return bytes;
}

inline std::string Script(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "writeln \"line " + std::to_string(i) + "\"\n";
  return text;
}

}  // namespace kv::test
