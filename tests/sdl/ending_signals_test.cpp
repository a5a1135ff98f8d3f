// The window's ending signals held back while it works and let through while it waits.
// SIGHUP stands for the three: a handler of the test's own counts its deliveries, where
// the program keeps the default action that ends it.
#include "platform/posix/ending_signals.h"

#include <gtest/gtest.h>

#include <pthread.h>

namespace crewdesk {
namespace {

volatile sig_atomic_t delivered = 0;

void count(int) {
    delivered = delivered + 1;
}

bool pending(int signal) {
    sigset_t set;
    sigpending(&set);
    return sigismember(&set, signal) == 1;
}

class EndingSignalsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        struct sigaction counting {};
        counting.sa_handler = count;
        sigemptyset(&counting.sa_mask);
        ASSERT_EQ(sigaction(SIGHUP, &counting, &before_), 0);
        delivered = 0;
    }
    void TearDown() override { sigaction(SIGHUP, &before_, nullptr); }

    struct sigaction before_ {};
};

TEST_F(EndingSignalsTest, HeldWhileBusyDeliveredOnceWaitingAndAfterwards) {
    {
        const EndingSignals signals;
        raise(SIGHUP);
        EXPECT_EQ(delivered, 0) << "busy: held back";
        EXPECT_TRUE(pending(SIGHUP));
        {
            const EndingSignals::Waiting waiting(signals);
            EXPECT_EQ(delivered, 1) << "the held one comes as the wait begins";
            raise(SIGHUP);
            EXPECT_EQ(delivered, 2) << "and any other while it waits";
        }
        raise(SIGHUP);
        EXPECT_EQ(delivered, 2) << "busy again";
    }
    EXPECT_EQ(delivered, 3) << "the mask as it was once the window goes";
    raise(SIGHUP);
    EXPECT_EQ(delivered, 4);
}

TEST_F(EndingSignalsTest, ASignalBlockedBeforeStaysBlockedWhileWaiting) {
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    sigset_t mask;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &hangUp, &mask), 0);
    {
        const EndingSignals signals;
        const EndingSignals::Waiting waiting(signals);
        raise(SIGHUP);
        EXPECT_EQ(delivered, 0);
    }
    sigset_t now;
    pthread_sigmask(SIG_SETMASK, nullptr, &now);
    EXPECT_EQ(sigismember(&now, SIGHUP), 1) << "still blocked, as the program found it";
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    EXPECT_EQ(delivered, 1) << "delivered when the test itself unblocks it";
}

}  // namespace
}  // namespace crewdesk
