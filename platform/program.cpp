/*
 * Keeps one process-wide hook list and one end handler. EndProgram drains the list, then calls the
 * handler, and reaches std::exit when no handler is set or the handler returns.
 */
#include "platform/program.h"

#include <csignal>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kv {
namespace {

struct Hooks {
  std::vector<std::pair<int, std::function<void()>>> list;
  int nextId = 1;
  EndHandler handler;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void StartProgram() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

int AddExitHook(std::function<void()> hook) {
  Hooks& hooks = TheHooks();
  hooks.list.emplace_back(hooks.nextId, std::move(hook));
  return hooks.nextId++;
}

void RemoveExitHook(int id) {
  auto& list = TheHooks().list;
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void RunExitHooks() {
  // The list is emptied before the first hook runs, so a hook that calls EndProgram itself does
  // not start the same hooks again.
  auto list = std::move(TheHooks().list);
  TheHooks().list.clear();
  for (auto it = list.rbegin(); it != list.rend(); ++it) it->second();
}

void SetEndHandler(EndHandler handler) { TheHooks().handler = std::move(handler); }

void EndProgram(int exitCode) {
  RunExitHooks();
  if (TheHooks().handler) TheHooks().handler(exitCode);
  std::exit(exitCode);
}

}  // namespace kv
