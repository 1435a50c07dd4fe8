#include "platform/alsa_sound.h"

#if TEMPRIX_HAVE_ALSA

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/square_wave.h"
#include "platform/worker_thread.h"

namespace temprix {

namespace {

// Short enough that a cue sounds with the screen it belongs to.
constexpr unsigned kLatencyMicros = 50'000;
// How long the device may take no samples before it counts as stalled and is given up.
constexpr auto kStallLimit = std::chrono::milliseconds(500);

// libasound reports its failures on stderr, which is the terminal the program draws on; a
// machine without a sound card must not scribble over the screen.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// libasound, loaded when a device is opened rather than at every start: a program run with
// the sound off, with the bell or over ssh never maps it. It stays mapped once loaded (the
// device's plugins may leave handlers behind), so a second device costs no second load.
class AlsaLibrary {
 public:
  AlsaLibrary() : handle_(::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    loaded_ = handle_ && Bind(errorSetHandler, "snd_lib_error_set_handler") &&
              Bind(open, "snd_pcm_open") && Bind(close, "snd_pcm_close") &&
              Bind(setParams, "snd_pcm_set_params") && Bind(writei, "snd_pcm_writei") &&
              Bind(wait, "snd_pcm_wait") && Bind(recover, "snd_pcm_recover") &&
              Bind(state, "snd_pcm_state") && Bind(start, "snd_pcm_start") &&
              Bind(delay, "snd_pcm_delay") && Bind(drop, "snd_pcm_drop") &&
              Bind(prepare, "snd_pcm_prepare");
  }
  ~AlsaLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  AlsaLibrary(const AlsaLibrary&) = delete;
  AlsaLibrary& operator=(const AlsaLibrary&) = delete;

  bool Loaded() const { return loaded_; }

  decltype(&::snd_lib_error_set_handler) errorSetHandler = nullptr;
  decltype(&::snd_pcm_open) open = nullptr;
  decltype(&::snd_pcm_close) close = nullptr;
  decltype(&::snd_pcm_set_params) setParams = nullptr;
  decltype(&::snd_pcm_writei) writei = nullptr;
  decltype(&::snd_pcm_wait) wait = nullptr;
  decltype(&::snd_pcm_recover) recover = nullptr;
  decltype(&::snd_pcm_state) state = nullptr;
  decltype(&::snd_pcm_start) start = nullptr;
  decltype(&::snd_pcm_delay) delay = nullptr;
  decltype(&::snd_pcm_drop) drop = nullptr;
  decltype(&::snd_pcm_prepare) prepare = nullptr;

 private:
  template <typename F>
  bool Bind(F*& function, const char* name) {
    function = reinterpret_cast<F*>(::dlsym(handle_, name));
    return function != nullptr;
  }

  void* handle_;
  bool loaded_ = false;
};

struct PcmCloser {
  const AlsaLibrary* alsa = nullptr;
  void operator()(snd_pcm_t* pcm) const { alsa->close(pcm); }
};
using PcmHandle = std::unique_ptr<snd_pcm_t, PcmCloser>;

class AlsaSound final : public SoundBackend {
 public:
  AlsaSound(std::unique_ptr<AlsaLibrary> alsa, PcmHandle pcm)
      : alsa_(std::move(alsa)),
        pcm_(std::move(pcm)),
        worker_(StartWorkerThread([this] { Run(); })) {}
  ~AlsaSound() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  void Play(std::span<const Tone> tones) override {
    {
      std::lock_guard lock(mutex_);
      if (broken_) return;
      queue_.insert(queue_.end(), tones.begin(), tones.end());
    }
    wake_.notify_one();
  }

 private:
  // Takes whatever is queued, plays it, and while the last samples sound waits for more, so
  // tones handed over in time follow one another without a gap. When everything has sounded
  // the stream is reset, ready to start afresh with the next cue. On destruction what is
  // queued still plays (cues are short), then the thread ends.
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      std::vector<Tone> batch(queue_.begin(), queue_.end());
      queue_.clear();
      lock.unlock();

      std::vector<std::int16_t> samples;
      AppendSquareWave(batch, samples);
      if (Write(samples)) {
        WaitWhileSounding(lock);
      } else {
        // The device went away or stalled: from now on the cues are silent.
        lock.lock();
        broken_ = true;
        queue_.clear();
      }
    }
  }

  bool Write(const std::vector<std::int16_t>& samples) {
    snd_pcm_t* pcm = pcm_.get();
    std::size_t done = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    while (done < samples.size()) {
      snd_pcm_sframes_t n = alsa_->writei(pcm, samples.data() + done, samples.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        lastProgress = std::chrono::steady_clock::now();
        continue;
      }
      if (n == -EAGAIN || n == 0) {
        // The buffer is full: the samples still wait for room to be played.
        if (std::chrono::steady_clock::now() - lastProgress > kStallLimit) return false;
        StartIfPrepared();
        alsa_->wait(pcm, 20);
        continue;
      }
      // An underrun (the worker was late) or a suspended device: set it going again.
      if (alsa_->recover(pcm, static_cast<int>(n), 1) < 0) return false;
    }
    // A short cue may not fill the buffer far enough for the stream to start by itself.
    StartIfPrepared();
    return true;
  }

  void StartIfPrepared() {
    if (alsa_->state(pcm_.get()) == SND_PCM_STATE_PREPARED) alsa_->start(pcm_.get());
  }

  // Returns with the lock held, when new tones are queued (the stream runs on) or when the
  // last written sample has sounded (the stream is reset). A device that stops playing is
  // given up on after the time the samples needed and a little more.
  void WaitWhileSounding(std::unique_lock<std::mutex>& lock) {
    snd_pcm_t* pcm = pcm_.get();
    std::optional<std::chrono::steady_clock::time_point> deadline;
    for (;;) {
      snd_pcm_sframes_t delay = 0;
      bool sounding =
          alsa_->state(pcm) == SND_PCM_STATE_RUNNING && alsa_->delay(pcm, &delay) == 0 && delay > 0;
      auto untilPlayed = std::chrono::milliseconds(delay * 1000 / kSoundSampleRate + 1);
      auto now = std::chrono::steady_clock::now();
      if (!deadline) deadline = now + untilPlayed + kStallLimit;
      if (!sounding || now > *deadline) {
        alsa_->drop(pcm);
        alsa_->prepare(pcm);
        lock.lock();
        return;
      }
      lock.lock();
      if (wake_.wait_for(lock, untilPlayed, [this] { return !queue_.empty(); })) return;
      lock.unlock();
    }
  }

  std::unique_ptr<AlsaLibrary> alsa_;  // first: the device is closed before it goes
  PcmHandle pcm_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Tone> queue_;
  bool stopping_ = false;
  bool broken_ = false;
  std::thread worker_;  // last: it starts once everything it uses exists
};

}  // namespace

std::unique_ptr<SoundBackend> OpenAlsaSound(const std::string& device) {
  auto alsa = std::make_unique<AlsaLibrary>();
  // A machine without libasound has no sound device, as one without a sound card.
  if (!alsa->Loaded()) return nullptr;
  alsa->errorSetHandler(QuietAlsaErrors);
  snd_pcm_t* raw = nullptr;
  // Opened without blocking, so a device held by another program is reported, not waited for.
  if (alsa->open(&raw, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  PcmHandle pcm(raw, PcmCloser{alsa.get()});
  if (alsa->setParams(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                      kSoundSampleRate, 1, kLatencyMicros) < 0) {
    return nullptr;
  }
  return std::make_unique<AlsaSound>(std::move(alsa), std::move(pcm));
}

}  // namespace temprix

#else

namespace temprix {

std::unique_ptr<SoundBackend> OpenAlsaSound(const std::string&) {
  return nullptr;
}

}  // namespace temprix

#endif
