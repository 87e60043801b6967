// The short interface and event sounds. Each is built from tones and noise and levelled
// to the same loudness, so no effect jumps out over the others.
#include "Sounds.h"

namespace soundgen {
namespace {

constexpr double kEffectRmsDb = -18.0;

Buffer Levelled(Buffer b) {
    Level(b, kEffectRmsDb);
    return b;
}

// A soft bell: a few harmonics that fade fast over a longer fundamental.
Buffer Bell(int note, double seconds, double decay) { return Tone(Midi(note), seconds, {1.0f, 0.35f, 0.12f, 0.05f}, 0.004, decay); }

}  // namespace

Buffer Click() {
    Buffer b = Tone(1500.0, 0.06, {1.0f, 0.2f}, 0.001, 0.012);
    Mix(b, Noise(0.02, 6000.0, 0.0005, 0.004, 7), 0.0, 0.4f);
    return Levelled(b);
}

Buffer Win() {
    // A rising major arpeggio that settles on a held octave chord.
    Buffer b;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Mix(b, Bell(notes[i], 1.2, 0.35), 0.11 * i, 0.6f);
    Mix(b, Bell(72, 1.4, 0.6), 0.44, 0.35f);
    Mix(b, Bell(79, 1.4, 0.6), 0.44, 0.3f);
    return Levelled(b);
}

Buffer Fail() {
    // Three falling minor steps on a mellow tone, the last one sagging.
    Buffer b;
    const int notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) Mix(b, Tone(Midi(notes[i]), 0.6, {1.0f, 0.5f, 0.25f, 0.1f}, 0.02, 0.25), 0.22 * i, 0.6f);
    Mix(b, Sweep(Midi(60), Midi(55), 0.7, 0.03, 0.35), 0.66, 0.4f);
    return Levelled(b);
}

Buffer Glass() {
    // A bright crack followed by tinkling shards: inharmonic high partials at random moments.
    Buffer b = Noise(0.12, 9000.0, 0.0005, 0.03, 11);
    const double shards[] = {3150.0, 4410.0, 5230.0, 3720.0, 6100.0, 4890.0, 3390.0, 5650.0};
    for (int i = 0; i < 8; ++i) Mix(b, Tone(shards[i], 0.35, {1.0f, 0.3f}, 0.001, 0.06 + 0.01 * (i % 3)), 0.02 + 0.045 * i, 0.35f);
    Mix(b, Noise(0.4, 5000.0, 0.002, 0.12, 23), 0.03, 0.3f);
    return Levelled(b);
}

Buffer Panel() {
    // A short airy whoosh under a soft rising blip.
    Buffer b = Noise(0.3, 2500.0, 0.08, 0.08, 31);
    Mix(b, Sweep(500.0, 900.0, 0.18, 0.01, 0.06), 0.05, 0.5f);
    return Levelled(b);
}

Buffer Objective() {
    // Two-note chime, up a fifth.
    Buffer b;
    Mix(b, Bell(76, 0.8, 0.3), 0.0, 0.6f);
    Mix(b, Bell(83, 0.9, 0.35), 0.14, 0.6f);
    return Levelled(b);
}

Buffer Shot() {
    // The crack of the charge over a low thump and a short tail.
    Buffer b = Noise(0.35, 7000.0, 0.0005, 0.03, 41);
    Mix(b, Sweep(140.0, 45.0, 0.3, 0.001, 0.07), 0.0, 0.9f);
    Mix(b, Noise(0.35, 1200.0, 0.005, 0.1, 43), 0.01, 0.5f);
    return Levelled(b);
}

Buffer Reload() {
    // Two metallic clicks: the magazine out, the slide home.
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Mix(b, Noise(0.05, 6500.0, 0.0005, 0.008, 51u + unsigned(i)), 0.25 * i, 0.8f);
        Mix(b, Tone(2300.0 - 600.0 * i, 0.08, {1.0f, 0.4f}, 0.0005, 0.015), 0.25 * i, 0.5f);
        Mix(b, Noise(0.07, 900.0, 0.001, 0.02, 61u + unsigned(i)), 0.25 * i + 0.005, 0.5f);
    }
    return Levelled(b);
}

Buffer Holster() {
    // Steel sliding into leather: a dull swish that settles with a soft thud.
    Buffer b = Noise(0.3, 1800.0, 0.04, 0.12, 71);
    Mix(b, Sweep(220.0, 90.0, 0.12, 0.002, 0.05), 0.22, 0.7f);
    return Levelled(b);
}

Buffer TakeOut() {
    // The draw: a quick rising swish out of the leather, then the hammer's click.
    Buffer b = Noise(0.18, 3500.0, 0.02, 0.06, 73);
    Mix(b, Sweep(300.0, 700.0, 0.12, 0.005, 0.05), 0.0, 0.4f);
    Mix(b, Tone(2600.0, 0.06, {1.0f, 0.3f}, 0.0005, 0.01), 0.2, 0.6f);
    return Levelled(b);
}

}  // namespace soundgen
