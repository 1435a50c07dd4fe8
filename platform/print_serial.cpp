/*
 * Turns a device description into port settings, those settings into a termios, and helps the
 * sender wait for the other end and end its lines. ParseSerialLine fills a SerialLine and throws
 * at the first field it cannot accept. SerialTermios takes that result, and both look speeds up in
 * the same table, so a speed that passed parsing has a code later. AwaitHandshake reads the waits
 * found by parsing, while LineFeedAfterReturn keeps its own state from one write to the next.
 */
#include "platform/print_serial.h"

#include <sys/ioctl.h>

#include <array>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/host_error.h"

namespace temprix {

namespace {

// A termios speed is a code rather than the rate itself, so this table also decides which rates
// are accepted. B0 is left out on purpose: SpeedCode returns it for a rate that is not here.
constexpr std::array<std::pair<int, speed_t>, 19> kSpeeds = {{
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
}};

[[noreturn]] void Refuse(std::string_view description, std::string_view why) {
  throw HostError("serial port " + std::string(description) + ": " + std::string(why));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole text must be one decimal number: "12X" fails, though value has already become 12 by
// then. A minus sign is accepted, so callers check the range themselves.
bool ToInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Empty fields are kept, since position gives the first four their meaning: "1200,,8" yields
// "1200", "" and "8". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    size_t comma = text.find(',');
    fields.push_back(Trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

// CS, CD, DS and the other options that carry a number: the name, then the digits (none
// means zero).
bool TimedOption(std::string_view option, std::string_view name, int& value) {
  // "CS500" gives 500 and "CS" gives 0. "CSX" returns false, so the caller goes on to its other
  // options and ends by refusing it.
  if (option.substr(0, name.size()) != name) return false;
  std::string_view digits = option.substr(name.size());
  value = 0;
  return digits.empty() || ToInt(digits, value);
}

speed_t SpeedCode(int baudRate) {
  for (auto [rate, code] : kSpeeds) {
    if (rate == baudRate) return code;
  }
  return B0;
}

}  // namespace

SerialLine ParseSerialLine(std::string_view description) {
  // The fields below are views into this upper-case copy, so it has to live until the parse ends.
  // Refusals quote the description as it was typed.
  std::string text = Upper(description);
  SerialLine line;
  std::string_view rest = text;
  // The length test comes first so that rest[3] exists. Just one digit is read as the port:
  // "COM10" leaves "0" where a colon must stand and is refused below.
  if (rest.size() < 4 || rest.substr(0, 3) != "COM" || rest[3] < '1' || rest[3] > '9') {
    Refuse(description, "no serial port named");
  }
  line.port = rest[3] - '0';
  rest.remove_prefix(4);
  if (rest.empty()) return line;
  if (rest.front() != ':') Refuse(description, "no serial port named");
  rest.remove_prefix(1);

  std::vector<std::string_view> fields = SplitFields(rest);
  // A field past the end reads as empty, and an empty field leaves the default alone.
  // "COM1:1200,,8" therefore changes the speed and data bits but keeps even parity and 1 stop bit.
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view{}; };
  // ToInt writes straight into the result. A bad value cannot reach the caller, because the
  // refusal throws and the line is dropped.
  if (!field(0).empty() && (!ToInt(field(0), line.baudRate) || SpeedCode(line.baudRate) == B0)) {
    Refuse(description, "speed not supported");
  }
  if (!field(1).empty()) {
    if (field(1).size() != 1 ||
        std::string_view("NEOSM").find(field(1)[0]) == std::string_view::npos) {
      Refuse(description, "unknown parity");
    }
    line.parity = field(1)[0];
  }
  if (!field(2).empty() &&
      (!ToInt(field(2), line.dataBits) || line.dataBits < 5 || line.dataBits > 8)) {
    Refuse(description, "data bits must be 5 to 8");
  }
  if (!field(3).empty() &&
      (!ToInt(field(3), line.stopBits) || line.stopBits < 1 || line.stopBits > 2)) {
    Refuse(description, "stop bits must be 1 or 2");
  }
  // From the fifth field on, order is free and a later option overrides an earlier one: "ASC,BIN"
  // ends with asciiMode false.
  for (size_t i = 4; i < fields.size(); ++i) {
    std::string_view option = fields[i];
    int ms = 0;
    if (option.empty()) continue;
    if (option == "ASC") {
      line.asciiMode = true;
    } else if (option == "BIN") {
      line.asciiMode = false;
    } else if (option == "LF") {
      line.lineFeedAfterReturn = true;
    } else if (option == "RS" || option == "PE") {
      // Request-to-send stays as the driver keeps it; received parity is not checked here,
      // since the port only sends.
    } else if (TimedOption(option, "CS", ms)) {
      line.waits.cts = Millis(ms);
    } else if (TimedOption(option, "CD", ms)) {
      line.waits.dcd = Millis(ms);
    } else if (TimedOption(option, "DS", ms)) {
      line.waits.dsr = Millis(ms);
    } else if (TimedOption(option, "OP", ms) || TimedOption(option, "RB", ms) ||
               TimedOption(option, "TB", ms)) {
      // Open timeout and buffer sizes belong to the old serial driver; the kernel's own
      // buffers serve.
    } else {
      Refuse(description, "unknown option " + std::string(option));
    }
    // One check serves all the options that carry a number, after the value is stored: "CS70000"
    // is put in waits and then refused. Options without a number leave ms at 0 and pass.
    if (ms < 0 || ms > 65535) Refuse(description, "wait out of range");
  }
  return line;
}

termios SerialTermios(termios t, const SerialLine& line, bool hardwareFlow) {
  // Received bytes must not steer the port either: with IXON left on, an incoming XOFF character
  // would stop the output.
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF | IXANY | INPCK);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // The cases below only add bits, so the old ones must go first. CSIZE is a field of several
  // bits, and a new size laid over an old one could give a third.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  // CLOCAL makes the driver ignore carrier, so a drop of that line does not hang up the port.
  t.c_cflag |= CREAD | CLOCAL;
  switch (line.dataBits) {
    case 5:
      t.c_cflag |= CS5;
      break;
    case 6:
      t.c_cflag |= CS6;
      break;
    case 7:
      t.c_cflag |= CS7;
      break;
    default:
      t.c_cflag |= CS8;
      break;
  }
  switch (line.parity) {
    case 'E':
      t.c_cflag |= PARENB;
      break;
    case 'O':
      t.c_cflag |= PARENB | PARODD;
      break;
    // CMSPAR fixes the parity bit instead of computing it: without PARODD it is always 0 (space),
    // with PARODD always 1 (mark).
    case 'S':
      t.c_cflag |= PARENB | CMSPAR;
      break;
    case 'M':
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    default:
      break;
  }
  if (line.stopBits == 2) t.c_cflag |= CSTOPB;
  if (hardwareFlow) t.c_cflag |= CRTSCTS;
  // With both at zero a read returns at once with whatever has arrived, even nothing.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  // baudRate must be a rate from kSpeeds, which ParseSerialLine ensures; B0 as an output speed
  // asks for a hang-up.
  speed_t speed = SpeedCode(line.baudRate);
  cfsetospeed(&t, speed);
  cfsetispeed(&t, speed);
  return t;
}

// Time is counted in sleep steps, not taken from a clock, and all the waits run from the start of
// the call. With cts at 1000, a line that stays down is read at 0, 10 and so on up to 1000, where
// the call fails after 100 sleeps. A wait of 25 fails at 30, the first step not below it. With
// nothing watched it returns true after one reading.
bool AwaitHandshake(const HandshakeWaits& waits, const std::function<int()>& readLines,
                    const std::function<void(Millis)>& sleep) {
  constexpr Millis kStep{10};
  const std::array<std::pair<Millis, int>, 3> watched = {{
      {waits.cts, TIOCM_CTS},
      {waits.dcd, TIOCM_CD},
      {waits.dsr, TIOCM_DSR},
  }};
  for (Millis waited{0};; waited += kStep) {
    int lines = readLines();
    bool allUp = true;
    for (auto [wait, bit] : watched) {
      if (wait.count() == 0 || (lines & bit) != 0) continue;
      // The first line to run out of time ends the call, even if another still has time left.
      if (waited >= wait) return false;
      allUp = false;
    }
    if (allUp) return true;
    sleep(kStep);
  }
}

std::string LineFeedAfterReturn::Apply(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (char c : bytes) {
    // Only the line feed right after a return is dropped: "\r\n\n" comes out unchanged, and "\r\r"
    // becomes "\r\n\r\n". Because the flag outlives the call, one object must serve one stream of
    // output.
    if (c == '\n' && afterReturn_) {
      afterReturn_ = false;
      continue;  // already sent with the carriage return
    }
    out.push_back(c);
    afterReturn_ = c == '\r';
    if (afterReturn_) out.push_back('\n');
  }
  return out;
}

}  // namespace temprix
