/*
 * Synthesises mono sound in memory and writes it as WAV files. Tone, Sweep and Noise each fill a
 * new buffer under the shared Envelope, and Mix adds such buffers at chosen times without limiting
 * the sum. Level therefore belongs after the last Mix: it sets the loudness and bends peaks below
 * the ceiling. WriteWav then converts the floats to 16-bit samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace soundgen {
namespace {

constexpr double kTau = 6.283185307179586;

// Truncates to whole samples: 0.005 s * 22050 = 110.25 gives 110. Negative times become 0, so Mix
// places a negative start at the beginning.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// Rises in a straight line to 1 at `attack`, and only then begins to fall. With attack 0.001 and
// decay 0.012 the level is about 0.37 at 0.013 s. decay must be above zero, as it divides.
double Envelope(double t, double attack, double decay) {
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v & 0xffff));
    Put16(out, std::uint16_t(v >> 16));
}

}  // namespace

Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }

// src must be a different buffer from dst: growing dst would otherwise lengthen src while the loop
// runs.
void Mix(Buffer& dst, const Buffer& src, double at, float gain) {
    const std::size_t start = Samples(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

Buffer Tone(double freq, double seconds, const std::vector<float>& harmonics, double attack, double decay) {
    Buffer b(Samples(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            const double f = freq * double(h + 1);
            // Partials at or above half the sample rate, 11025 Hz, would fold back as false lower
            // tones. A 6100 Hz tone loses its second harmonic at 12200 Hz. Frequencies rise with
            // h, so the rest can be skipped too.
            if (f >= kRate / 2.0) break;
            // Higher partials die sooner, as on a struck or plucked string.
            s += harmonics[h] * std::sin(kTau * f * t) * std::exp(-t * double(h) / (decay * 4.0));
        }
        b[i] = float(s * Envelope(t, attack, decay));
    }
    return b;
}

Buffer Sweep(double f0, double f1, double seconds, double attack, double decay) {
    Buffer b(Samples(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        // Adds up phase step by step; sin(kTau * f * t) with a changing f would glide at the wrong
        // pitch. Both frequencies must be positive, and 500 to 900 Hz passes about 671 Hz halfway.
        phase += kTau * f / kRate;
        b[i] = float(std::sin(phase) * Envelope(t, attack, decay));
    }
    return b;
}

Buffer Noise(double seconds, double cutoff, double attack, double decay, std::uint32_t seed) {
    Buffer b(Samples(seconds));
    const double k = 1.0 - std::exp(-kTau * cutoff / kRate);
    double low = 0.0;
    // Xorshift never leaves zero, so seed 0 is replaced by 1. A given seed repeats the same noise
    // on each run.
    std::uint32_t x = seed ? seed : 1u;
    for (std::size_t i = 0; i < b.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = double(x) / 2147483648.0 - 1.0;
        // Moves a fraction k towards each new value, which smooths fast changes; a lower cutoff
        // gives a smaller k and a duller sound.
        low += k * (white - low);
        b[i] = float(low * Envelope(double(i) / kRate, attack, decay));
    }
    return b;
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Level(Buffer& b, double rmsDb, bool fade) {
    if (b.empty()) return;
    double sum = 0.0;
    for (float s : b) sum += double(s) * s;
    const double rms = std::sqrt(sum / double(b.size()));
    // Silence has no loudness to scale, and the division below would fail.
    if (rms <= 0.0) return;
    const double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    constexpr double kCeiling = 0.89;  // about -1 dBFS
    // tanh leaves quiet samples almost unchanged and squeezes loud ones: 0.1 stays near 0.1, while
    // 1.78 becomes about 0.86.
    for (float& s : b) s = float(kCeiling * std::tanh(double(s) * gain / kCeiling));
    if (!fade) return;
    // Capped at half the buffer so the two fades never overlap. When n is 0 the loop, and its
    // division, is skipped.
    const std::size_t n = std::min(b.size() / 2, Samples(0.005));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

bool WriteWav(const std::string& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    const std::uint32_t bytes = std::uint32_t(b.size() * 2);
    out.write("RIFF", 4);
    // 36 is the header after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's head.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : b) Put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    // Closing first flushes buffered samples, so a full disk shows up in the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "soundgen: writing %s failed\n", path.c_str());
        return false;
    }
    std::printf("soundgen: %s (%.2f s)\n", path.c_str(), double(b.size()) / kRate);
    return true;
}

}  // namespace soundgen
