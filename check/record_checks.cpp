// The field tables of each record and the checks that are not a plain
// range: sets of values, exact lengths, texts of a given form.
#include "check/record_checks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "check/record_fields.h"
#include "common/cell_kind.h"

namespace kv {
namespace {

// Checks single records against tables of their fields and then applies the rules that a table
// cannot state. A table entry pairs a field's name with the record's own setter or getter, so no
// byte offset is written here. The public functions hand the tables to CheckTexts, CheckFlags and
// CheckRanges and then run any tests of their own. They return nothing and do not stop at a
// finding: each goes to the Place they are given, as a problem, which makes karncheck exit with 1,
// or as a note, which does not.
constexpr std::string_view kEditorRange = "the editor's range";

// ---- characters

constexpr TextField<CharacterRecord> kCharacterTexts[] = {
    {"UserName", &CharacterRecord::SetUserName},
    {"Alias", &CharacterRecord::SetAlias},
    {"HomeNodeId", &CharacterRecord::SetHomeNodeId},
};

// An entry holds the number of flags under its name and a function that sets flag i to true.
// Single flags ignore the index; Brands casts it to a Brand, so the enumerators must run from 0 to
// kBrandCount - 1. The lambdas capture nothing, which lets them become plain function pointers.
constexpr FlagField<CharacterRecord> kCharacterFlags[] = {
    {"IsAlive", 1, [](CharacterRecord& r, std::size_t) { r.SetIsAlive(true); }},
    {"IsFemale", 1, [](CharacterRecord& r, std::size_t) { r.SetIsFemale(true); }},
    {"KarnveldStatus", 1, [](CharacterRecord& r, std::size_t) { r.SetKarnveldStatus(true); }},
    {"Brands", kBrandCount,
     [](CharacterRecord& r, std::size_t i) { r.SetBrand(static_cast<Brand>(i), true); }},
    {"Deleted", 1, [](CharacterRecord& r, std::size_t) { r.SetDeleted(true); }},
};

// An entry gives the name, the number of elements, a getter by index, the lowest and highest
// value, the severity and a text. Skills outside 0 to 100 are problems, while a stat outside the
// same range is a note: a stat of 120 alone leaves the exit code at 0. The getters return int, so
// fields of different types share one table.
constexpr RangeField<CharacterRecord> kCharacterRanges[] = {
    {"HideInShadow",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.HideInShadow(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"Stats", kStatCount,
     [](const CharacterRecord& r, std::size_t i) -> int {
       // The index is cast, so Stat must number its values from 0 without gaps.
       return r.StatScore(static_cast<Stat>(i));
     },
     0, 100, Severity::Note, kEditorRange},
    {"SpellSkills",
     kSpellCount,
     [](const CharacterRecord& r, std::size_t i) -> int { return r.SpellSkill(i); },
     0,
     100,
     Severity::Problem,
     {}},
    {"BaseMagic",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.BaseMagic(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"PrayerSkills",
     kPrayerCount,
     [](const CharacterRecord& r, std::size_t i) -> int { return r.PrayerSkill(i); },
     0,
     100,
     Severity::Problem,
     {}},
    {"BasePrayer",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.BasePrayer(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"ReadLanguages",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.ReadLanguages(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"PickPockets",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.PickPockets(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"OpenLocks",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.OpenLocks(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"MoveSilently",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.MoveSilently(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"FindRemoveTraps",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.FindRemoveTraps(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"Slashing",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.Slashing(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"Piercing",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.Piercing(); },
     0,
     100,
     Severity::Problem,
     {}},
    {"Bludgeoning",
     1,
     [](const CharacterRecord& r, std::size_t) -> int { return r.Bludgeoning(); },
     0,
     100,
     Severity::Problem,
     {}},
};

// ---- items

constexpr TextField<WeaponRecord> kWeaponTexts[] = {
    {"Name", &WeaponRecord::SetName},
    {"SecondName", &WeaponRecord::SetSecondName},
};
// Listing the flag here is apart from the note that CheckCatalogueWeapon makes when it is set.
constexpr FlagField<WeaponRecord> kWeaponFlags[] = {
    {"Deleted", 1, [](WeaponRecord& r, std::size_t) { r.SetDeleted(true); }},
};
// The bound 3 and the four names in the text are both written by hand, so a change to the skills
// has to touch both.
constexpr RangeField<WeaponRecord> kWeaponRanges[] = {
    {"Skill", 1, [](const WeaponRecord& r, std::size_t) -> int { return r.Skill(); }, 0, 3,
     Severity::Problem, "Bludgeoning, Slashing, Piercing or None"},
};

constexpr TextField<ArmorRecord> kArmorTexts[] = {
    {"SecondName", &ArmorRecord::SetSecondName},
    {"Name", &ArmorRecord::SetName},
};
// Armour has no range table, so CheckArmor makes no CheckRanges call; a first ranged field would
// need both.
constexpr FlagField<ArmorRecord> kArmorFlags[] = {
    {"Deleted", 1, [](ArmorRecord& r, std::size_t) { r.SetDeleted(true); }},
};

// ---- monsters

constexpr TextField<MonsterRecord> kMonsterTexts[] = {
    {"MonsterName", &MonsterRecord::SetMonsterName},
    {"HitText", &MonsterRecord::SetHitText},
    {"MissText", &MonsterRecord::SetMissText},
};
// One name covers all the locations; the index is cast to MonsterLocation, whose values must
// therefore start at 0 and have no gaps.
constexpr FlagField<MonsterRecord> kMonsterFlags[] = {
    {"Locations", kMonsterLocationCount,
     [](MonsterRecord& r, std::size_t i) { r.SetLivesIn(static_cast<MonsterLocation>(i), true); }},
};
// All of these are notes, so a monster beyond the editor's limits does not by itself make the
// check fail. The limits differ: 9 for AttackCount, 999 for ExpPerHitDie and 99 for the rest.
constexpr RangeField<MonsterRecord> kMonsterRanges[] = {
    {"HitPercentage", 1,
     [](const MonsterRecord& r, std::size_t) -> int { return r.HitPercentage(); }, 0, 99,
     Severity::Note, kEditorRange},
    {"DamageModifier", 1,
     [](const MonsterRecord& r, std::size_t) -> int { return r.DamageModifier(); }, 0, 99,
     Severity::Note, kEditorRange},
    {"HitDiceMin", 1, [](const MonsterRecord& r, std::size_t) -> int { return r.HitDiceMin(); }, 0,
     99, Severity::Note, kEditorRange},
    {"HitDiceMax", 1, [](const MonsterRecord& r, std::size_t) -> int { return r.HitDiceMax(); }, 0,
     99, Severity::Note, kEditorRange},
    {"DamageMin", 1, [](const MonsterRecord& r, std::size_t) -> int { return r.DamageMin(); }, 0,
     99, Severity::Note, kEditorRange},
    {"DamageMax", 1, [](const MonsterRecord& r, std::size_t) -> int { return r.DamageMax(); }, 0,
     99, Severity::Note, kEditorRange},
    {"AttackCount", 1, [](const MonsterRecord& r, std::size_t) -> int { return r.AttackCount(); },
     0, 9, Severity::Note, kEditorRange},
    {"ExpPerHitDie", 1, [](const MonsterRecord& r, std::size_t) -> int { return r.ExpPerHitDie(); },
     0, 999, Severity::Note, kEditorRange},
};

// ---- towns

constexpr TextField<TownRecord> kTownTexts[] = {
    {"TownName", &TownRecord::SetTownName},
    {"TownText", &TownRecord::SetTownText},
};
constexpr FlagField<TownRecord> kTownFlags[] = {
    {"TownFlags", kTownFlagCount, [](TownRecord& r, std::size_t i) { r.SetTownFlag(i, true); }},
};
// Unlike the monsters' limits, these are problems: a town number of 100 makes the check fail.
constexpr RangeField<TownRecord> kTownRanges[] = {
    {"TownNumberI",
     1,
     [](const TownRecord& r, std::size_t) -> int { return r.TownNumberI(); },
     0,
     99,
     Severity::Problem,
     {}},
    {"TownNumberJ",
     1,
     [](const TownRecord& r, std::size_t) -> int { return r.TownNumberJ(); },
     0,
     99,
     Severity::Problem,
     {}},
};

// ---- settings

constexpr TextField<GameSettings> kSettingsTexts[] = {
    {"BbsName", &GameSettings::SetBbsName},
    {"SysopFirstName", &GameSettings::SetSysopFirstName},
    {"SysopLastName", &GameSettings::SetSysopLastName},
    {"GameText1", &GameSettings::SetGameText1},
    {"GameText2", &GameSettings::SetGameText2},
    {"GameText3", &GameSettings::SetGameText3},
    {"GameText4", &GameSettings::SetGameText4},
};
constexpr FlagField<GameSettings> kSettingsFlags[] = {
    {"SettingD", 1, [](GameSettings& r, std::size_t) { r.SetSettingD(true); }},
    {"AutoMode", 1, [](GameSettings& r, std::size_t) { r.SetAutoMode(true); }},
    {"LockedDown", 1, [](GameSettings& r, std::size_t) { r.SetLockedDown(true); }},
    {"SettingJ", 1, [](GameSettings& r, std::size_t) { r.SetSettingJ(true); }},
    {"InterBbsEnabled", 1, [](GameSettings& r, std::size_t) { r.SetInterBbsEnabled(true); }},
};
// The lower bounds are what sets these apart: 0 is a problem for SettingE, 0 and 1 are problems
// for SettingF, and 0 plays per day is only a note.
constexpr RangeField<GameSettings> kSettingsRanges[] = {
    {"SettingE",
     1,
     [](const GameSettings& r, std::size_t) -> int { return r.SettingE(); },
     1,
     255,
     Severity::Problem,
     {}},
    {"SettingF",
     1,
     [](const GameSettings& r, std::size_t) -> int { return r.SettingF(); },
     2,
     255,
     Severity::Problem,
     {}},
    {"PlaysPerDay", 1, [](const GameSettings& r, std::size_t) -> int { return r.PlaysPerDay(); }, 1,
     255, Severity::Note, kEditorRange},
};

// All four texts are looked at again in CheckInterBbsSettings, the directories for their ending
// and the ids for their form.
constexpr TextField<InterBbsSettings> kInterBbsTexts[] = {
    {"InboundDir", &InterBbsSettings::SetInboundDir},
    {"OutboundDir", &InterBbsSettings::SetOutboundDir},
    {"LeagueId", &InterBbsSettings::SetLeagueId},
    {"NodeId", &InterBbsSettings::SetNodeId},
};
// A value such as 2 still has a meaning to its reader, as the text says, so it is a note and not a
// problem.
constexpr RangeField<InterBbsSettings> kInterBbsRanges[] = {
    {"MailerType", 1, [](const InterBbsSettings& r, std::size_t) -> int { return r.MailerType(); },
     0, 1, Severity::Note, "the editor writes 0 or 1; any other value reads as Front Door"},
};

// The two NodeHex fields hold numbers as text; CheckNodeRecord tests that form after the table has
// been run.
constexpr TextField<NodeRecord> kNodeTexts[] = {
    {"DropFilePath", &NodeRecord::SetDropFilePath},
    {"NodeHexF", &NodeRecord::SetNodeHexF},
    {"NodeHexG", &NodeRecord::SetNodeHexG},
};
// The upper bounds for the two kinds come from the lengths of their tables, so a new kind widens
// the range by itself: five kinds would allow 0 to 4. CommPort is left out because its valid
// values are not one range; CheckNodeRecord tests it.
constexpr RangeField<NodeRecord> kNodeRanges[] = {
    {"DropFileKind",
     1,
     [](const NodeRecord& r, std::size_t) -> int { return r.DropFileKind(); },
     0,
     static_cast<int>(kDropFileKinds.size()) - 1,
     Severity::Problem,
     {}},
    {"NodeSettingD",
     1,
     [](const NodeRecord& r, std::size_t) -> int { return r.NodeSettingD(); },
     0,
     7,
     Severity::Problem,
     {}},
    {"CommKind",
     1,
     [](const NodeRecord& r, std::size_t) -> int { return r.CommKind(); },
     0,
     static_cast<int>(kCommKinds.size()) - 1,
     Severity::Problem,
     {}},
};

// ---- maps and screens

constexpr TextField<MapListEntry> kMapListTexts[] = {
    {"ReferenceName", &MapListEntry::SetReferenceName},
    {"FileName", &MapListEntry::SetFileName},
};
constexpr TextField<MapCell> kMapCellTexts[] = {
    {"Text", &MapCell::SetText},
    {"LinkName", &MapCell::SetLinkName},
};
// The bound follows kCellKinds. WorldCheck passes silently over kinds that it has no reference
// check for, so a kind out of range is told from here.
constexpr RangeField<MapCell> kMapCellRanges[] = {
    {"Kind", 1, [](const MapCell& r, std::size_t) -> int { return static_cast<int>(r.Kind()); }, 0,
     static_cast<int>(kCellKinds.size()) - 1, Severity::Problem, "a cell kind"},
};
constexpr TextField<ScreenRecord> kScreenTexts[] = {
    {"name", &ScreenRecord::SetName},
};

// The texts of node.cfg's hexadecimal fields: "0", or "$" and hex digits.
bool IsNodeHexText(std::string_view text) {
  // "0" is the only form without the dollar sign. "$2A" passes; "2A" lacks the sign, and "$" alone
  // has no digit.
  if (text == "0") return true;
  return text.size() >= 2 && text[0] == '$' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// An inter-BBS id as the editor writes it: empty, or two characters in
// upper case (karntool upper-cases the ids it reads).
bool IsInterBbsId(std::string_view id) {
  // Looser than the nodelist's IsPacketNameId: this refuses only lower-case letters and blanks.
  // "A1" and an empty id pass; "a1", "A " and "A" do not.
  return id.empty() || (id.size() == 2 && std::none_of(id.begin(), id.end(), [](char c) {
                          // The cast matters for bytes above 127: where char is signed they would
                          // be negative, which islower does not accept.
                          return std::islower(static_cast<unsigned char>(c)) != 0 || c == ' ';
                        }));
}

}  // namespace

// Used both for weapons a character carries and for those of the catalogue, so rules that hold
// only in the catalogue belong in CheckCatalogueWeapon.
void CheckWeapon(const Place& place, const WeaponRecord& record) {
  CheckTexts<WeaponRecord>(place, record, kWeaponTexts);
  CheckFlags<WeaponRecord>(place, record, kWeaponFlags);
  CheckRanges<WeaponRecord>(place, record, kWeaponRanges);
}

void CheckArmor(const Place& place, const ArmorRecord& record) {
  CheckTexts<ArmorRecord>(place, record, kArmorTexts);
  CheckFlags<ArmorRecord>(place, record, kArmorFlags);
}

// Checks the character's own fields and then every item stored inside the record, with the same
// functions as for items elsewhere. Within gives each item its own prefix, which tells apart
// findings on fields of the same name.
void CheckCharacter(const Place& place, const CharacterRecord& record) {
  CheckTexts<CharacterRecord>(place, record, kCharacterTexts);
  CheckFlags<CharacterRecord>(place, record, kCharacterFlags);
  CheckRanges<CharacterRecord>(place, record, kCharacterRanges);
  CheckArmor(place.Within("Armor "), record.Armor());
  CheckWeapon(place.Within("Weapon "), record.Weapon());
  // Slots count from 0 in the record and from 1 in the report, so slot 0 is shown as SpareWeapons
  // 1 and SpareArmors 1.
  for (std::size_t slot = 0; slot < kSpareItemCount; ++slot) {
    const std::string number = std::to_string(slot + 1) + " ";
    CheckWeapon(place.Within("SpareWeapons " + number), record.SpareWeapon(slot));
    CheckArmor(place.Within("SpareArmors " + number), record.SpareArmor(slot));
  }
}

// Adds to CheckWeapon what matters only in the catalogue. A character may well carry "None", so
// these two tests must stay out of CheckWeapon, which CheckCharacter calls too.
void CheckCatalogueWeapon(const Place& place, const WeaponRecord& record) {
  CheckWeapon(place, record);
  if (record.Deleted())
    place.Note("Deleted", "set", "clear (the editor leaves it out of the file)");
  if (record.IsNone()) {
    place.Note("Name", Quoted(record.Name()), "not \"None\", which stands for no weapon");
  }
}

// The counterpart of CheckCatalogueWeapon for armour; both extra findings are notes and do not
// change the exit code.
void CheckCatalogueArmor(const Place& place, const ArmorRecord& record) {
  CheckArmor(place, record);
  if (record.Deleted())
    place.Note("Deleted", "set", "clear (the editor leaves it out of the file)");
  if (record.IsNone()) {
    place.Note("Name", Quoted(record.Name()), "not \"None\", which stands for no armour");
  }
}

void CheckMonster(const Place& place, const MonsterRecord& record) {
  CheckTexts<MonsterRecord>(place, record, kMonsterTexts);
  CheckFlags<MonsterRecord>(place, record, kMonsterFlags);
  CheckRanges<MonsterRecord>(place, record, kMonsterRanges);
  const std::size_t name = record.MonsterName().size();
  // Each text is measured together with the monster's name, and each pair has its own limit. With
  // a name of 10 characters and a hit text of 50, the sum of 60 is what is compared, so a long
  // name can bring a note on both texts.
  const struct {
    std::string_view field;
    std::size_t length;
    std::size_t most;
  } previews[] = {{"HitText", record.HitText().size(), kMaxNameAndHitTextLength},
                  {"MissText", record.MissText().size(), kMaxNameAndMissTextLength}};
  for (const auto& preview : previews) {
    if (name + preview.length > preview.most) {
      place.Note(preview.field, std::to_string(name + preview.length) + " characters with the name",
                 "at most " + std::to_string(preview.most) + " (the editor's preview line)");
    }
  }
}

// Also reached from the map check, which passes record 0 of each town file that a town cell names.
void CheckTown(const Place& place, const TownRecord& record) {
  CheckTexts<TownRecord>(place, record, kTownTexts);
  CheckFlags<TownRecord>(place, record, kTownFlags);
  CheckRanges<TownRecord>(place, record, kTownRanges);
}

void CheckGameSettings(const Place& place, const GameSettings& record) {
  CheckTexts<GameSettings>(place, record, kSettingsTexts);
  CheckFlags<GameSettings>(place, record, kSettingsFlags);
  CheckRanges<GameSettings>(place, record, kSettingsRanges);
}

// Judges the form of the settings only. Whether the directories exist is asked by
// CheckLeagueSetup, which calls this first and can then find a directory both badly ended and
// missing.
void CheckInterBbsSettings(const Place& place, const InterBbsSettings& record) {
  CheckTexts<InterBbsSettings>(place, record, kInterBbsTexts);
  CheckRanges<InterBbsSettings>(place, record, kInterBbsRanges);
  const struct {
    std::string_view field;
    std::string text;
  } ids[] = {{"LeagueId", record.LeagueId()}, {"NodeId", record.NodeId()}};
  for (const auto& id : ids) {
    if (!IsInterBbsId(id.text)) {
      place.Problem(id.field, Quoted(id.text), "empty or two characters in upper case");
    }
  }
  const struct {
    std::string_view field;
    std::string text;
  } directories[] = {{"InboundDir", record.InboundDir()}, {"OutboundDir", record.OutboundDir()}};
  for (const auto& directory : directories) {
    // The emptiness test comes first because back() needs at least one character. Without the
    // backslash, C:\IN joined to A.DAT would give C:\INA.DAT, a file in the wrong directory. A
    // forward slash at the end does not count.
    if (!directory.text.empty() && directory.text.back() != '\\') {
      place.Problem(directory.field, Quoted(directory.text),
                    "empty or ending in a backslash (file names are joined to it)");
    }
  }
}

void CheckNodeRecord(const Place& place, const NodeRecord& record) {
  CheckTexts<NodeRecord>(place, record, kNodeTexts);
  CheckRanges<NodeRecord>(place, record, kNodeRanges);
  const int port = record.CommPort();
  // kPortFromDropFile lies outside 1 to 16 and is let through on its own: 0 and 17 are problems,
  // 255 is not.
  if ((port < 1 || port > 16) && port != kPortFromDropFile) {
    place.Problem("CommPort", std::to_string(port), "1 to 16, or 255 (read from the drop file)");
  }
  const struct {
    std::string_view field;
    std::string text;
  } hex[] = {{"NodeHexF", record.NodeHexF()}, {"NodeHexG", record.NodeHexG()}};
  for (const auto& field : hex) {
    if (!IsNodeHexText(field.text)) {
      place.Problem(field.field, Quoted(field.text), "\"0\", or \"$\" and hexadecimal digits");
    }
  }
}

void CheckMapListEntry(const Place& place, const MapListEntry& record) {
  CheckTexts<MapListEntry>(place, record, kMapListTexts);
  // Finds where the Deleted byte lies without naming an offset: in a fresh entry with only this
  // flag set, the first byte that is not zero is the flag's. This holds only while a new
  // MapListEntry starts as all zeros.
  MapListEntry probe;
  probe.SetDeleted(true);
  const std::size_t at = FirstNonZeroByte(probe);
  // The raw byte is read rather than a bool, so the note can show the exact value found, such as
  // 7.
  if (const std::uint8_t deleted = record.Bytes()[at]; deleted != 0) {
    place.Note("Deleted", std::to_string(deleted), "0 on disk (the editor clears it)");
  }
}

// `index` is the cell's place in its map file, counted from 0; the expected position is worked out
// from it, so the caller must pass cells in file order.
void CheckMapCell(const Place& place, const MapCell& record, std::size_t index) {
  CheckTexts<MapCell>(place, record, kMapCellTexts);
  CheckRanges<MapCell>(place, record, kMapCellRanges);
  // Three glyphs of two bytes each make 6; any other length byte is a problem, even a shorter one.
  if (record.GlyphsLength() != 6) {
    place.Problem("Glyphs", "length byte " + std::to_string(record.GlyphsLength()),
                  "6 (three glyphs of attribute and character)");
  }
  // Cells lie row by row in the file, while the stored number puts the column first. Index
  // kMapColumns + 2 is column 2 of row 1, so its Position must be 2 * 100 + 1 = 201.
  const int column = static_cast<int>(index % kMapColumns);
  const int row = static_cast<int>(index / kMapColumns);
  if (record.Position() != MapCellPosition(column, row)) {
    place.Problem("Position", std::to_string(record.Position()),
                  std::to_string(MapCellPosition(column, row)) + " (column " +
                      std::to_string(column) + " * 100 + row " + std::to_string(row) + ")");
  }
  // The comparison is exact, so "Open" or an empty text on a door is a problem; the texts of other
  // kinds are not tested here.
  if (record.Kind() == CellKind::Door && record.Text() != "LOCKED" && record.Text() != "OPEN") {
    place.Problem("Text", Quoted(record.Text()), "\"LOCKED\" or \"OPEN\" for a door");
  }
}

void CheckScreenRecord(const Place& place, const ScreenRecord& record) {
  CheckTexts<ScreenRecord>(place, record, kScreenTexts);
}

}  // namespace kv
