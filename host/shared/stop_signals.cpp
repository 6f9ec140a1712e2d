/*
 * Turns stop signals into a remembered number and a readable pipe, so that code can either ask
 * with stopSignal or wake from a poll on stopSignalFd.
 */
#include "host/shared/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "screen/program_end.h"

namespace molven {
namespace {

std::atomic<int> arrived{0};
int pipeEnds[2] = {-1, -1};

void noteSignal(int number) {
    int expected = 0;
    // Only the first signal is kept: SIGTERM after SIGINT leaves SIGINT's number.
    arrived.compare_exchange_strong(expected, number);
    // The write may change errno under the code that was interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

void watchStopSignals() {
    if (pipeEnds[0] >= 0) return;
    // The pipe exists before the handlers that write to it, and O_NONBLOCK keeps a full pipe from
    // blocking them.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(number, &action, nullptr);
}

int stopSignal() { return arrived.load(); }

int stopSignalFd() { return pipeEnds[0]; }

void endIfStopSignalled() {
    if (stopSignal()) throw ProgramEnd{EndReason::Signal};
}

std::string signalName(int number) {
    switch (number) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(number);
    }
}

}  // namespace molven
