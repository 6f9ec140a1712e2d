#pragma once
// The speaker: an SDL audio device whose callback plays queued tones back
// to back as square waves and silence when the queue is empty. Tone lengths
// are in steps of the player's clock, 2048 / 1193180 s each.
//
// The device takes small buffers (128 samples, under 3 ms), so that a tone
// queued while nothing plays starts within one buffer. The program waits
// for the tones before it queues the next one; that wait ends as soon as
// the rest of the queue is within the device's next buffer and 10 ms more,
// so that the next tone is in the queue before the buffer that ends it is
// filled and follows on the very next sample.
//
// The device's thread wakes for every buffer, silent or not; so once the
// queue has been empty for a second the device is closed (by a thread of
// the player's own that otherwise sleeps, blocked), and the next tone opens
// it again.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "screen/tone.h"

namespace molven {

struct QueuedTone {
    int frequency = 0;
    std::int64_t samples = 0;
};

// Shared between the program and the audio callback; touched only with the
// device locked.
struct ToneQueue {
    std::deque<QueuedTone> waiting;
    QueuedTone sounding;           // samples: what is left of it
    double phase = 0;              // position in the current wave, 0..1
    std::int64_t samplesLeft = 0;  // of the sounding tone and all waiting ones
    int silentBuffers = 1 << 20;   // buffers filled with silence alone since the last tone
};

// The closing of an idle device, asked for by the audio callback.
struct IdleCloser {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable asked;
    bool idle = false;      // the queue has been empty for the idle time
    bool stopping = false;  // the player is being closed
};

struct TonePlayer {
    SDL_AudioDeviceID device = 0;  // 0 while closed (none, or idle)
    int sampleRate = 0;
    int bufferSamples = 0;
    int idleCloseMs = 1000;       // an empty queue closes the device after this long
    bool tried = false;           // whether the machine has a device is found out once, at the first use
    bool available = false;       // it has one: a closed device is opened again for the next tone
    std::mutex control;           // opening, closing and every call of the program's
    bool wakeWanted = false;      // the program waits: tell it when the queue nears its end
    std::uint32_t wakeEvent = 0;  // the SDL event type that tells it
    int wakeFd = -1;              // and a byte written here, for a wait of the program's own
    ToneQueue queue;
    IdleCloser closer;
};

// Opens the sound device if that has not been tried yet, or again after it
// was closed while idle; false when the machine has none (tones are then
// silent and take no time). `wakeEvent`: the SDL event type pushed when a
// waiting program may go on.
bool ensureSound(TonePlayer&, std::uint32_t wakeEvent);
void closeSound(TonePlayer&);

void playTone(TonePlayer&, int frequency, int steps);
void silenceTones(TonePlayer&);
// Whether the program must still wait before it queues the next tone (see
// above); while it is true, the player pushes its wake event once the wait
// may end.
bool tonesPending(TonePlayer&);
// Whether anything queued is still to be heard: in the queue, or in the
// buffers the device took last.
bool tonesPlaying(TonePlayer&);
// The test of tonesPending, with the device locked.
bool queueNearItsEnd(const TonePlayer&);
// Whether the device is open now (it is closed while idle).
bool soundDeviceOpen(TonePlayer&);

// Fills a buffer of signed 16-bit mono samples from the queue (the audio
// callback's work, callable without a device).
void fillToneSamples(ToneQueue&, int sampleRate, std::int16_t* out, int count);
std::int64_t stepsToSamples(int steps, int sampleRate);

}  // namespace molven
