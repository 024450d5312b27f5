// The monster editor's form, built into the program rather than taken from
// the screen library: the constant image MonsterScreen, the two sentence
// preview lines, and the table of the nineteen fields in focus order with
// their labels, their entry cells and how each is entered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/monster_record.h"
#include "platform/text_screen.h"

namespace kv {

// The form's attributes (foreground + 16 x background).
inline constexpr std::uint8_t kMonsterValueColour = 15;      // white on black: values, entries
inline constexpr std::uint8_t kMonsterLabelColour = 31;      // white on blue: labels, previews
inline constexpr std::uint8_t kMonsterHighlightColour = 20;  // red on blue: focus, counters
inline constexpr std::uint8_t kMonsterBlankColour = 25;      // light blue on blue: the ground
inline constexpr std::uint8_t kMonsterHelpColour = 29;       // light magenta on blue: key help

// Where the cursor waits in browse mode.
inline constexpr int kMonsterBrowseColumn = 59;
inline constexpr int kMonsterBrowseRow = 3;

// A text of the form at its place (columns and rows from 1).
struct FormText {
  int column;
  int row;
  std::string_view text;
};

// The name's cells on row 3.
inline constexpr int kMonsterNameColumn = 39;
inline constexpr int kMonsterNameRow = 3;
inline constexpr int kMonsterNameWidth = 20;

// A sentence preview: "** The" on its left, the name, one space and the
// text from column 10 over `blanks` cells. Name plus text stay within
// `limit` characters so that the sentence fits its line.
struct SentenceLine {
  int row;
  int blanks;
  std::size_t limit;
  std::string (MonsterRecord::*text)() const;
  void (MonsterRecord::*setText)(std::string_view);
};
inline constexpr int kSentenceColumn = 10;
inline constexpr SentenceLine kHitLine = {7, 55, kMaxNameAndHitTextLength, &MonsterRecord::HitText,
                                          &MonsterRecord::SetHitText};
inline constexpr SentenceLine kMissLine = {11, 66, kMaxNameAndMissTextLength,
                                           &MonsterRecord::MissText, &MonsterRecord::SetMissText};
inline constexpr std::array<SentenceLine, 2> kSentenceLines = {kHitLine, kMissLine};

// A number field: its value widened to 16 bits, and how it is stored back.
struct NumberAccess {
  std::uint16_t (*value)(const MonsterRecord&);
  void (*setValue)(MonsterRecord&, std::uint16_t);
};

template <std::uint8_t (MonsterRecord::*Get)() const, void (MonsterRecord::*Set)(std::uint8_t)>
constexpr NumberAccess ByteNumber() {
  return {[](const MonsterRecord& monster) -> std::uint16_t { return (monster.*Get)(); },
          [](MonsterRecord& monster, std::uint16_t value) {
            (monster.*Set)(static_cast<std::uint8_t>(value));
          }};
}

inline constexpr NumberAccess kExpPerHitDie = {
    [](const MonsterRecord& monster) { return monster.ExpPerHitDie(); },
    [](MonsterRecord& monster, std::uint16_t value) { monster.SetExpPerHitDie(value); }};

enum class MonsterFieldKind : std::uint8_t { Name, Sentence, Number, Flag };

// The heading that stays highlighted while the focus is on any field of its group.
inline constexpr FormText kNoHeading = {0, 0, {}};
inline constexpr FormText kStatsHeading = {17, 13, "Monster Stats"};
inline constexpr FormText kLocationHeading = {46, 13, "Monster  Location"};

// One field in edit mode. `labels` are written red on blue while it has the
// focus (unused ones are empty); the entry starts at column, row (a
// sentence's entry begins after the name instead); `width` is the number of
// digits of a number field.
struct MonsterField {
  MonsterFieldKind kind;
  FormText heading;
  std::array<FormText, 3> labels;
  int column;
  int row;
  int width = 0;
  const SentenceLine* sentence = nullptr;
  NumberAccess number = {};
  MonsterLocation location = MonsterLocation::Desert;
};

// The fields in focus order: Tab and Enter move from one to the next, and
// after the last comes the first again.
inline constexpr std::array<MonsterField, 19> kMonsterFields = {{
    {MonsterFieldKind::Name,
     kNoHeading,
     {{{22, 3, "Monster Name    :"}}},
     kMonsterNameColumn,
     kMonsterNameRow,
     kMonsterNameWidth},
    {MonsterFieldKind::Sentence,
     kNoHeading,
     {{{33, 5, "Hit Description"}, {3, 7, "**"}, {76, 7, "**"}}},
     kSentenceColumn,
     kHitLine.row,
     0,
     &kHitLine},
    {MonsterFieldKind::Sentence,
     kNoHeading,
     {{{33, 9, "Miss Description"}, {3, 11, "**"}, {76, 11, "**"}}},
     kSentenceColumn,
     kMissLine.row,
     0,
     &kMissLine},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{13, 14, "Hit Percentage  : "}}},
     31,
     14,
     2,
     nullptr,
     ByteNumber<&MonsterRecord::HitPercentage, &MonsterRecord::SetHitPercentage>()},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{13, 15, "Hit Dice <min>  : "}}},
     31,
     15,
     2,
     nullptr,
     ByteNumber<&MonsterRecord::HitDiceMin, &MonsterRecord::SetHitDiceMin>()},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{22, 16, "<max>  : "}}},
     31,
     16,
     2,
     nullptr,
     ByteNumber<&MonsterRecord::HitDiceMax, &MonsterRecord::SetHitDiceMax>()},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{13, 17, "Damage   <min>  : "}}},
     31,
     17,
     2,
     nullptr,
     ByteNumber<&MonsterRecord::DamageMin, &MonsterRecord::SetDamageMin>()},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{22, 18, "<max>  : "}}},
     31,
     18,
     2,
     nullptr,
     ByteNumber<&MonsterRecord::DamageMax, &MonsterRecord::SetDamageMax>()},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{13, 19, "Damage Modifier : "}}},
     31,
     19,
     2,
     nullptr,
     ByteNumber<&MonsterRecord::DamageModifier, &MonsterRecord::SetDamageModifier>()},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{13, 20, "Exp. per HD     : "}}},
     31,
     20,
     3,
     nullptr,
     kExpPerHitDie},
    {MonsterFieldKind::Number,
     kStatsHeading,
     {{{13, 21, "No. of Attacks  : "}}},
     31,
     21,
     1,
     nullptr,
     ByteNumber<&MonsterRecord::AttackCount, &MonsterRecord::SetAttackCount>()},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 14, "Desert    : "}}},
     60,
     14,
     1,
     nullptr,
     {},
     MonsterLocation::Desert},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 15, "Forest    : "}}},
     60,
     15,
     1,
     nullptr,
     {},
     MonsterLocation::Forest},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 16, "Hills     : "}}},
     60,
     16,
     1,
     nullptr,
     {},
     MonsterLocation::Hills},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 17, "Mountains : "}}},
     60,
     17,
     1,
     nullptr,
     {},
     MonsterLocation::Mountains},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 18, "Plains    : "}}},
     60,
     18,
     1,
     nullptr,
     {},
     MonsterLocation::Plains},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 19, "Scrubs    : "}}},
     60,
     19,
     1,
     nullptr,
     {},
     MonsterLocation::Scrubs},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 20, "Undead    : "}}},
     60,
     20,
     1,
     nullptr,
     {},
     MonsterLocation::Undead},
    {MonsterFieldKind::Flag,
     kLocationHeading,
     {{{48, 21, "Water     : "}}},
     60,
     21,
     1,
     nullptr,
     {},
     MonsterLocation::Water},
}};

// The counters on row 24: the record count after "Total Records :", the
// current number (from 1) after "Current Record :".
inline constexpr int kRecordCountColumn = 19;
inline constexpr int kCurrentRecordColumn = 75;
inline constexpr int kCounterRow = 24;

// The form as it stands before any value is written.
const ScreenImage& MonsterScreen();

}  // namespace kv
