// docs/file-formats.md against the layouts of the code: each record's
// section gives its size, and its table's rows, read in order, hold every
// field of the code's layout at its offset and width (a row may hold a
// numbered field whole: Brands for Brands[0] to Brands[3]), with no byte
// left out and no row the code does not have.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "compiler/compiled_script.h"
#include "tests/common/record_layouts.h"

namespace kv::test {
namespace {

struct Row {
  std::string name;
  std::size_t offset;
  std::size_t width;
};

struct Layout {
  std::size_t size = 0;
  std::vector<Row> rows;
  int docLine = 0;
};

template <class Record>
Layout FromFields(const std::vector<Field<Record>>& fields) {
  Layout layout{Record::kSize, {}};
  for (const Field<Record>& field : fields)
    layout.rows.push_back({field.name, field.offset, field.width});
  return layout;
}

// The layouts of the code, by the record names the document uses.
std::map<std::string, Layout> CodeLayouts() {
  return {
      {"GameSettings", FromFields(GameSettingsLayout())},
      {"EarlyGameSettings", FromFields(EarlyGameSettingsLayout())},
      {"InterBbsSettings", FromFields(InterBbsSettingsLayout())},
      {"NodeRecord", FromFields(NodeRecordLayout())},
      {"MapListEntry", FromFields(MapListEntryLayout())},
      {"MapCell", FromFields(MapCellLayout())},
      {"TownRecord", FromFields(TownRecordLayout())},
      {"MonsterRecord", FromFields(MonsterRecordLayout())},
      {"CharacterRecord", FromFields(CharacterRecordLayout())},
      {"WeaponRecord", FromFields(WeaponRecordLayout())},
      {"ArmorRecord", FromFields(ArmorRecordLayout())},
      {"ScreenRecord", FromFields(ScreenRecordLayout())},
      {"ScriptRecord", {kScriptRecordSize, {{"Line", 0, kScriptRecordSize}}}},
      {"MailPacket", FromFields(MailPacketLayout())},
      {"MailRecord", FromFields(MailRecordLayout())},
      {"StoredMessageHeader", FromFields(StoredMessageHeaderLayout())},
  };
}

const std::string kDocument = std::string(KARNVELD_SOURCE_DIR) + "/docs/file-formats.md";

// The record sections of the document: "### `Name`, N bytes" and the rows
// "| offset | width | field | ..." of the table under it.
std::map<std::string, Layout> DocumentLayouts() {
  std::ifstream page(kDocument);
  const std::regex heading(R"(^### `(\w+)`, (\d+) bytes$)");
  const std::regex row(R"(^\| (\d+) \| (\d+) \| ([^|]*[^| ]) \|)");
  std::map<std::string, Layout> layouts;
  Layout* current = nullptr;
  std::string line;
  int number = 0;
  std::smatch match;
  while (std::getline(page, line)) {
    ++number;
    if (std::regex_match(line, match, heading)) {
      current = &layouts[match[1]];
      current->size = std::stoul(match[2]);
      current->docLine = number;
    } else if (line.starts_with("## ") || line.starts_with("### ")) {
      current = nullptr;
    } else if (current != nullptr && std::regex_search(line, match, row)) {
      current->rows.push_back({match[3], std::stoul(match[1]), std::stoul(match[2])});
    }
  }
  return layouts;
}

// Whether the code's field is the document's row or one of its numbered parts.
bool Holds(const std::string& docName, const std::string& codeName) {
  return codeName == docName || codeName.starts_with(docName + "[");
}

TEST(FileFormatsDoc, EveryRecordTableIsTheLayoutOfTheCode) {
  std::map<std::string, Layout> documented = DocumentLayouts();
  for (const auto& [name, code] : CodeLayouts()) {
    SCOPED_TRACE(name);
    auto found = documented.find(name);
    ASSERT_NE(found, documented.end()) << "no section ### `" << name << "`, N bytes";
    const Layout& doc = found->second;
    SCOPED_TRACE("docs/file-formats.md:" + std::to_string(doc.docLine));
    EXPECT_EQ(doc.size, code.size);
    std::size_t next = 0;
    for (const Row& docRow : doc.rows) {
      SCOPED_TRACE(docRow.name);
      std::size_t covered = docRow.offset;
      bool any = false;
      while (next < code.rows.size() && Holds(docRow.name, code.rows[next].name)) {
        EXPECT_EQ(code.rows[next].offset, covered) << code.rows[next].name;
        covered = code.rows[next].offset + code.rows[next].width;
        any = true;
        ++next;
      }
      EXPECT_TRUE(any) << "the code has no such field here"
                       << (next < code.rows.size() ? "; it has " + code.rows[next].name : "");
      EXPECT_EQ(covered, docRow.offset + docRow.width) << "the width differs";
    }
    for (; next < code.rows.size(); ++next) {
      ADD_FAILURE() << "the document lacks " << code.rows[next].name << " at "
                    << code.rows[next].offset;
    }
    documented.erase(found);
  }
  for (const auto& [name, doc] : documented) {
    ADD_FAILURE() << "docs/file-formats.md:" << doc.docLine << ": " << name
                  << " is not a record of the code";
  }
}

}  // namespace
}  // namespace kv::test
