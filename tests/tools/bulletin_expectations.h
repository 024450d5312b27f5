// The score bulletins as they must read, built from their layout with
// printf-style formatting, for comparing the files karntool writes byte for
// byte.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kv::test {

// Builds the expected bulletin in a plain and a coloured form, each a header followed by one line
// per Row in the order given; an empty list gives the header alone. Both forms use the same column
// widths, so a layout change has to be made in both.
inline constexpr std::string_view kHead = "\x1b[1;32;40m";
// The leading 0 clears the bold set by kHead or kLabel before choosing the colour.
inline constexpr std::string_view kMark = "\x1b[0;31;40m";
inline constexpr std::string_view kName = "\x1b[0;32;40m";
inline constexpr std::string_view kLabel = "\x1b[1;35;40m";
inline constexpr std::string_view kValue = "\x1b[1;37;40m";

// Parentheses matter: braces would make a two-character string from the values 78 and '='.
inline const std::string kRule(78, '=');

inline std::string PlainHeader() {
  return "\r\n"
         "                   Quests           Experience                 Regions\r\n"
         " % Karnvelds             (Thief)(Magic)(Priest)(Warrior)\r\n" +
         kRule + "\r\n";
}

inline std::string AnsiHeader() {
  std::string n(kName), l(kLabel);
  return "\r\n" + std::string(kHead) +
         "                   Quests           Experience                 Regions\r\n" +
         std::string(kMark) + " % " + n + "Karnvelds             (" + l + "Thief" + n + ")(" + l +
         "Magic" + n + ")(" + l + "Priest" + n + ")(" + l + "Warrior" + n + ")\r\n" + l + kRule +
         "\r\n";
}

struct Row {
  bool marked;
  std::string alias;
  int quests, thief, magic, priest, warrior;
  std::string regions;
};

inline std::string PlainRow(const Row& row) {
  // Widths are minimums: alias "Bob" is padded to 18, quests follows unpadded, and thief 10 takes
  // eight places. Two-digit quests therefore push later columns right by one. snprintf keeps at
  // most 199 characters.
  char text[200];
  std::snprintf(text, sizeof text, "%s%-18s%d%8d%7d%8d%8d     %s\r\n", row.marked ? " % " : "   ",
                row.alias.c_str(), row.quests, row.thief, row.magic, row.priest, row.warrior,
                row.regions.c_str());
  return text;
}

inline std::string AnsiRow(const Row& row) {
  // Larger than in PlainRow, because a marked row carries seven escape sequences of 10 bytes each.
  char text[300];
  std::string v(kValue);
  // The temporary strings live until the call ends, so their c_str() pointers stay valid. No reset
  // follows the regions, so the value colour carries into the next row's start.
  std::snprintf(text, sizeof text, "%s%s%-18s%s%d%s%8d%s%7d%s%8d%s%8d     %s\r\n",
                row.marked ? (std::string(kMark) + " % ").c_str() : "   ",
                std::string(kName).c_str(), row.alias.c_str(), v.c_str(), row.quests, v.c_str(),
                row.thief, v.c_str(), row.magic, v.c_str(), row.priest, v.c_str(), row.warrior,
                row.regions.c_str());
  return text;
}

inline std::string Plain(const std::vector<Row>& rows) {
  std::string text = PlainHeader();
  for (const Row& row : rows) text += PlainRow(row);
  return text;
}

inline std::string Ansi(const std::vector<Row>& rows) {
  std::string text = AnsiHeader();
  for (const Row& row : rows) text += AnsiRow(row);
  return text;
}

}  // namespace kv::test
