// The console texts of karntool that sysops and their scheduler logs know.
#pragma once

#include <string_view>

namespace kv {

// Holds fixed console wording as compile-time views of string literals, so they stay valid for the
// whole program and can be printed without copying.
constexpr std::string_view kUsageLine = "Usage: /IBBSIMPORT  /IBBSEXPORT  /IBBSSCORES";
constexpr std::string_view kUsageBanner = "Karntool .06 beta - Karnveld inter-BBS league tool";
constexpr std::string_view kClosingBanner = "Karntool 1.56 beta - Karnveld inter-BBS league tool";
// The trailing space here and in the three progress texts below keeps whatever is printed next on
// the line from running into the label.
constexpr std::string_view kInvalidParameterText = "Invalid Parameter ";
constexpr std::string_view kUpdateScoresText = "Update League Score Files ";
constexpr std::string_view kWritingPacketText = "Writing Outbound Packet ";
constexpr std::string_view kImportingPacketText = "Importing Packet ";
constexpr std::string_view kDoneText = "Done";
constexpr std::string_view kFailedText = "Failed";
constexpr std::string_view kFatalPacketText = "Fatal Error Creating Packet!";

}  // namespace kv
