// Key codes as the programs read them: one code per ordinary key, and 0
// followed by a scan code for cursor and function keys.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string_view>

namespace kv {

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Extended = 0;  // the first of the two codes of a cursor or function key
}  // namespace key

namespace scan {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63;
constexpr int F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr int Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77;
constexpr int End = 79, Down = 80, PageDown = 81, Insert = 82, Delete = 83;
constexpr int AltF2 = 105, AltF3 = 106;
}  // namespace scan

// Where the programs read key codes from: the terminal, or a script in tests.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for and returns the next code, 0 to 255.
  virtual int ReadKey() = 0;
};

// Key codes given in advance, for tests. When the script runs out, the
// program is ended (EndProgram with kScriptExhausted), so a test that types
// too few keys fails instead of hanging.
class ScriptedKeys final : public KeySource {
 public:
  static constexpr int kScriptExhausted = 97;

  ScriptedKeys() = default;
  ScriptedKeys(std::initializer_list<int> codes) : codes_(codes) {}

  // Appends ordinary keys, one code per character of the text.
  ScriptedKeys& Type(std::string_view text);
  // Appends codes as they are (13, 27, ...).
  ScriptedKeys& Press(std::initializer_list<int> codes);
  // Appends an extended key: 0, then the scan code.
  ScriptedKeys& Extended(int scanCode);

  int ReadKey() override;
  std::size_t Remaining() const { return codes_.size(); }

 private:
  std::deque<int> codes_;
};

}  // namespace kv
