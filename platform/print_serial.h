#pragma once
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace temprix {

// How long each handshake line may stay down before the port counts as not ready. Zero
// leaves the line unwatched.
struct HandshakeWaits {
  Millis cts{1000};
  Millis dcd{0};
  Millis dsr{1000};
  bool operator==(const HandshakeWaits&) const = default;
};

// A serial port as a device description names it, for example
// "COM1:1200,N,8,1,CS65535,CD65535,DS65535,ASC,LF". Fields left out keep the port's
// power-on settings: 300 baud, even parity, 7 data bits, 1 stop bit.
struct SerialLine {
  int port = 1;
  int baudRate = 300;
  char parity = 'E';  // N, E, O, S (space) or M (mark)
  int dataBits = 7;
  int stopBits = 1;
  HandshakeWaits waits;
  bool asciiMode = false;
  bool lineFeedAfterReturn = false;
  bool operator==(const SerialLine&) const = default;
};

// Parses a description; throws HostError for one the port cannot take (an unknown speed,
// parity or option, a port number outside 1 to 9).
SerialLine ParseSerialLine(std::string_view description);

// The terminal settings for the line, built on the device's current ones: bytes go out as
// they are (no output processing), at the line's speed, parity, data and stop bits, with the
// receiver on and the modem-control lines left to us. hardwareFlow lets the driver hold
// output while CTS is down.
termios SerialTermios(termios base, const SerialLine& line, bool hardwareFlow);

// Waits until every watched line is up. readLines gives the modem-line bits (TIOCM_CTS,
// TIOCM_CD, TIOCM_DSR); sleep lets the given time pass. False when a line stays down past
// its wait.
bool AwaitHandshake(const HandshakeWaits& waits, const std::function<int()>& readLines,
                    const std::function<void(Millis)>& sleep);

// Sends a line feed after every carriage return, and keeps a line feed that already follows
// one from being doubled, also when the two come in separate writes.
class LineFeedAfterReturn {
 public:
  std::string Apply(std::string_view bytes);

 private:
  bool afterReturn_ = false;
};

}  // namespace temprix
