// An editor command run on a text screen with scripted keys, for the
// targets that drive one: a fatal stop (a missing screen, the key script
// used up) ends the command by an exception instead of ending the process.
#pragma once

#include <string>

#include "editor/console/console.h"
#include "editor/console/screen_library.h"
#include "platform/program.h"

namespace kv::fuzz {

// What a fatal stop throws inside a fuzz run.
struct ProgramEnded {
  int exitCode;
};

inline void CatchFatalStops() {
  SetEndHandler([](int exitCode) { throw ProgramEnded{exitCode}; });
}

// A screen library record of that name with a blank image.
inline ScreenRecord BlankScreen(const std::string& name) {
  ScreenRecord record;
  record.SetName(name);
  ScreenImage image;
  for (std::size_t i = 0; i < image.size(); i += 2) {
    image[i] = ' ';
    image[i + 1] = 7;
  }
  record.SetImage(image);
  return record;
}

}  // namespace kv::fuzz
