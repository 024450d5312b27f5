// Waiting for the answer to a yes-or-no question.
#include "common/upper_case.h"
#include "editor/console/console.h"

namespace kv {

char YesNoKey(Console& console) {
  for (;;) {
    const int code = console.keys.ReadKey();
    if (code == key::Extended) {
      console.keys.ReadKey();  // the scan code: a cursor or function key is no answer
      continue;
    }
    if (code == key::Escape) return 'N';
    const char answer = UpperCase(static_cast<char>(code));
    if (answer == 'Y' || answer == 'N') return answer;
  }
}

}  // namespace kv
