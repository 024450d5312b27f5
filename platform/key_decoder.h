// Turns the bytes a terminal sends into the DOS key codes of keys.h.
//
// A pure state machine: it is fed input bytes, and told when no further byte
// came within kEscapeTimeout while it waited in the middle of a sequence.
// It knows the escape sequences of xterm (normal and keypad mode), VT220,
// the Linux console, tmux, PuTTY and rxvt, and of code page 437 BBS
// terminals including the NUL pairs of their "DoorWay" mode. Control
// sequences are parsed generically (ESC [ parameters final), so an unknown
// one is dropped whole; an incomplete one is dropped at the timeout, and a
// lone ESC then becomes Escape.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>

namespace kv {

struct KeyDecoderOptions {
  // The terminal sends DEL (127) for Delete and ^H for Backspace, as code
  // page 437 BBS terminals do (TERM=syncterm); elsewhere DEL is Backspace.
  bool delIsDelete = false;
  // Input text comes as UTF-8 (a UTF-8 locale): a typed character becomes
  // its code page 437 code (128 to 255); one the code page lacks, or holds
  // only as the glyph of a control code, is dropped. Otherwise every byte
  // from 128 up is a code page 437 code already.
  bool utf8 = false;
};

// The options for a terminal of this TERM (may be null) and locale.
KeyDecoderOptions KeyDecoderOptionsFor(const char* term, bool utf8Locale);

class KeyDecoder {
 public:
  // How long to wait for the rest of a sequence before taking what came as
  // it stands: an ESC alone is then the Escape key.
  static constexpr std::chrono::milliseconds kEscapeTimeout{80};

  explicit KeyDecoder(KeyDecoderOptions options = {}) : options_(options) {}

  void Feed(std::uint8_t byte);
  void Feed(std::string_view bytes);
  // No byte arrived within kEscapeTimeout while Pending().
  void TimeoutElapsed();

  // A sequence has begun and is not complete: the caller waits for more
  // bytes at most kEscapeTimeout, then calls TimeoutElapsed.
  bool Pending() const { return state_ != State::Ground; }

  // Decoded codes, one at a time: an extended key is 0, then its scan code.
  bool HasCode() const { return !codes_.empty(); }
  int TakeCode();

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,        // ESC
    EscapeEscape,  // ESC ESC: Escape, or Alt with a sequence (PuTTY)
    Csi,           // ESC [ ...
    LinuxConsole,  // ESC [ [
    Ss3,           // ESC O ...
    DoorWay,       // NUL
    Utf8,          // inside a multi-byte character
  };
  static constexpr std::size_t kMaxParameters = 4;

  void Ground(std::uint8_t byte);
  void StartSequence(State state, bool alt);
  void SequenceByte(std::uint8_t byte);
  void FinishSequence(std::uint8_t finalByte);
  void Utf8Byte(std::uint8_t byte);
  void EmitExtended(int scanCode);

  KeyDecoderOptions options_;
  State state_ = State::Ground;
  std::deque<int> codes_;
  // The sequence being read.
  bool alt_ = false;
  bool unknown_ = false;  // private markers, intermediates, too many parameters
  std::array<int, kMaxParameters> parameters_{};
  std::size_t parameterCount_ = 0;  // parameters begun, including the one being read
  // The multi-byte character being read.
  char32_t codePoint_ = 0;
  int continuationBytes_ = 0;
  char32_t smallestCodePoint_ = 0;
};

}  // namespace kv
