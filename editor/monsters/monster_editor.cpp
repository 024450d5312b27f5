// MonsterEditor: data\mrec.dat, one monster at a time on the built-in form.
// The file stays open for the whole command and is worked on in place: the
// record on screen is held in a buffer and written back to its place when
// the sysop moves to another record, adds one or leaves. Browse mode steps
// through the records, adds and deletes them; edit mode moves a focus over
// the form's fields and edits them in the buffer.
//
// A read or write of the file that fails is told with a message line and a
// key press, and the editor stays on the record it was on, so that no edit
// is lost without the sysop knowing and no record is put in another's place.
#include <array>
#include <string>
#include <utility>

#include "common/game_file_names.h"
#include "common/monster_record.h"
#include "common/upper_case.h"
#include "editor/commands.h"
#include "editor/file_failure.h"
#include "editor/monsters/monster_field_entry.h"
#include "editor/monsters/monster_form.h"
#include "editor/monsters/monster_screen.h"
#include "editor/trailing_bytes_notice.h"

namespace kv {
namespace {

constexpr std::string_view kFatalOpenLine = "Fatal Error Opening \"MREC.DAT\"";
constexpr int kDeleteQuestionColumn = 3, kDeleteQuestionRow = 22;

// The create question, piece by piece in its colours, at column 11, row 13.
struct QuestionPiece {
  std::string_view text;
  std::uint8_t attribute;
};
constexpr std::array<QuestionPiece, 4> kCreateQuestion = {{
    {"The Data File Does NOT Exist. Create A New One ? ", kMonsterHighlightColour},
    {"(", kMonsterLabelColour},
    {"y,n", kMonsterHighlightColour},
    {") > ", kMonsterLabelColour},
}};

// Asks whether to create the missing file; N ends the program.
void AskToCreate(EditorState& state) {
  state.screen.GotoXY(11, 13);
  for (const QuestionPiece& piece : kCreateQuestion) {
    state.screen.SetAttribute(piece.attribute);
    state.screen.Write(piece.text);
  }
  if (MenuKey(state, "YN") == 'N') StopEditor(state.screen, {});
}

// The monster file open for reading and writing; a missing one is created
// empty when the sysop agrees. Ends the program when it cannot be opened.
MonsterFile OpenMonsterFile(EditorState& state) {
  const std::string path = state.Path(kMonsterFile);
  Expected<MonsterFile> file = MonsterFile::Open(path, OpenMode::ReadWrite);
  if (file.status() == Status::FileNotFound) {
    AskToCreate(state);
    // A file that cannot be created is told, and fails the open that follows.
    if (auto created = MonsterFile::Create(path); !created) {
      ReportFailedWrite(state, kMonsterFile, created.status());
    }
    file = MonsterFile::Open(path, OpenMode::ReadWrite);
  }
  if (!file) {
    state.screen.ClearScreen();
    StopEditor(state.screen, {kFatalOpenLine});
  }
  return std::move(file).value();
}

class MonsterSession {
 public:
  MonsterSession(EditorState& state, MonsterFile file)
      : state_(state), screen_(state.screen), file_(std::move(file)) {}

  // Takes the count and record 0, writing the default monster into an empty
  // file, and shows the form. False (after telling why) when the file
  // cannot be read or written. Bytes after the last whole record are told
  // of; they stay behind the last record.
  bool Start() {
    Expected<std::uint32_t> count = file_.Count();
    if (Failed(count.status(), Access::Reading)) return false;
    Expected<std::size_t> trailing = file_.TrailingByteCount();
    if (Failed(trailing.status(), Access::Reading)) return false;
    TellTrailingBytes(state_, kMonsterFile, *trailing, MonsterRecord::kSize);
    if (*count == 0) {
      if (Failed(file_.Append(buffer_), Access::Writing)) return false;
      count_ = 1;
    } else {
      Expected<MonsterRecord> first = file_.Read(0);
      if (Failed(first.status(), Access::Reading)) return false;
      buffer_ = *first;
      count_ = *count;
    }
    screen_.LoadImage(MonsterScreen());
    Show();
    return true;
  }

  void Browse() {
    while (!leaving_) {
      screen_.GotoXY(kMonsterBrowseColumn, kMonsterBrowseRow);
      int code = state_.keys.ReadKey();
      bool extended = code == key::Extended;
      if (extended) code = state_.keys.ReadKey();
      for (const auto& [keyExtended, keyCode, action] : kBrowseKeys) {
        if (keyExtended == extended &&
            keyCode == (extended ? code : UpperCase(static_cast<char>(code)))) {
          (this->*action)();
        }
      }
    }
  }

 private:
  struct BrowseKey {
    bool extended;  // the code is the scan code that follows a 0
    int code;       // letters upper-cased
    void (MonsterSession::*action)();
  };
  static const std::array<BrowseKey, 6> kBrowseKeys;

  // The values and counters, on a fresh form when a message spoiled it.
  void Show() {
    if (formSpoiled_) screen_.LoadImage(MonsterScreen());
    formSpoiled_ = false;
    ShowMonsterValues(screen_, buffer_);
    ShowMonsterCounters(screen_, current_, count_);
  }

  enum class Access : std::uint8_t { Reading, Writing };

  // Tells a failed read or write; true when it failed.
  bool Failed(Status status, Access access) {
    if (status == Status::Ok) return false;
    if (access == Access::Writing) {
      ReportFailedWrite(state_, kMonsterFile, status);
    } else {
      ReportFailedRead(state_, kMonsterFile, status);
    }
    formSpoiled_ = true;
    return true;
  }

  bool WriteBack() { return !Failed(file_.Write(current_, buffer_), Access::Writing); }

  // Makes record n current, the buffer written back first.
  void MoveTo(std::uint32_t n) {
    if (!WriteBack()) return;
    Expected<MonsterRecord> record = file_.Read(n);
    if (Failed(record.status(), Access::Reading)) return;
    buffer_ = *record;
    current_ = n;
  }

  void Next() {
    if (current_ + 1 < count_) MoveTo(current_ + 1);
    Show();
  }

  void Previous() {
    if (current_ > 0) MoveTo(current_ - 1);
    Show();
  }

  void Add() {
    if (WriteBack()) {
      const MonsterRecord monster = DefaultMonster();
      // A failed append leaves the file as it was.
      if (!Failed(file_.Append(monster), Access::Writing)) {
        buffer_ = monster;
        current_ = count_++;
      }
    }
    Show();
  }

  // Asks on the form's free row 22 whether the current monster goes; true
  // on yes. The form is drawn afresh afterwards.
  bool ConfirmDelete() {
    screen_.SetAttribute(kMonsterHighlightColour);
    WriteAt(screen_, kDeleteQuestionColumn, kDeleteQuestionRow,
            "Delete monster " + buffer_.MonsterName() + " (record " + std::to_string(current_ + 1) +
                ") {y,n} ? > ");
    const char answer = YesNoKey(state_);
    formSpoiled_ = true;
    return answer == 'Y';
  }

  // The records behind the current one move down by one place and the file
  // is cut after its new last record; the edits of the deleted record are
  // dropped with it.
  void Delete() {
    if (count_ >= 2 && ConfirmDelete()) {
      if (current_ + 1 == count_) {
        if (!Failed(file_.TruncateAfter(current_), Access::Writing)) {
          --current_;
          --count_;
        }
      } else if (MoveDownBehind(current_) &&
                 !Failed(file_.TruncateAfter(count_ - 1), Access::Writing)) {
        --count_;
      }
      ReloadCurrent();
    }
    Show();
  }

  bool MoveDownBehind(std::uint32_t deleted) {
    for (std::uint32_t n = deleted + 1; n < count_; ++n) {
      Expected<MonsterRecord> record = file_.Read(n);
      if (Failed(record.status(), Access::Reading) ||
          Failed(file_.Write(n - 1, *record), Access::Writing))
        return false;
    }
    return true;
  }

  // The buffer from the file again, after a deletion (even a failed one, so
  // that the buffer shows what the file now holds at the current number).
  void ReloadCurrent() {
    Expected<MonsterRecord> record = file_.Read(current_);
    if (!Failed(record.status(), Access::Reading)) buffer_ = *record;
  }

  void Edit() {
    std::size_t focus = 0;
    WriteFieldLabels(screen_, kMonsterFields[focus], kMonsterHighlightColour);
    for (;;) {
      const MonsterField& field = kMonsterFields[focus];
      screen_.GotoXY(EntryColumn(field, buffer_), field.row);
      int code = state_.keys.ReadKey();
      if (code == key::Tab || code == key::Enter) {
        if (code == key::Enter) {
          EnterMonsterField(state_, field, buffer_);
          ShowMonsterValues(screen_, buffer_);
        }
        WriteFieldLabels(screen_, field, kMonsterLabelColour);
        focus = (focus + 1) % kMonsterFields.size();
        WriteFieldLabels(screen_, kMonsterFields[focus], kMonsterHighlightColour);
      } else if (code == key::Escape ||
                 (code == key::Extended && state_.keys.ReadKey() == scan::F1)) {
        WriteAllLabelsPlain(screen_);
        return;
      }
    }
  }

  void Leave() {
    screen_.SetAttribute(kMonsterValueColour);
    screen_.ClearScreen();
    if (WriteBack()) Failed(file_.Close(), Access::Writing);
    leaving_ = true;
  }

  EditorState& state_;
  TextScreen& screen_;
  MonsterFile file_;
  MonsterRecord buffer_ = DefaultMonster();
  std::uint32_t current_ = 0;
  std::uint32_t count_ = 0;
  bool formSpoiled_ = false;
  bool leaving_ = false;
};

const std::array<MonsterSession::BrowseKey, 6> MonsterSession::kBrowseKeys = {{
    {false, 'E', &MonsterSession::Edit},
    {false, ']', &MonsterSession::Next},
    {false, '[', &MonsterSession::Previous},
    {true, scan::Insert, &MonsterSession::Add},
    {true, scan::Delete, &MonsterSession::Delete},
    {false, key::Escape, &MonsterSession::Leave},
}};

}  // namespace

void MonsterEditor(EditorState& state) {
  state.screen.ClearScreen();
  MonsterSession session(state, OpenMonsterFile(state));
  if (session.Start()) session.Browse();
}

}  // namespace kv
