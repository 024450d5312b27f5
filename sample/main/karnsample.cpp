// karnsample: makes a sample game directory to try the toolkit on.
//   karnsample DIRECTORY [SCREEN_LIBRARY]
// The screen library defaults to the one installed beside the program
// (../share/karnveld/editor.dat from its bin directory). A directory that
// already holds files is left alone.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/game_file_names.h"
#include "platform/file_error.h"
#include "platform/installed_data.h"
#include "platform/program.h"
#include "platform/standard_options.h"
#include "sample/sample_game.h"

namespace {

constexpr kv::ProgramUsage kUsage{
    "karnsample", "DIRECTORY [SCREEN_LIBRARY]",
    "Makes a sample game directory to try the toolkit on, in a new or empty\n"
    "DIRECTORY. The screen library defaults to the one installed with the\n"
    "toolkit.\n"};

// "karnsample: PATH: REASON", the path in its host form.
constexpr kv::FailureWording kSampleWording{"karnsample:", kv::VerbForm::None};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  if (auto exitCode = kv::HandleStandardOptions(argc, argv, kUsage)) return *exitCode;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: karnsample DIRECTORY [SCREEN_LIBRARY]\n");
    return 2;
  }
  std::string library = argc == 3 ? argv[2] : kv::InstalledDataFile(kv::kInstalledScreenLibrary);
  if (kv::Expected<void> made = kv::MakeSampleGame(argv[1], library); !made) {
    std::string_view reason = made.error().status == kv::Status::FileExists
                                  ? "already holds files; give a new or empty directory"
                                  : "";
    std::fprintf(stderr, "%s\n", kv::FailureLine(made.error(), kSampleWording, reason).c_str());
    return 1;
  }
  std::printf("Sample game directory made in %s\n", argv[1]);
  return 0;
}
