#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/alsa_sound.h"
#include "platform/bell_sound.h"
#include "platform/channel_sound.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sound_backends.h"
#include "platform/speaker.h"
#include "platform/wav_sound.h"

namespace temprix {
namespace {

constexpr std::array<Tone, 3> kAttentionCue{{{100, 0.8}, {50, 0.8}, {100, 0.8}}};
constexpr std::array<Tone, 3> kErrorCue{{{2000, 0.2}, {2200, 0.1}, {2000, 0.2}}};
constexpr std::array<Tone, 3> kClickCue{{{1500, 0.1}, {1700, 0.1}, {1900, 0.1}}};

// A console that only counts the bells it is asked to ring.
class BellCountingConsole final : public Console {
 public:
  DisplayCaps Caps() const override { return {}; }
  void Present(const TextScreen&, const MouseDriver&) override {}
  std::vector<InputEvent> Wait(Millis) override { return {}; }
  void Release() override {}
  void Reclaim() override {}
  void Bell() override { ++bells; }
  int bells = 0;
};

// ---- The speaker queue's timing ----

TEST(SpeakerTiming, CueHoldsCallerUntilItsLastToneStarts) {
  struct Case {
    const char* name;
    std::span<const Tone> cue;
    Millis wait;  // tones 1 and 2, each rounded to whole milliseconds
  };
  const Case cases[] = {
      {"attention", kAttentionCue, Millis(44 + 44)},
      {"error", kErrorCue, Millis(11 + 5)},
      {"click", kClickCue, Millis(5 + 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    RecordingSound sound(clock);
    Speaker speaker(sound, clock);
    EXPECT_EQ(speaker.Play(c.cue), c.wait);
    ASSERT_EQ(sound.played.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sound.played[i].tone, c.cue[i]);
  }
}

TEST(SpeakerTiming, SecondCueQueuesBehindTheFirstAndAQuietGapResetsTheQueue) {
  FakeClock clock;
  RecordingSound sound(clock);
  Speaker speaker(sound, clock);

  ASSERT_EQ(speaker.Play(kAttentionCue), Millis(88));
  clock.Advance(Millis(88));  // the caller waited; tone 3 of the first cue sounds until 132
  // The second cue starts at 132 and its tone 3 at 132 + 88.
  EXPECT_EQ(speaker.Play(kAttentionCue), Millis(132));
  EXPECT_EQ(sound.played.size(), 6u);

  clock.Advance(Millis(10'000));  // long after everything has sounded
  EXPECT_EQ(speaker.Play(kAttentionCue), Millis(88));
  EXPECT_EQ(speaker.Play({}), Millis(0));
}

// ---- The WAV file ----

struct WavContents {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t LittleEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Reads a file as any WAV player would, checking each field that makes it a valid
// 16-bit mono PCM file whose sizes agree with its length.
::testing::AssertionResult ReadWav(const std::filesystem::path& path, WavContents& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
  if (b.size() < 44) return ::testing::AssertionFailure() << "only " << b.size() << " bytes";
  if (tag(0) != "RIFF" || tag(8) != "WAVE" || tag(12) != "fmt " || tag(36) != "data") {
    return ::testing::AssertionFailure() << "chunk tags wrong";
  }
  if (LittleEndian(b, 4, 4) != b.size() - 8) {
    return ::testing::AssertionFailure()
           << "RIFF size " << LittleEndian(b, 4, 4) << " for a file of " << b.size() << " bytes";
  }
  if (LittleEndian(b, 40, 4) != b.size() - 44) {
    return ::testing::AssertionFailure()
           << "data size " << LittleEndian(b, 40, 4) << " for a file of " << b.size() << " bytes";
  }
  std::uint32_t rate = LittleEndian(b, 24, 4);
  if (LittleEndian(b, 16, 4) != 16 || LittleEndian(b, 20, 2) != 1 || LittleEndian(b, 22, 2) != 1 ||
      LittleEndian(b, 34, 2) != 16 || LittleEndian(b, 32, 2) != 2 ||
      LittleEndian(b, 28, 4) != rate * 2 || rate < 8000) {
    return ::testing::AssertionFailure() << "format is not 16-bit mono PCM";
  }
  out.sampleRate = static_cast<int>(rate);
  out.samples.clear();
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    out.samples.push_back(static_cast<std::int16_t>(LittleEndian(b, at, 2)));
  }
  return ::testing::AssertionSuccess();
}

std::size_t SamplesOf(const Tone& t, int rate) {
  return static_cast<std::size_t>((TicksToMillis(t.ticks).count() * rate + 500) / 1000);
}

// Each tone takes its duration in samples, in order, and sounds at its frequency: a square
// wave of f hertz changes sign 2f times a second. A rest is silence.
void ExpectTonesInOrder(const WavContents& wav, const std::vector<Tone>& tones) {
  std::size_t total = 0;
  for (const Tone& t : tones) total += SamplesOf(t, wav.sampleRate);
  ASSERT_EQ(wav.samples.size(), total);

  std::size_t start = 0;
  for (const Tone& t : tones) {
    SCOPED_TRACE(::testing::Message() << t.hz << " Hz, " << t.ticks << " ticks");
    std::size_t end = start + SamplesOf(t, wav.sampleRate);
    int signChanges = 0;
    int peak = 0;
    for (std::size_t i = start; i < end; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
      if (i > start && (wav.samples[i] < 0) != (wav.samples[i - 1] < 0)) ++signChanges;
    }
    if (t.hz <= 0) {
      EXPECT_EQ(peak, 0);
    } else {
      double expected = 2.0 * t.hz * static_cast<double>(end - start) / wav.sampleRate;
      EXPECT_NEAR(signChanges, expected, 1.5);
      // Audible, but well short of full scale.
      EXPECT_GT(peak, 2000);
      EXPECT_LE(peak, 16384);
    }
    start = end;
  }
}

class WavSoundTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("temprix_sound_" + std::to_string(::getpid()) + ".wav");
};

TEST_F(WavSoundTest, EveryCueIsAppendedAndTheFileIsValidAfterEach) {
  std::unique_ptr<WavSound> sound = WavSound::Create(path);
  ASSERT_TRUE(sound);
  WavContents wav;
  ASSERT_TRUE(ReadWav(path, wav));
  EXPECT_TRUE(wav.samples.empty());

  std::vector<Tone> expected(kErrorCue.begin(), kErrorCue.end());
  sound->Play(kErrorCue);
  // Still open, as when the program is killed now: the header already counts the cue.
  ASSERT_TRUE(ReadWav(path, wav));
  ExpectTonesInOrder(wav, expected);

  const std::vector<Tone> longer{{440, 9.1}, {0, 1.0}, {50, 3.64}, {1000, 4.55}};
  sound->Play(longer);
  expected.insert(expected.end(), longer.begin(), longer.end());
  sound->Play(kAttentionCue);
  expected.insert(expected.end(), kAttentionCue.begin(), kAttentionCue.end());
  sound.reset();

  ASSERT_TRUE(ReadWav(path, wav));
  ExpectTonesInOrder(wav, expected);
}

TEST_F(WavSoundTest, ANewRunReplacesTheOldRecording) {
  WavSound::Create(path)->Play(kAttentionCue);
  WavSound::Create(path)->Play(kClickCue);
  WavContents wav;
  ASSERT_TRUE(ReadWav(path, wav));
  ExpectTonesInOrder(wav, {kClickCue.begin(), kClickCue.end()});
}

// ---- The terminal bell ----

TEST(BellSound, RingsOncePerCueNotPerTone) {
  BellCountingConsole console;
  FakeClock clock;
  BellSound bell(console);
  Speaker speaker(bell, clock);
  speaker.Play(kAttentionCue);
  EXPECT_EQ(console.bells, 1);
  speaker.Play(kClickCue);
  speaker.Play({});
  EXPECT_EQ(console.bells, 2);
}

// ---- Choosing the back end ----

class FakeDevice final : public SoundBackend {
 public:
  void Play(std::span<const Tone>) override {}
};

enum class Kind { Silent, Bell, Device, Wav, Channel };

Kind KindOf(const SoundBackend* s) {
  if (dynamic_cast<const SilentSound*>(s)) return Kind::Silent;
  if (dynamic_cast<const BellSound*>(s)) return Kind::Bell;
  if (dynamic_cast<const FakeDevice*>(s)) return Kind::Device;
  if (dynamic_cast<const WavSound*>(s)) return Kind::Wav;
  if (dynamic_cast<const ChannelSound*>(s)) return Kind::Channel;
  ADD_FAILURE() << "unexpected back end";
  return Kind::Silent;
}

TEST_F(WavSoundTest, TemprixSoundChoosesTheBackEnd) {
  const std::string wav = "wav:" + path.string();
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
  UniqueFd ours(pair[0]), theirs(pair[1]);
  const std::string channel = "fd:" + std::to_string(theirs.Get());
  const std::string closedChannel = "fd:" + std::to_string(theirs.Get() + 100);
  struct Case {
    std::optional<std::string> sound;  // TEMPRIX_SOUND
    const char* ssh;                   // an ssh variable that is set, or none
    bool deviceOpens;
    Kind expected;
    bool deviceTried;
  };
  const Case cases[] = {
      // auto: the device for a local user; the bell without a device or over ssh, where the
      // device is not even opened.
      {std::nullopt, nullptr, true, Kind::Device, true},
      {std::nullopt, nullptr, false, Kind::Bell, true},
      {std::nullopt, "SSH_CONNECTION", true, Kind::Bell, false},
      {std::nullopt, "SSH_CLIENT", true, Kind::Bell, false},
      {std::nullopt, "SSH_TTY", true, Kind::Bell, false},
      {"auto", nullptr, true, Kind::Device, true},
      {"auto", "SSH_TTY", true, Kind::Bell, false},
      {"speaker", nullptr, true, Kind::Device, true},  // not understood: auto
      {"", "SSH_CONNECTION", true, Kind::Bell, false},
      // Asked for by name.
      {"off", nullptr, true, Kind::Silent, false},
      {"OFF", "SSH_TTY", true, Kind::Silent, false},
      {"bell", nullptr, true, Kind::Bell, false},
      {"Bell", nullptr, true, Kind::Bell, false},
      {"alsa", "SSH_CONNECTION", true, Kind::Device, true},
      {"alsa", nullptr, false, Kind::Bell, true},  // no device: the bell stands in
      {wav, nullptr, true, Kind::Wav, false},
      {wav, "SSH_TTY", true, Kind::Wav, false},
      {"wav:", nullptr, true, Kind::Bell, false},
      {"wav:/nonexistent-folder/cues.wav", nullptr, true, Kind::Bell, false},
      // The web server's channel; one that is not open, or not a descriptor of ours (the
      // standard streams), gives the bell.
      {channel, "SSH_TTY", true, Kind::Channel, false},
      {closedChannel, nullptr, true, Kind::Bell, false},
      {"fd:1", nullptr, true, Kind::Bell, false},
      {"fd:x", nullptr, true, Kind::Bell, false},
      {"fd:", nullptr, true, Kind::Bell, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TEMPRIX_SOUND=" << c.sound.value_or("(unset)") << " ssh="
                                      << (c.ssh ? c.ssh : "-") << " device=" << c.deviceOpens);
    std::map<std::string, std::string> env;
    if (c.sound) env["TEMPRIX_SOUND"] = *c.sound;
    if (c.ssh) env[c.ssh] = "10.0.0.2 50000 10.0.0.1 22";
    EnvLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    int opened = 0;
    SoundDeviceOpener open = [&]() -> std::unique_ptr<SoundBackend> {
      ++opened;
      if (!c.deviceOpens) return nullptr;
      return std::make_unique<FakeDevice>();
    };
    BellCountingConsole console;
    FakeClock clock;
    std::unique_ptr<SoundBackend> backend = MakeSoundBackend(console, clock, lookup, open);
    ASSERT_TRUE(backend);
    EXPECT_EQ(KindOf(backend.get()), c.expected);
    EXPECT_EQ(opened > 0, c.deviceTried);
  }
}

// ---- The web server's channel ----

// Each cue arrives as one message of frequencies and milliseconds, rests included, and a
// channel whose listener has gone or stopped reading neither blocks nor kills the program.
TEST(ChannelSound, SendsEachCueAsOneMessageAndNeverWaits) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
  UniqueFd listener(pair[0]), channel(pair[1]);
  std::unique_ptr<ChannelSound> sound = ChannelSound::Open(std::to_string(channel.Get()));
  ASSERT_TRUE(sound);
  const std::array<Tone, 2> withRest{{{440, 18.2}, {0, 9.1}}};
  sound->Play(kClickCue);
  sound->Play(withRest);
  sound->Play(std::span<const Tone>());  // no cue, no message
  char buffer[256];
  const char* expected[] = {"1500:5 1700:5 1900:5\n", "440:1000 0:500\n"};
  for (const char* want : expected) {
    ssize_t got = ::recv(listener.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), want);
  }
  EXPECT_LT(::recv(listener.Get(), buffer, sizeof buffer, MSG_DONTWAIT), 0);

  // A listener that never reads: the channel fills and cues are dropped, not waited for.
  for (int i = 0; i < 10000; ++i) sound->Play(kAttentionCue);
  listener.Close();
  sound->Play(kErrorCue);  // gone: no SIGPIPE
}

// ---- The sound device ----

// The machine running the tests usually has no sound card; asking for the device must then
// give the bell, and where a device exists, playing and closing it must neither fail nor hang.
// The tones are rests, so a developer's machine stays quiet.
TEST(AlsaSound, RequestedDeviceWorksOrGivesWayToTheBell) {
  BellCountingConsole console;
  FakeClock clock;
  std::unique_ptr<SoundBackend> backend =
      MakeSoundBackend(console, clock, [](const std::string& name) -> std::optional<std::string> {
        if (name == "TEMPRIX_SOUND") return "alsa";
        return std::nullopt;
      });
  ASSERT_TRUE(backend);
  const std::array<Tone, 3> rests{{{0, 0.1}, {0, 0.1}, {0, 0.1}}};
  backend->Play(rests);
  if (dynamic_cast<BellSound*>(backend.get())) {
    EXPECT_EQ(console.bells, 1);
  }
}

// ALSA's "null" device takes samples and plays them nowhere, which exercises the worker
// thread's queue, writes and shutdown on any machine with the ALSA library.
TEST(AlsaSound, WorkerPlaysQueuedCuesAndShutsDownCleanly) {
  std::unique_ptr<SoundBackend> device = OpenAlsaSound("null");
  if (!device) GTEST_SKIP() << "no ALSA null device in this build";
  device->Play(kClickCue);
  device->Play(kErrorCue);
  device->Play(kAttentionCue);
  device.reset();  // joins the worker once the queued tones are written

  // Destroyed at once, with the queue still full.
  device = OpenAlsaSound("null");
  ASSERT_TRUE(device);
  device->Play(kAttentionCue);
}

TEST(AlsaSound, UnknownDeviceDoesNotOpen) {
  EXPECT_FALSE(OpenAlsaSound("temprix-no-such-device"));
}

}  // namespace
}  // namespace temprix
