#pragma once
#include <memory>
#include <string>

#include "platform/print_devices.h"

namespace temprix {

// The print output and what printing keeps while the print menu is up.
struct PrintState {
  // The device or file name the output was opened for, as the configuration builds it.
  std::string printDevice;
  // Open from the start of printing until the print menu is left or the next opening
  // replaces it; empty when the configured port names no device.
  std::unique_ptr<PrintOutput> output;
  // EXIT was typed at the print-file name prompt.
  bool printNameExit = false;
  // The steps of the "Percent Complete" box: 40 for the score sheet, 6 for the chart.
  int progressTotal = 40;
};

}  // namespace temprix
