// node.cfg: the door settings of each node of the BBS, a flat file of
// 106-byte NodeRecords in which node n uses record n - 1. The editor
// creates it with 256 default records; the game reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_bytes.h"

namespace kv {

class NodeRecord : public RecordBytes<106> {
 public:
  using RecordBytes::RecordBytes;

  // The kind of drop file the BBS writes, 0 to 4 (kDropFileKinds).
  std::uint8_t DropFileKind() const { return U8<0>(); }
  void SetDropFileKind(std::uint8_t kind) { SetU8<0>(kind); }
  // The drop file's full path and name, capacity 79.
  std::string DropFilePath() const { return Text<1, 79>(); }
  void SetDropFilePath(std::string_view path) { SetText<1, 79>(path); }
  // A number 0 to 7 that the game reads (key D).
  std::uint8_t NodeSettingD() const { return U8<81>(); }
  void SetNodeSettingD(std::uint8_t value) { SetU8<81>(value); }
  // Serial port 1 to 16, or kPortFromDropFile.
  std::uint8_t CommPort() const { return U8<82>(); }
  void SetCommPort(std::uint8_t port) { SetU8<82>(port); }
  // "0", or a hexadecimal number written with a leading "$" (keys F and G).
  std::string NodeHexF() const { return Text<83, 10>(); }
  void SetNodeHexF(std::string_view text) { SetText<83, 10>(text); }
  std::string NodeHexG() const { return Text<94, 10>(); }
  void SetNodeHexG(std::string_view text) { SetText<94, 10>(text); }
  // The serial hardware, 0 to 2 (kCommKinds).
  std::uint8_t CommKind() const { return U8<105>(); }
  void SetCommKind(std::uint8_t kind) { SetU8<105>(kind); }
};
static_assert(sizeof(NodeRecord) == 106);

inline constexpr std::uint8_t kPortFromDropFile = 255;
inline constexpr int kNodeFileRecords = 256;

inline constexpr std::array<std::string_view, 5> kDropFileKinds = {
    "Remote Access Compatible DORINFOx.DEF", "CALLINFO.BBS", "52 Line DOOR.SYS", "SFDOORS.DAT",
    "PCBOARD 1.5x"};
inline constexpr std::array<std::string_view, 3> kCommKinds = {
    "Standard PC Serial Port", "<Dumb> DigiBoard", "<Dumb> Boca Board"};

// Every record of a new node.cfg: DORINFO1.DEF in C:\DOORS\KARNVELD, setting
// D 4, port 1, both hexadecimal texts "0", a standard serial port.
inline NodeRecord DefaultNodeRecord() {
  NodeRecord record;
  record.SetDropFilePath("C:\\DOORS\\KARNVELD\\DORINFO1.DEF");
  record.SetNodeSettingD(4);
  record.SetCommPort(1);
  record.SetNodeHexF("0");
  record.SetNodeHexG("0");
  return record;
}

}  // namespace kv
