#include "plain/plain_run.h"

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "plain/line_channel.h"
#include "plain/plain_console.h"
#include "plain/plain_session.h"
#include "platform/bell_sound.h"
#include "platform/clock.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/host_error.h"
#include "platform/sound_backends.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "program/recovery.h"

namespace temprix {

namespace {

constexpr std::string_view kTestKeptLine =
    "The test so far is kept: starting TEMPRIX again offers it.";

Next RunPlainScreen(PlainSession& s, Next next) {
  switch (next.screen) {
    case Screen::StartUp:
    case Screen::StartUpFromColors:
      return PlainStartUp(s);
    case Screen::RecoveryOffer:
      return PlainRecoveryOffer(s);
    case Screen::MainMenu:
      return PlainMainMenu(s);
    case Screen::NewTest:
      return PlainNewTest(s);
    case Screen::AskToSaveFirst:
      return PlainAskToSaveFirst(s, next.afterNo);
    case Screen::ConfigureMenu:
    case Screen::ConfigureMenuWait:
    case Screen::RunSetup:
      return PlainConfigureMenu(s);
    case Screen::HelpScreen:
      return PlainHelp(s);
    case Screen::ExitProgram:
      return PlainExit(s);
    case Screen::BeginTest:
      return PlainBeginTest(s);
    case Screen::TestInstructions:
      return PlainInstructions(s);
    case Screen::WordGroupLoop:
      return PlainWordGroup(s, next.entry);
    case Screen::GroupHelp:
      return PlainGroupHelp(s);
    case Screen::Definitions:
      return PlainDefinitions(s);
    case Screen::QuickEntry:
      return PlainQuickEntry(s);
    case Screen::FinishTest:
      return PlainFinishTest(s);
    case Screen::RevisitNext:
      return PlainRevisitNext(s);
    case Screen::ShowResults:
      return PlainResults(s, next.entry);
    case Screen::KeyPhrases:
      return PlainKeyPhrases(s);
    case Screen::SaveTestFile:
      return PlainSave(s);
    case Screen::LoadTestFile:
      return PlainLoad(s);
    case Screen::StartPrinting:
      return PlainStartPrinting(s);
    case Screen::PrintMenu:
      return PlainPrintMenu(s);
    case Screen::PrinterError:
      return PlainPrinterError(s);
    // No default: a screen added to Screen and not given its lines here is a compile error.
    case Screen::Exit:    // the dispatching loop ends before it would run
    case Screen::kCount:  // the count of screens, none itself
      break;
  }
  return {Screen::MainMenu};
}

// The dispatching of the screens, with the same error scopes and the same write-through
// to the recovery file after each step.
void RunPlainScreens(PlainSession& s, Next next) {
  Dispatch(
      s.p, next, [&s](Next n) { return RunPlainScreen(s, n); }, [&s] { return PlainFileError(s); });
}

// auto and bell ring the bell character; off is silent; a wav: or fd: back end (a test's
// recording, the web page's player) gets the tones as the screens give them.
std::unique_ptr<SoundBackend> PlainSound(Console& console, const Clock& clock) {
  const char* choice = std::getenv("TEMPRIX_SOUND");
  std::string value = choice ? choice : "auto";
  for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (value == "auto" || value == "bell") {
    return std::make_unique<BellSound>(console);
  }
  return MakeSoundBackend(console, clock);
}

}  // namespace

int RunPlainTemprix(Host& host, PlainDialogue& io, const std::string& commandTail) {
  Program program(host, commandTail);
  PlainSession session{program, io};
  try {
    RunPlainScreens(session, {Screen::StartUp});
  } catch (const InputEnded&) {
    // As a closed window: nothing saved, the recovery file stays for the next start. A
    // script's end gives no other sign that the test is not lost.
    io.EndInput();
    if (program.testUnsaved == 1 && RecoveryFileKept(program)) {
      io.SayAfterInput(kTestKeptLine);
    }
  } catch (const HostError&) {
    io.Say("ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY");
  }
  io.Flush();
  return 0;
}

int RunPlainTemprixOnStandardStreams(const std::string& commandTail) {
  // A closed output is an end like a closed input, not a signal that kills the program.
  std::signal(SIGPIPE, SIG_IGN);
  StandardLines lines(STDIN_FILENO, STDOUT_FILENO);
  PlainDialogue io(lines);
  PlainConsole console(io);
  SystemClock clock;
  std::unique_ptr<SoundBackend> sound = PlainSound(console, clock);
  DosFiles files;
  CommandInterpreter commands(files, console);
  if (const char* refused = std::getenv("TEMPRIX_REFUSE")) {
    commands.Refuse(CommandInterpreter::RefusedFromEnvironment(refused));
  }
  Host host(console, clock, *sound, files, commands);
  return RunPlainTemprix(host, io, commandTail);
}

}  // namespace temprix
