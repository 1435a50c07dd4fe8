#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace temprix::web {

// The environment of a session's TEMPRIX, from the server's own: the variables that say
// who and where the facilitator is and how the machine is set up (PATH, HOME, the locale,
// TEMPRIX_DRIVE_*, TEMPRIX_LPT*, TEMPRIX_COM*, TZ ...) are passed on; the terminal is the
// page's (xterm with 24-bit colour, UTF-8); the cues go to descriptor 3; the browser's key
// is TEMPRIX's owner key; SETUP is refused unless allowed. What the taker's browser sends
// never becomes a variable beyond the checked key. TEMPRIX is told whether the data folder
// is the taker's own (--private), the one case where it lists the saved tests' names.
std::vector<std::string> SessionEnvironment(const std::vector<std::string>& serverEnvironment,
                                            std::string_view browserKey, bool allowSetup,
                                            bool ownFolder = false);

// The descriptor a session's TEMPRIX sends its cues on.
inline constexpr int kSoundDescriptor = 3;

// The folder a --private session runs in: ROOT/PRIVATE/KEY, with a DATA folder of its own
// and links to the program directory's files (programs, data files, TEMPRIX.CFG), made or
// completed now. The folders it makes are the facilitator's alone (0700): they hold the
// takers' answers. Throws std::filesystem::filesystem_error.
std::filesystem::path PreparePrivateFolder(const std::filesystem::path& root,
                                           std::string_view browserKey);

// Removes the key's private folder when it holds nothing but what PreparePrivateFolder
// made (its links and an empty DATA), so that short visits leave nothing behind; a test,
// a recovery file, TEMPRIX.OLD, a print file, a PDF or a file the taker replaced keeps it.
// To be called when no session of the key is live. True when the folder went.
bool RemoveUnusedPrivateFolder(const std::filesystem::path& root, std::string_view browserKey);

}  // namespace temprix::web
