// The two tunes: a chord progression played by a pad, a bass and a plucked arpeggio,
// written out bar by bar. Both loop: every note ends before the loop point, and the tail
// of the last bar is folded back onto the start.
#include <cmath>
#include <cstdint>

#include "Sounds.h"

namespace soundgen {
namespace {

constexpr double kMusicRmsDb = -21.0;  // a little under the effects, so they stay clear above it

struct Chord {
    int root;            // bass note
    int tones[3];        // the chord's notes, one octave up
};

// Folds everything past `length` seconds back onto the start, so the loop has no gap.
Buffer Loop(Buffer b, double length) {
    const std::size_t n = std::size_t(length * kRate);
    for (std::size_t i = n; i < b.size(); ++i) b[i - n] += b[i];
    b.resize(n);
    Level(b, kMusicRmsDb, false);
    return b;
}

Buffer Pad(int note, double seconds) { return Tone(Midi(note), seconds, {1.0f, 0.3f, 0.15f}, 0.4, seconds); }
Buffer Pluck(int note, double decay) { return Tone(Midi(note), decay * 4.0, {1.0f, 0.5f, 0.2f, 0.1f}, 0.003, decay); }
Buffer Bass(int note, double seconds) { return Tone(Midi(note), seconds, {1.0f, 0.45f, 0.15f}, 0.01, seconds * 0.6); }

}  // namespace

Buffer MenuTune() {
    // C - A minor - F - G at 84 beats per minute, two passes with a different arpeggio order.
    const Chord chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    const double beat = 60.0 / 84.0;
    const double bar = 4.0 * beat;
    Buffer b;
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < 4; ++c) {
            const Chord& ch = chords[c];
            const double at = (pass * 4 + c) * bar;
            for (int t = 0; t < 3; ++t) Mix(b, Pad(ch.tones[t], bar), at, 0.12f);
            Mix(b, Bass(ch.root, bar * 0.9), at, 0.35f);
            Mix(b, Bass(ch.root + 7, beat * 1.5), at + 2.0 * beat, 0.2f);
            for (int step = 0; step < 8; ++step) {
                const int order = pass == 0 ? step % 3 : 2 - step % 3;
                const int note = ch.tones[order] + (step >= 4 ? 12 : 0);
                Mix(b, Pluck(note, 0.25), at + step * beat / 2.0, 0.22f);
            }
        }
    }
    return Loop(b, 8 * bar);
}

Buffer GameTune() {
    // A minor - F - C - G at 120 beats per minute over a driving eighth-note bass and a
    // soft hi-hat, with a short melody answered in the second pass.
    const Chord chords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {60, 64, 67}}, {43, {59, 62, 67}}};
    const int melody[2][8] = {{76, 74, 72, 74, 76, 79, 76, 74}, {72, 74, 76, 79, 81, 79, 76, 74}};
    const double beat = 0.5;
    const double bar = 4.0 * beat;
    Buffer b;
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < 4; ++c) {
            const Chord& ch = chords[c];
            const double at = (pass * 4 + c) * bar;
            for (int t = 0; t < 3; ++t) Mix(b, Pad(ch.tones[t], bar), at, 0.08f);
            for (int e = 0; e < 8; ++e) {
                Mix(b, Bass(ch.root + (e % 4 == 3 ? 12 : 0), beat * 0.45), at + e * beat / 2.0, 0.3f);
                Mix(b, Noise(0.06, 8000.0, 0.001, 0.015, std::uint32_t(101 + pass * 32 + c * 8 + e)), at + e * beat / 2.0,
                    e % 2 ? 0.1f : 0.06f);
            }
            Mix(b, Sweep(110.0, 50.0, 0.15, 0.001, 0.05), at, 0.35f);
            Mix(b, Sweep(110.0, 50.0, 0.15, 0.001, 0.05), at + 2.0 * beat, 0.3f);
            Mix(b, Pluck(melody[pass][c * 2], 0.3), at, 0.2f);
            Mix(b, Pluck(melody[pass][c * 2 + 1], 0.3), at + 2.5 * beat, 0.2f);
        }
    }
    return Loop(b, 8 * bar);
}

}  // namespace soundgen
