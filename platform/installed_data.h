// The data files the toolkit installs beside its programs: a program in
// PREFIX/bin finds them in PREFIX/share/karnveld (the build tree has the
// same shape), located from the program's own path (/proc/self/exe).
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The host path of an installed data file, such as "editor.dat"; the bare
// name when the program's own path is unknown.
std::string InstalledDataFile(std::string_view name);

}  // namespace kv
