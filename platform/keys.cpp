// The scripted key source of the tests.
#include "platform/keys.h"

#include "platform/program.h"

namespace kv {

ScriptedKeys& ScriptedKeys::Type(std::string_view text) {
  // Where char is signed, a byte from 128 up would become a negative code without the cast;
  // ReadKey promises 0 to 255.
  for (char c : text) codes_.push_back(static_cast<unsigned char>(c));
  return *this;
}

ScriptedKeys& ScriptedKeys::Press(std::initializer_list<int> codes) {
  codes_.insert(codes_.end(), codes.begin(), codes.end());
  return *this;
}

ScriptedKeys& ScriptedKeys::Extended(int scanCode) {
  // The pair takes two ReadKey calls to consume.
  codes_.push_back(key::Extended);
  codes_.push_back(scanCode);
  return *this;
}

int ScriptedKeys::ReadKey() {
  if (codes_.empty()) EndProgram(kScriptExhausted);
  int code = codes_.front();
  codes_.pop_front();
  return code;
}

}  // namespace kv
