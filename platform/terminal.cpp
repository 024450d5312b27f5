// The real terminal: raw mode, the size check, presenting the screen,
// reading keys with the Escape timeout, and handing the terminal back on
// every way out, signals included.
//
// Signal handlers do only what is safe there. While the program waits for a
// key (nearly always), an ending signal is only noted and the wait ends:
// the program then runs its exit hooks, whose restore shows the last screen,
// and ends by the signal. Arriving at any other moment, the handler restores
// the terminal itself (the saved modes and a prepared byte sequence) and
// ends the program at once.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/program.h"

namespace kv {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the signal handlers see of the active terminal.
struct SignalState {
  volatile std::sig_atomic_t active = 0;
  volatile std::sig_atomic_t waitingForKey = 0;
  volatile std::sig_atomic_t pendingSignal = 0;
  volatile std::sig_atomic_t resized = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  termios original{};
  // The restore bytes, prepared after every present: two buffers, so that a
  // handler never reads one that is being written.
  std::array<std::array<char, 64>, 2> restore{};
  std::array<std::size_t, 2> restoreLength{};
  volatile std::sig_atomic_t restoreIndex = 0;
  struct sigaction previous[std::size(kEndingSignals) + 1]{};
};

SignalState signals;

void WakeWaiter() {
  int savedErrno = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(signals.wakeWrite, &byte, 1);
  errno = savedErrno;
}

void RestoreFromHandler() {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &signals.original);
  auto index = static_cast<std::size_t>(signals.restoreIndex);
  [[maybe_unused]] ssize_t ignored =
      ::write(STDOUT_FILENO, signals.restore[index].data(), signals.restoreLength[index]);
}

void OnEndingSignal(int signalNumber) {
  if (signals.active == 0) return;
  if (signals.waitingForKey != 0) {
    signals.pendingSignal = signalNumber;
    WakeWaiter();
    return;
  }
  signals.active = 0;
  RestoreFromHandler();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);  // delivered, and fatal, when the handler returns
}

void OnResize(int) {
  signals.resized = 1;
  WakeWaiter();
}

struct TerminalSize {
  int columns = 0, rows = 0;  // 0: the terminal reports no size
};

TerminalSize SizeOf(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

bool TooSmall(TerminalSize size) {
  if (size.columns == 0 || size.rows == 0) return false;
  return size.columns < kScreenColumns || size.rows < kScreenRows;
}

std::string SizeText(TerminalSize size) {
  return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

termios RawMode(termios mode) {
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag = (mode.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

void SetSignalHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kEndingSignals) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnEndingSignal;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    // A signal the program was started with ignored (nohup) stays ignored.
    ::sigaction(kEndingSignals[i], nullptr, &signals.previous[i]);
    if (signals.previous[i].sa_handler != SIG_IGN) {
      ::sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  action.sa_handler = OnResize;
  ::sigaction(SIGWINCH, &action, &signals.previous[std::size(kEndingSignals)]);
}

void ResetSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    ::sigaction(kEndingSignals[i], &signals.previous[i], nullptr);
  }
  ::sigaction(SIGWINCH, &signals.previous[std::size(kEndingSignals)], nullptr);
}

// Blocks the terminal's signals for the lifetime of the object.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kEndingSignals) sigaddset(&set, signalNumber);
    sigaddset(&set, SIGWINCH);
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

TerminalOpening Terminal::Open(TextScreen& screen) {
  if (signals.active != 0) return {nullptr, "The terminal is in use already."};
  if (::isatty(STDIN_FILENO) == 0) return {nullptr, "Standard input is not a terminal."};
  if (::isatty(STDOUT_FILENO) == 0) return {nullptr, "Standard output is not a terminal."};
  if (const char* type = std::getenv("TERM"); type != nullptr && std::string_view(type) == "dumb") {
    return {nullptr,
            "The terminal type is dumb (TERM=dumb): it shows no full screen. Set TERM to the "
            "terminal's type, such as xterm or linux."};
  }
  TerminalSize size = SizeOf(STDOUT_FILENO);
  if (TooSmall(size)) {
    return {nullptr, "The terminal is " + SizeText(size) + "; it must be at least 80x25."};
  }
  termios original{};
  if (::tcgetattr(STDIN_FILENO, &original) != 0) {
    return {nullptr, std::string("The terminal cannot be set up: ") + std::strerror(errno)};
  }
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    return {nullptr, std::string("The terminal cannot be set up: ") + std::strerror(errno)};
  }
  signals.wakeRead = wake[0];
  signals.wakeWrite = wake[1];
  std::unique_ptr<Terminal> terminal(new Terminal(screen, original));
  if (!terminal->Start()) {
    return {nullptr, std::string("The terminal cannot be set up: ") + std::strerror(errno)};
  }
  return {std::move(terminal), {}};
}

Terminal::Terminal(TextScreen& screen, const termios& original)
    : screen_(screen),
      original_(original),
      encoding_(EncodingOfLocale()),
      decoder_(KeyDecoderOptionsFor(std::getenv("TERM"), encoding_ == GlyphEncoding::Utf8)) {
  signals.original = original;
}

Terminal::~Terminal() {
  Restore();
  if (signals.wakeRead >= 0) ::close(signals.wakeRead);
  if (signals.wakeWrite >= 0) ::close(signals.wakeWrite);
  signals.wakeRead = signals.wakeWrite = -1;
}

bool Terminal::Start() {
  {
    SignalsBlocked blocked;
    termios raw = RawMode(original_);
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
    signals.pendingSignal = 0;
    signals.resized = 0;
    signals.active = 1;
    started_ = true;
    KeepRestoreSequence();
    SetSignalHandlers();
  }
  exitHookId_ = AddExitHook([this] { Restore(); });
  // Colours reset, auto-wrap off, and the screen cleared once: the program's
  // 80x25 stand at the top left of a terminal that may be larger.
  Send("\x1b[0m\x1b[?7l\x1b[H\x1b[2J");
  return true;
}

void Terminal::Restore() {
  if (!started_) return;
  Present();
  {
    SignalsBlocked blocked;
    signals.active = 0;
    ResetSignalHandlers();
    started_ = false;
    Send(RestoreSequence(shown_, screen_.CursorRow()));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &original_);
  }
  RemoveExitHook(exitHookId_);
}

void Terminal::Present() {
  if (!started_) return;
  CheckResize();
  if (tooSmall_) return;
  std::string bytes;
  RenderScreen(screen_, shown_, encoding_, bytes);
  if (bytes.empty()) return;
  Send(bytes);
  KeepRestoreSequence();
}

int Terminal::ReadKey() {
  for (;;) {
    Present();
    EndOnPendingSignal();
    if (tooSmall_) {
      while (decoder_.HasCode()) decoder_.TakeCode();
    } else if (decoder_.HasCode()) {
      return decoder_.TakeCode();
    }
    WaitForInput();
  }
}

void Terminal::CheckResize() {
  if (signals.resized == 0) return;
  signals.resized = 0;
  TerminalSize size = SizeOf(STDOUT_FILENO);
  tooSmall_ = TooSmall(size);
  // The terminal may have moved or reflowed what it showed: start afresh.
  shown_.Forget();
  std::string bytes = "\x1b[0m\x1b[H\x1b[2J";
  if (tooSmall_) {
    std::string notice = "Make the terminal at least 80x25 (it is " + SizeText(size) + ").";
    bytes += notice.substr(0, static_cast<std::size_t>(size.columns));
  }
  Send(bytes);
}

void Terminal::WaitForInput() {
  pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {signals.wakeRead, POLLIN, 0}};
  int timeout = -1;
  if (decoder_.Pending()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        lastInput_ + KeyDecoder::kEscapeTimeout - std::chrono::steady_clock::now());
    timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  signals.waitingForKey = 1;
  int ready = 0;
  if (signals.pendingSignal == 0 && signals.resized == 0) ready = ::poll(waits, 2, timeout);
  signals.waitingForKey = 0;
  if (ready == 0 && timeout >= 0) {
    decoder_.TimeoutElapsed();
    return;
  }
  if (ready <= 0) return;  // interrupted by a signal, handled by the caller's loop
  if ((waits[1].revents & POLLIN) != 0) {
    char drain[64];
    while (::read(signals.wakeRead, drain, sizeof drain) > 0) {
    }
  }
  if (waits[0].revents == 0) return;
  char input[256];
  ssize_t got = ::read(STDIN_FILENO, input, sizeof input);
  if (got > 0) {
    decoder_.Feed(std::string_view(input, static_cast<std::size_t>(got)));
    lastInput_ = std::chrono::steady_clock::now();
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  EndProgram(kTerminalLost);  // hung up, or no more input: nobody can type anything
}

void Terminal::EndOnPendingSignal() {
  int signalNumber = signals.pendingSignal;
  if (signalNumber == 0) return;
  RunExitHooks();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

void Terminal::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t done = ::write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (done > 0) {
      sent += static_cast<std::size_t>(done);
    } else if (done < 0 && errno == EINTR) {
      continue;
    } else if (done < 0 && errno == EAGAIN) {
      pollfd writable{STDOUT_FILENO, POLLOUT, 0};
      if (::poll(&writable, 1, 1000) <= 0) return;
    } else {
      return;  // the terminal is gone; there is no one to tell
    }
  }
}

void Terminal::KeepRestoreSequence() {
  std::string bytes = RestoreSequence(shown_, screen_.CursorRow());
  int next = 1 - signals.restoreIndex;
  std::size_t length = std::min(bytes.size(), signals.restore[0].size());
  std::memcpy(signals.restore[static_cast<std::size_t>(next)].data(), bytes.data(), length);
  signals.restoreLength[static_cast<std::size_t>(next)] = length;
  signals.restoreIndex = next;
}

}  // namespace kv
