// The game's global settings: karnveld.cfg in the game directory, one
// 134-byte GameSettings record as record 0. The editor creates it with the
// default record when it is missing, edits it and changes its lock; the
// game reads it.
//
// The Setting* fields and GameText1 to GameText4 belong to the game: the
// toolkit stores and edits them without reading meaning into them. Reserved
// bytes (90 to 93 and 97) are kept as read. Nothing is range-checked on
// reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/record_bytes.h"

namespace kv {

// The fields from BbsName to LockedDown (bytes 0 to 88), which the settings
// record of every release shares.
template <std::size_t Size>
class GameSettingsHead : public RecordBytes<Size> {
 public:
  GameSettingsHead() = default;
  explicit GameSettingsHead(std::span<const std::uint8_t, Size> bytes) : RecordBytes<Size>(bytes) {}

  // The three names, capacity 25 each.
  std::string BbsName() const { return this->template Text<0, 25>(); }
  void SetBbsName(std::string_view name) { this->template SetText<0, 25>(name); }
  std::string SysopFirstName() const { return this->template Text<26, 25>(); }
  void SetSysopFirstName(std::string_view name) { this->template SetText<26, 25>(name); }
  std::string SysopLastName() const { return this->template Text<52, 25>(); }
  void SetSysopLastName(std::string_view name) { this->template SetText<52, 25>(name); }
  // A yes/no setting of the game (editor key D).
  bool SettingD() const { return this->template Bool<78>(); }
  void SetSettingD(bool value) { this->template SetBool<78>(value); }
  // 1 to 255 in the editor (key E).
  std::uint8_t SettingE() const { return this->template U8<79>(); }
  void SetSettingE(std::uint8_t value) { this->template SetU8<79>(value); }
  // 2 to 255 in the editor (key F); the high byte is 0.
  std::uint16_t SettingF() const { return this->template U16<80>(); }
  void SetSettingF(std::uint16_t value) { this->template SetU16<80>(value); }
  // Any 32-bit number (key G).
  std::int32_t SettingG() const { return this->template S32<82>(); }
  void SetSettingG(std::int32_t value) { this->template SetS32<82>(value); }
  // 0 to 255 (key H).
  std::uint8_t SettingH() const { return this->template U8<86>(); }
  void SetSettingH(std::uint8_t value) { this->template SetU8<86>(value); }
  // True: Auto mode; false: sysop-defined tournament play.
  bool AutoMode() const { return this->template Bool<87>(); }
  void SetAutoMode(bool value) { this->template SetBool<87>(value); }
  // True: the game is locked into its final combat stage.
  bool LockedDown() const { return this->template Bool<88>(); }
  void SetLockedDown(bool value) { this->template SetBool<88>(value); }
};

class GameSettings : public GameSettingsHead<134> {
 public:
  using GameSettingsHead::GameSettingsHead;

  // 0 to 255 (key K).
  std::uint8_t SettingK() const { return U8<89>(); }
  void SetSettingK(std::uint8_t value) { SetU8<89>(value); }
  // A yes/no setting of the game (key J).
  bool SettingJ() const { return Bool<94>(); }
  void SetSettingJ(bool value) { SetBool<94>(value); }
  // The inter-BBS features are on.
  bool InterBbsEnabled() const { return Bool<95>(); }
  void SetInterBbsEnabled(bool value) { SetBool<95>(value); }
  // Plays per day, 1 to 255 when set by the editor.
  std::uint8_t PlaysPerDay() const { return U8<96>(); }
  void SetPlaysPerDay(std::uint8_t value) { SetU8<96>(value); }
  // Short texts the game keeps, capacity 8; the toolkit never changes them.
  std::string GameText1() const { return Text<98, 8>(); }
  void SetGameText1(std::string_view text) { SetText<98, 8>(text); }
  std::string GameText2() const { return Text<107, 8>(); }
  void SetGameText2(std::string_view text) { SetText<107, 8>(text); }
  std::string GameText3() const { return Text<116, 8>(); }
  void SetGameText3(std::string_view text) { SetText<116, 8>(text); }
  std::string GameText4() const { return Text<125, 8>(); }
  void SetGameText4(std::string_view text) { SetText<125, 8>(text); }
};
static_assert(sizeof(GameSettings) == 134);

// The 125-byte settings record of releases 1.0 and 1.1. Its bytes 0 to 88
// have the layout of GameSettings; bytes 89 to 124 are not carried over.
class EarlyGameSettings : public GameSettingsHead<125> {
 public:
  using GameSettingsHead::GameSettingsHead;
};
static_assert(sizeof(EarlyGameSettings) == 125);

// A record of zero bytes holding bytes 0 to 88 of the early record exactly
// as they stand (BbsName to LockedDown, text bytes beyond a length included).
GameSettings CarryOverEarlyGameSettings(const EarlyGameSettings& early);

// Placeholder names of the default record, for the sysop to replace.
inline constexpr std::string_view kDefaultBbsName = "Your BBS Name";
inline constexpr std::string_view kDefaultSysopFirstName = "Sysop";
inline constexpr std::string_view kDefaultSysopLastName = "Name";

// The record written when the file is created: the placeholder names,
// SettingD 1, SettingE 15, SettingF 50, AutoMode 1, SettingK 5 and zero
// bytes everywhere else (so LockedDown 0, PlaysPerDay 0, empty game texts).
GameSettings DefaultGameSettings();

// Record 0 of the file. A file shorter than one record is Corrupt.
Expected<GameSettings> ReadGameSettings(std::string_view dosPath);

// Loading at start: record 0 of the file, which is first created holding
// the default record when it is missing. An existing file is never
// replaced, however short.
Expected<GameSettings> LoadGameSettings(std::string_view dosPath);

// Writes the whole record as record 0 of the file, in place (a missing file
// is created holding it).
[[nodiscard]] Status SaveGameSettings(std::string_view dosPath, const GameSettings& settings);

// Changes the lock: reads record 0 of the file into `settings`, sets
// LockedDown to `lockedDown` and writes the record back at record 0. On
// failure `settings` is left as it was and the status says why.
[[nodiscard]] Status ChangeLockedDown(std::string_view dosPath, bool lockedDown,
                                      GameSettings& settings);

}  // namespace kv
