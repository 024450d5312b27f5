// karnedit: the sysop's full-screen data editor, run in the game directory.
// It takes over the terminal for its whole run and always hands it back.
// Failures of the host (no terminal, one too small, the game directory
// being edited by another karnedit, no screen library) end it with 1.
#include <cstdio>

#include "common/game_dir.h"
#include "editor/editor_lock.h"
#include "editor/main_menu.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/standard_options.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace {

constexpr int kNoTerminal = 1;

constexpr kv::ProgramUsage kUsage{
    "karnedit", "",
    "The full-screen data editor of a Karnveld game. Start it in the game\n"
    "directory, in a terminal of at least 80x25; it takes no arguments.\n"};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  if (auto exitCode = kv::HandleStandardOptions(argc, argv, kUsage)) return *exitCode;
  kv::TextScreen screen;
  kv::TerminalOpening opening = kv::Terminal::Open(screen);
  if (!opening.terminal) {
    std::fprintf(stderr, "karnedit: %s\n", opening.problem.c_str());
    return kNoTerminal;
  }
  std::optional<kv::RunLock> lock = kv::LockGameDirectory(screen, kv::GameDirPrefix());
  if (!lock) return kv::kGameDirectoryInUse;
  kv::Random random = kv::Random::FromClock();
  kv::EditorState state = kv::StartEditor(screen, *opening.terminal, random);
  kv::RunMainMenu(state);
  return 0;
}
