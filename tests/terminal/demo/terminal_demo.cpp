// A small full-screen program for the real-terminal tests: draws a known
// screen through the Terminal (box glyphs, the 16 colours, a blinking cell,
// the bottom-right cell), then writes every key code it reads to a log,
// one per line, and shows the last ones.
//
// Usage: terminal_demo LOG. Keys: q ends normally, f ends by a fatal stop
// (EndProgram with 3), b keeps it busy for ten seconds without reading keys
// (a signal then arrives outside the wait for a key). The log starts with
// "ready PID" once the screen is up.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/program.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace {

void DrawKnownScreen(kv::TextScreen& screen) {
  screen.SetAttribute(0x0F);
  screen.Write("Terminal demo");
  screen.SetAttribute(0x1F);
  screen.GotoXY(5, 3);
  screen.Write("\xC9" + std::string(14, '\xCD') + "\xBB");
  for (int row = 4; row <= 5; ++row) {
    screen.GotoXY(5, row);
    std::string frameRow = "\xBA";
    frameRow.append(14, ' ');
    frameRow += '\xBA';
    screen.Write(frameRow);
  }
  screen.GotoXY(5, 6);
  screen.Write("\xC8" + std::string(14, '\xCD') + "\xBC");
  screen.SetAttribute(0x1E);
  screen.GotoXY(7, 4);
  screen.Write("Karnveld");
  for (int color = 0; color < 16; ++color)
    screen.Put(1 + color, 8, {0xDB, static_cast<std::uint8_t>(color)});
  screen.Put(1, 9, {'B', 12 + kv::kBlink});
  screen.Put(2, 9, {'n', 12});
  screen.SetAttribute(7);
  screen.GotoXY(1, 10);
  screen.Write("\x01\x03\x7F\xB0\xB1\xB2\xFE\xE0\x9C");
  screen.Put(80, 25, {'*', 0x4F});
  screen.GotoXY(1, 20);
}

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  if (argc != 2) {
    std::fprintf(stderr, "usage: terminal_demo LOG\n");
    return 2;
  }
  kv::TextScreen screen;
  kv::TerminalOpening opening = kv::Terminal::Open(screen);
  if (!opening.terminal) {
    std::printf("%s\n", opening.problem.c_str());
    return 2;
  }
  kv::Terminal& terminal = *opening.terminal;
  int log = ::open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  auto note = [log](const std::string& line) {
    [[maybe_unused]] ssize_t ignored = ::write(log, line.data(), line.size());
  };
  DrawKnownScreen(screen);
  terminal.Present();
  note("ready " + std::to_string(::getpid()) + "\n");
  std::string last;
  for (;;) {
    int code = terminal.ReadKey();
    note(std::to_string(code) + "\n");
    if (code == 'q') {
      screen.ClearScreen();
      screen.WriteLine("Demo ended");
      return 0;
    }
    if (code == 'f') {
      screen.ClearScreen();
      screen.WriteLine("Fatal stop");
      kv::EndProgram(3);
    }
    if (code == 'b') std::this_thread::sleep_for(std::chrono::seconds(10));
    last = (std::to_string(code) + " " + last).substr(0, 50);
    screen.GotoXY(1, 12);
    screen.Write("Codes read, newest first: " + last);
    screen.ClearToEndOfLine();
    screen.GotoXY(1, 20);
  }
}
