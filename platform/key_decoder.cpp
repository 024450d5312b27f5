// The key decoder: tables of the sequences terminals send for each key, and
// the state machine that reads them.
#include "platform/key_decoder.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace kv {
namespace {

enum class KeyId : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

constexpr int kNone = -1;

// The DOS scan codes of each key, in the order of KeyId: alone, with Shift, with Ctrl, with Alt.
// Shift leaves a cursor key as it is; combinations the editor's keyboard
// has no code for are dropped.
struct ScanCodes {
  int plain, shifted, control, alt;
};
constexpr ScanCodes kScanCodes[] = {
    {scan::Up, scan::Up, kNone, kNone},
    {scan::Down, scan::Down, kNone, kNone},
    {scan::Left, scan::Left, kNone, kNone},
    {scan::Right, scan::Right, kNone, kNone},
    {scan::Home, scan::Home, kNone, kNone},
    {scan::End, scan::End, kNone, kNone},
    {scan::PageUp, scan::PageUp, kNone, kNone},
    {scan::PageDown, scan::PageDown, kNone, kNone},
    {scan::Insert, scan::Insert, kNone, kNone},
    {scan::Delete, scan::Delete, kNone, kNone},
    {scan::F1, 84, 94, 104},
    {scan::F2, 85, 95, scan::AltF2},
    {scan::F3, 86, 96, scan::AltF3},
    {scan::F4, 87, 97, 107},
    {scan::F5, 88, 98, 108},
    {scan::F6, 89, 99, 109},
    {scan::F7, 90, 100, 110},
    {scan::F8, 91, 101, 111},
    {scan::F9, 92, 102, 112},
    {scan::F10, 93, 103, 113},
};
static_assert(std::size(kScanCodes) == static_cast<std::size_t>(KeyId::F10) + 1,
              "one row of scan codes per key, in the order of KeyId");

// Modifier bits of a sequence's parameter m (m - 1 is the mask).
constexpr int kShift = 1, kAlt = 2, kControl = 4;

struct FinalKey {
  char finalByte;
  KeyId key;
};
struct NumberKey {
  int number;
  KeyId key;
};

// ESC [ final, or ESC [ 1 ; m final with modifiers: xterm, VT220, tmux, and
// the code page 437 BBS terminals (End, PgUp, PgDn and Insert of their own).
constexpr FinalKey kCsiFinals[] = {
    {'A', KeyId::Up},       {'B', KeyId::Down},   {'C', KeyId::Right}, {'D', KeyId::Left},
    {'H', KeyId::Home},     {'F', KeyId::End},    {'K', KeyId::End},   {'V', KeyId::PageUp},
    {'U', KeyId::PageDown}, {'@', KeyId::Insert}, {'P', KeyId::F1},    {'Q', KeyId::F2},
    {'R', KeyId::F3},       {'S', KeyId::F4},
};
// ESC [ n ~ and ESC [ n ; m ~: VT220 editing and function keys (1-6, 11-21),
// rxvt's Home and End (7, 8).
constexpr NumberKey kCsiTildes[] = {
    {1, KeyId::Home},   {2, KeyId::Insert},   {3, KeyId::Delete}, {4, KeyId::End},
    {5, KeyId::PageUp}, {6, KeyId::PageDown}, {7, KeyId::Home},   {8, KeyId::End},
    {11, KeyId::F1},    {12, KeyId::F2},      {13, KeyId::F3},    {14, KeyId::F4},
    {15, KeyId::F5},    {17, KeyId::F6},      {18, KeyId::F7},    {19, KeyId::F8},
    {20, KeyId::F9},    {21, KeyId::F10},
};
// ESC O final: xterm in keypad mode, F1-F4 everywhere, and F3-F5 of old BBS
// terminals (w, x, t).
constexpr FinalKey kSs3Finals[] = {
    {'A', KeyId::Up},   {'B', KeyId::Down}, {'C', KeyId::Right}, {'D', KeyId::Left},
    {'H', KeyId::Home}, {'F', KeyId::End},  {'P', KeyId::F1},    {'Q', KeyId::F2},
    {'R', KeyId::F3},   {'S', KeyId::F4},   {'w', KeyId::F3},    {'x', KeyId::F4},
    {'t', KeyId::F5},
};
// ESC [ [ final: F1-F5 of the Linux console.
constexpr FinalKey kLinuxConsoleFinals[] = {
    {'A', KeyId::F1}, {'B', KeyId::F2}, {'C', KeyId::F3}, {'D', KeyId::F4}, {'E', KeyId::F5},
};

template <std::size_t N>
const FinalKey* FindFinal(const FinalKey (&table)[N], std::uint8_t finalByte) {
  auto it = std::find_if(std::begin(table), std::end(table),
                         [finalByte](const FinalKey& k) { return k.finalByte == finalByte; });
  return it == std::end(table) ? nullptr : it;
}

int ScanCodeOf(KeyId key, int modifiers) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  switch (modifiers) {
    case 0:
      return codes.plain;
    case kShift:
      return codes.shifted;
    case kControl:
      return codes.control;
    case kAlt:
      return codes.alt;
    default:
      return kNone;
  }
}

bool IsPrintable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

KeyDecoderOptions KeyDecoderOptionsFor(const char* term, bool utf8Locale) {
  std::string_view name = term != nullptr ? term : "";
  bool syncterm = name == "syncterm" || name.starts_with("syncterm-");
  return {.delIsDelete = syncterm, .utf8 = utf8Locale};
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::Feed(std::uint8_t byte) {
  switch (state_) {
    case State::Ground:
      Ground(byte);
      break;
    case State::Escape:
      if (byte == '[') {
        StartSequence(State::Csi, false);
      } else if (byte == 'O') {
        StartSequence(State::Ss3, false);
      } else if (byte == 0x1B) {
        state_ = State::EscapeEscape;
      } else if (IsPrintable(byte)) {
        state_ = State::Ground;  // Alt with a character: no code of the editor's keyboard
      } else {
        codes_.push_back(key::Escape);
        state_ = State::Ground;
        Ground(byte);
      }
      break;
    case State::EscapeEscape:
      if (byte == '[') {
        StartSequence(State::Csi, true);
      } else if (byte == 'O') {
        StartSequence(State::Ss3, true);
      } else if (byte == 0x1B) {
        codes_.push_back(key::Escape);
      } else {
        codes_.push_back(key::Escape);
        state_ = State::Escape;
        Feed(byte);
      }
      break;
    case State::Csi:
    case State::Ss3:
    case State::LinuxConsole:
      SequenceByte(byte);
      break;
    case State::DoorWay:
      codes_.push_back(key::Extended);
      codes_.push_back(byte);
      state_ = State::Ground;
      break;
    case State::Utf8:
      Utf8Byte(byte);
      break;
  }
}

void KeyDecoder::TimeoutElapsed() {
  if (state_ == State::Escape) codes_.push_back(key::Escape);
  if (state_ == State::EscapeEscape) codes_.insert(codes_.end(), {key::Escape, key::Escape});
  state_ = State::Ground;
}

int KeyDecoder::TakeCode() {
  if (codes_.empty()) return -1;
  int code = codes_.front();
  codes_.pop_front();
  return code;
}

void KeyDecoder::Ground(std::uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::Escape;
  } else if (byte == 0x00) {
    state_ = State::DoorWay;
  } else if (byte == 0x7F) {
    if (options_.delIsDelete) {
      EmitExtended(scan::Delete);
    } else {
      codes_.push_back(key::Backspace);
    }
  } else if (byte >= 0x80 && options_.utf8) {
    // Lead bytes of two-, three- and four-byte characters; any other byte
    // cannot begin one and is dropped.
    if (byte >= 0xC2 && byte <= 0xDF) {
      continuationBytes_ = 1;
      smallestCodePoint_ = 0x80;
      codePoint_ = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      continuationBytes_ = 2;
      smallestCodePoint_ = 0x800;
      codePoint_ = byte & 0x0Fu;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      continuationBytes_ = 3;
      smallestCodePoint_ = 0x10000;
      codePoint_ = byte & 0x07u;
    } else {
      return;
    }
    state_ = State::Utf8;
  } else {
    codes_.push_back(byte);
  }
}

void KeyDecoder::StartSequence(State state, bool alt) {
  state_ = state;
  alt_ = alt;
  unknown_ = false;
  parameters_.fill(0);
  parameterCount_ = 0;
}

void KeyDecoder::SequenceByte(std::uint8_t byte) {
  if (state_ == State::LinuxConsole) {
    if (IsPrintable(byte)) {
      FinishSequence(byte);
    } else {
      state_ = State::Ground;
      Ground(byte);
    }
    return;
  }
  if (byte >= '0' && byte <= '9') {
    if (parameterCount_ == 0) parameterCount_ = 1;
    int& value = parameters_[parameterCount_ - 1];
    value = std::min(value * 10 + (byte - '0'), 9999);
  } else if (byte == ';') {
    if (parameterCount_ == 0) parameterCount_ = 1;
    if (parameterCount_ == kMaxParameters) {
      unknown_ = true;
    } else {
      ++parameterCount_;
    }
  } else if (byte >= 0x20 && byte <= 0x3F) {
    unknown_ = true;  // sub-parameters, private markers, intermediates: no key of ours
  } else if (byte == '[' && state_ == State::Csi && parameterCount_ == 0 && !unknown_) {
    state_ = State::LinuxConsole;
  } else if (IsFinal(byte)) {
    FinishSequence(byte);
  } else {
    // A control code or a byte outside the sequence's grammar: the sequence
    // was cut short; the byte begins the next key.
    state_ = State::Ground;
    Ground(byte);
  }
}

void KeyDecoder::FinishSequence(std::uint8_t finalByte) {
  State state = state_;
  state_ = State::Ground;
  if (unknown_) return;

  // The key: by the final byte, or for ESC [ n ~ by the first parameter; a
  // letter key takes 1 (or nothing) before its modifier.
  int first = parameterCount_ >= 1 ? parameters_[0] : 0;
  int modifierParameter = parameterCount_ >= 2 ? parameters_[1] : 1;
  if (parameterCount_ > 2) return;
  const FinalKey* byFinal = nullptr;
  KeyId key{};
  if (state == State::Csi && finalByte == '~') {
    auto it = std::find_if(std::begin(kCsiTildes), std::end(kCsiTildes),
                           [first](const NumberKey& k) { return k.number == first; });
    if (it == std::end(kCsiTildes)) return;
    key = it->key;
  } else {
    if (state == State::Csi) byFinal = FindFinal(kCsiFinals, finalByte);
    if (state == State::Ss3) byFinal = FindFinal(kSs3Finals, finalByte);
    if (state == State::LinuxConsole) byFinal = FindFinal(kLinuxConsoleFinals, finalByte);
    if (byFinal == nullptr) return;
    key = byFinal->key;
    // Old xterms sent the modifier alone after ESC O (ESC O 3 Q).
    if (state == State::Ss3 && parameterCount_ == 1) {
      modifierParameter = first;
    } else if (first > 1) {
      return;
    }
  }
  int modifiers = std::max(modifierParameter, 1) - 1;
  if (alt_) modifiers |= kAlt;
  int scanCode = ScanCodeOf(key, modifiers);
  if (scanCode != kNone) EmitExtended(scanCode);
}

void KeyDecoder::Utf8Byte(std::uint8_t byte) {
  if (byte < 0x80 || byte > 0xBF) {
    state_ = State::Ground;
    Ground(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
  if (--continuationBytes_ > 0) return;
  state_ = State::Ground;
  bool valid = codePoint_ >= smallestCodePoint_ && codePoint_ <= 0x10FFFF &&
               (codePoint_ < 0xD800 || codePoint_ > 0xDFFF);
  int code = valid ? Cp437FromUnicode(codePoint_) : -1;
  // The glyphs of the control codes and of 127 (a note is 13, an arrow 27)
  // would be read as Enter, Escape or Backspace: only characters of the
  // code page's upper half are typed this way.
  if (code >= 0x80) codes_.push_back(code);
}

void KeyDecoder::EmitExtended(int scanCode) {
  codes_.push_back(key::Extended);
  codes_.push_back(scanCode);
}

}  // namespace kv
