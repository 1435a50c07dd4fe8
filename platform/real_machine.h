#pragma once
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/clock.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/sound_backends.h"
#include "platform/terminal.h"

namespace temprix {

// The machine of a program run by a user: the terminal on /dev/tty, the system clock, the
// sound back end chosen by TEMPRIX_SOUND, the host's files and programs. Its destructor
// gives the terminal back in the state it was found in.
struct RealMachine {
  explicit RealMachine(TerminalOptions options = {})
      : console(clock, std::move(options)),
        sound(MakeSoundBackend(console, clock)),
        commands(files, console),
        host(console, clock, *sound, files, commands) {
    if (const char* refused = std::getenv("TEMPRIX_REFUSE")) {
      commands.Refuse(CommandInterpreter::RefusedFromEnvironment(refused));
    }
  }

  SystemClock clock;
  TerminalConsole console;
  std::unique_ptr<SoundBackend> sound;
  DosFiles files;
  CommandInterpreter commands;
  Host host;
};

}  // namespace temprix
