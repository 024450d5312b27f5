// Builds the editor's screen library: renders each named ANSI art source
// into a screen image and packs them, in the order given, into one file of
// ScreenRecords (common/screen_record.h; the spare image stays zeros). Run
// by the build:
//   karnveld_screen_builder OUTPUT NAME=SOURCE.ans ...
// Any source that cannot be rendered stops the build with its reason.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/screen_record.h"
#include "editor/screens/ansi_art.h"

namespace {

bool ReadFile(const std::string& path, std::string& content) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  std::array<char, 4096> buffer;
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
    content.append(buffer.data(), got);
  bool ok = std::ferror(in) == 0;
  std::fclose(in);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTPUT NAME=SOURCE.ans ...\n";
    return 2;
  }
  std::vector<std::uint8_t> library;
  for (int i = 2; i < argc; ++i) {
    std::string argument = argv[i];
    std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals > kv::ScreenRecord::kNameCapacity) {
      std::cerr << "bad screen argument (want NAME=SOURCE, a name of 1 to 12 characters): "
                << argument << "\n";
      return 2;
    }
    std::string name = argument.substr(0, equals);
    std::string path = argument.substr(equals + 1);
    std::string source;
    if (!ReadFile(path, source)) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    auto rendered = kv::screens::RenderAnsiArt(source);
    if (!rendered) {
      std::cerr << path << ": " << kv::screens::RefusalText(rendered.error()) << "\n";
      return 1;
    }
    kv::ScreenRecord record;
    record.SetName(name);
    record.SetImage(*rendered);
    library.insert(library.end(), record.Bytes().begin(), record.Bytes().end());
  }
  std::string output = argv[1];
  std::string temporary = output + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(library.data()),
              static_cast<std::streamsize>(library.size()));
    if (!out.flush()) {
      std::cerr << temporary << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": cannot be replaced\n";
    return 1;
  }
  return 0;
}
