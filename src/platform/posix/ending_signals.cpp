#include "platform/posix/ending_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace crewdesk {

EndingSignals::EndingSignals() {
    sigemptyset(&held_);
    pthread_sigmask(SIG_SETMASK, nullptr, &before_);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        if (sigismember(&before_, signal) == 0) {
            sigaddset(&held_, signal);
        }
    }
    pthread_sigmask(SIG_BLOCK, &held_, nullptr);
}

EndingSignals::~EndingSignals() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

EndingSignals::Waiting::Waiting(const EndingSignals& signals) : signals_(signals) {
    // One that came while the program was busy ends it here, before it sleeps.
    pthread_sigmask(SIG_UNBLOCK, &signals_.held_, nullptr);
}

EndingSignals::Waiting::~Waiting() {
    pthread_sigmask(SIG_BLOCK, &signals_.held_, nullptr);
}

}  // namespace crewdesk
