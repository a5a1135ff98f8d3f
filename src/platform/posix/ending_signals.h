#pragma once

#include <signal.h>

namespace crewdesk {

// The signals that end a window from outside (the SDL window holds one of these): the
// session's end (SIGHUP, SIGTERM) and Ctrl+C (SIGINT). They keep their default action,
// which ends the process at once and asks nothing: the recovery of unsaved edits is
// written after each key, so an end has nothing left to do, and a handler could only add
// wake-ups or a question nobody is there to answer. They are held back only while the
// program is busy between two waits for a key, so that an end never cuts a save or a
// recovery write in two and leaves its private file behind; a signal held so ends the
// process as the program next waits, a few milliseconds on. A signal already blocked or
// ignored when the program started (nohup, a shell's background job) stays so.
class EndingSignals {
  public:
    // Holds them back on this thread, and on the threads it starts from now on.
    EndingSignals();
    // The thread's signal mask as it was.
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // While one lives, the signals held back come through: around the wait for an event.
    class Waiting {
      public:
        explicit Waiting(const EndingSignals& signals);
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

      private:
        const EndingSignals& signals_;
    };

  private:
    sigset_t held_{};    // the ending signals this program blocks, not blocked before it
    sigset_t before_{};  // the mask the thread had
};

}  // namespace crewdesk
