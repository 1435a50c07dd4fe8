/*
 * Maps the configured port to a device name, then opens that name by the kind of port.
 */
#include "core/reports/print_port.h"

namespace temprix {

namespace {

// FILE must match whole, the others by three letters: "COM2" gives "COM", while "FILE2" gives
// "FIL", which is no kind.
std::string Kind(const Configuration& c) {
  if (c.printerPort == "FILE") return "FILE";
  return c.printerPort.substr(0, 3);
}

}  // namespace

std::string PrintDeviceName(const Configuration& c, std::string_view fileBaseName) {
  std::string kind = Kind(c);
  if (kind == "COM") {
    return c.printerPort + ":" + c.baudRate + "," + c.parity + "," + c.dataBits + "," + c.stopBits +
           ",CS65535,CD65535,DS65535,ASC,LF";
  }
  if (kind == "LPT") return c.printerPort;
  // Joined without a separator, so dataPath must bring its own.
  if (kind == "FILE") return c.dataPath + std::string(fileBaseName) + ".PNT";
  return {};
}

// Takes the kind from the configuration again, so pass the one the name was made from.
std::unique_ptr<PrintOutput> OpenPrintDevice(const Configuration& c, const PrintDevices& devices,
                                             const std::string& device) {
  if (device.empty()) return nullptr;
  std::string kind = Kind(c);
  if (kind == "COM") return devices.OpenSerial(device);
  if (kind == "LPT") return devices.OpenParallel(device);
  return devices.OpenAppend(device);
}

}  // namespace temprix
