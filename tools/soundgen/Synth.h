#pragma once
// Building blocks for the sound tool: a mono buffer of float samples at kRate, oscillators,
// envelopes, a one-pole filter and loudness levelling. Times in seconds, frequencies in Hz.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;  // samples per second; plenty for these sounds and half the size of 44.1 kHz

using Buffer = std::vector<float>;

Buffer Silence(double seconds);
// Adds src into dst starting at `at` seconds, scaled by gain; dst grows as needed.
void Mix(Buffer& dst, const Buffer& src, double at, float gain = 1.0f);

// A tone with harmonics of the given amplitudes (1 = the fundamental) under an
// attack / exponential-decay envelope: decay is the time to fall to about 37 %.
Buffer Tone(double freq, double seconds, const std::vector<float>& harmonics, double attack, double decay);
// Frequency gliding from f0 to f1 (exponentially) over the sound.
Buffer Sweep(double f0, double f1, double seconds, double attack, double decay);
// White noise under the same envelope, through a one-pole low-pass at cutoff.
Buffer Noise(double seconds, double cutoff, double attack, double decay, std::uint32_t seed);

// Note number to frequency: 69 = A4 = 440 Hz.
double Midi(int note);

// Scales to the given RMS (dB below full scale), then soft-limits peaks to about -1 dBFS,
// and shapes 5 ms fades at both ends so nothing clicks. Loops keep their ends as they are
// (fade = false) so the seam stays clean.
void Level(Buffer& b, double rmsDb, bool fade = true);

// 16-bit mono PCM WAV. False (with a message on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& b);

}  // namespace soundgen
