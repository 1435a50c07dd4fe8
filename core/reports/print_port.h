#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/config/configuration.h"
#include "platform/print_devices.h"

namespace temprix {

// The device the configured printerPort prints to: the serial description of a COM port
// with the configured line settings, an LPT port itself, dataPath + fileBaseName + ".PNT"
// for FILE; empty when the port names none of the three kinds.
std::string PrintDeviceName(const Configuration& config, std::string_view fileBaseName);

// Opens that device (a file appended to), or nothing for an empty name. Throws HostError.
std::unique_ptr<PrintOutput> OpenPrintDevice(const Configuration& config,
                                             const PrintDevices& devices,
                                             const std::string& device);

}  // namespace temprix
