#pragma once
#include <string>

#include "core/config/configuration.h"
#include "platform/dos_files.h"

namespace temprix {

// The bytes of TEMPRIX.CFG: the eleven items bare, one a line, each line ending in CR LF,
// which TEMPRIX's item reader and DOCPAGE's line reader read alike. An empty folder is
// written as "" (two double quotes): an empty line would be skipped by the item reader as
// a line end before an item, and every later item would move up by one.
std::string FormatConfiguration(const Configuration& config);

// Where the values the editor starts with came from.
enum class ConfigSource {
  File,        // TEMPRIX.CFG, read whole
  Missing,     // no TEMPRIX.CFG: the defaults
  Unreadable,  // short or not readable: the defaults, as TEMPRIX takes them then
};

struct LoadedConfiguration {
  Configuration config;
  ConfigSource source = ConfigSource::File;
};

// Reads TEMPRIX.CFG from the current folder as TEMPRIX reads it, so the editor starts from
// the values TEMPRIX is using.
LoadedConfiguration LoadConfiguration(const DosFiles& files);

// Writes TEMPRIX.CFG through a temporary file renamed over the old one; throws HostError,
// and then the old file is as it was.
void SaveConfiguration(const DosFiles& files, const Configuration& config);

}  // namespace temprix
