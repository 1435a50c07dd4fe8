// The serial port's device description, its terminal settings, the handshake waits and the
// line feed after each carriage return.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <vector>

#include "platform/host_error.h"
#include "platform/print_serial.h"

namespace temprix {
namespace {

TEST(SerialDescription, FieldsAndOptions) {
  SerialLine line = ParseSerialLine("COM1:1200,N,8,1,CS65535,CD65535,DS65535,ASC,LF");
  EXPECT_EQ(line.port, 1);
  EXPECT_EQ(line.baudRate, 1200);
  EXPECT_EQ(line.parity, 'N');
  EXPECT_EQ(line.dataBits, 8);
  EXPECT_EQ(line.stopBits, 1);
  EXPECT_EQ(line.waits, (HandshakeWaits{Millis(65535), Millis(65535), Millis(65535)}));
  EXPECT_TRUE(line.asciiMode);
  EXPECT_TRUE(line.lineFeedAfterReturn);

  // Fields left out keep the port's power-on settings; a bare CS waits for nothing.
  SerialLine sparse = ParseSerialLine("com2:9600,,7,,cs,ds500");
  EXPECT_EQ(sparse.port, 2);
  EXPECT_EQ(sparse.baudRate, 9600);
  EXPECT_EQ(sparse.parity, 'E');
  EXPECT_EQ(sparse.dataBits, 7);
  EXPECT_EQ(sparse.waits, (HandshakeWaits{Millis(0), Millis(0), Millis(500)}));
  EXPECT_FALSE(sparse.lineFeedAfterReturn);
}

TEST(SerialDescription, RefusesWhatThePortCannotTake) {
  for (const char* bad : {"COM1:1201,N,8,1", "COM1:1200,X,8,1", "COM1:1200,N,9,1",
                          "COM1:1200,N,8,3", "COM1:1200,N,8,1,CS70000", "COM1:1200,N,8,1,XON",
                          "COM0:1200", "COMX:1200", "LPT1:1200", "COM12:1200"}) {
    EXPECT_THROW(ParseSerialLine(bad), HostError) << bad;
  }
}

TEST(SerialTermiosSettings, ParityDataAndStopBitsSpeedAndRawOutput) {
  struct Case {
    const char* description;
    tcflag_t size;
    tcflag_t parity;  // of PARENB, PARODD, CMSPAR
    bool twoStops;
    speed_t speed;
  } cases[] = {
      {"COM1:1200,N,8,1", CS8, 0, false, B1200},
      {"COM1:9600,E,7,2", CS7, PARENB, true, B9600},
      {"COM1:300,O,7,1", CS7, PARENB | PARODD, false, B300},
      {"COM1:2400,S,7,1", CS7, PARENB | CMSPAR, false, B2400},
      {"COM1:4800,M,5,1", CS5, PARENB | CMSPAR | PARODD, false, B4800},
  };
  termios base{};
  base.c_oflag = OPOST | ONLCR;
  base.c_cflag = CS8 | PARENB | CSTOPB | CRTSCTS | HUPCL;
  base.c_lflag = ICANON | ECHO;
  for (const Case& c : cases) {
    termios t = SerialTermios(base, ParseSerialLine(c.description), false);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size) << c.description;
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.description;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.description;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.description;
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << c.description;
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u) << "no newline translation";
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  }
  termios flow = SerialTermios(base, ParseSerialLine("COM1:1200,N,8,1"), true);
  EXPECT_NE(flow.c_cflag & CRTSCTS, 0u);
}

// The modem lines come up (or not) on a fake clock advanced by the waits' own sleeps.
struct FakeLines {
  Millis now{0};
  std::vector<std::pair<Millis, int>> changes;  // from this time on, these lines are up
  int Read() const {
    int lines = 0;
    for (auto [at, bits] : changes) {
      if (now >= at) lines = bits;
    }
    return lines;
  }
};

TEST(Handshake, WaitsForEachWatchedLineUpToItsTime) {
  HandshakeWaits waits{Millis(1000), Millis(0), Millis(500)};
  auto run = [&](FakeLines lines) {
    bool ok = AwaitHandshake(
        waits, [&] { return lines.Read(); }, [&](Millis d) { lines.now += d; });
    return std::pair{ok, lines.now};
  };
  // Already up: no wait at all. DCD is not watched.
  EXPECT_EQ(run({Millis(0), {{Millis(0), TIOCM_CTS | TIOCM_DSR}}}), std::pair(true, Millis(0)));
  // Up after 300 ms.
  EXPECT_EQ(run({Millis(0), {{Millis(300), TIOCM_CTS | TIOCM_DSR}}}).first, true);
  // DSR never comes: refused after its 500 ms, though CTS may wait longer.
  auto [ok, waited] = run({Millis(0), {{Millis(0), TIOCM_CTS}}});
  EXPECT_FALSE(ok);
  EXPECT_GE(waited, Millis(500));
  EXPECT_LT(waited, Millis(600));
  // Nothing watched: nothing to wait for.
  HandshakeWaits none{Millis(0), Millis(0), Millis(0)};
  EXPECT_TRUE(AwaitHandshake(
      none, [] { return 0; }, [](Millis) { FAIL(); }));
}

TEST(LineFeeds, OneAfterEachReturnNeverTwo) {
  LineFeedAfterReturn lf;
  EXPECT_EQ(lf.Apply("A\rB\r\nC\n"), "A\r\nB\r\nC\n");
  // The pair split over two writes stays one pair.
  EXPECT_EQ(lf.Apply("D\r"), "D\r\n");
  EXPECT_EQ(lf.Apply("\nE\f\r\n"), "E\f\r\n");
  EXPECT_EQ(lf.Apply("\n"), "\n") << "a line feed of its own is kept";
}

}  // namespace
}  // namespace temprix
