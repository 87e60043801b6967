/*
 * Computes the whole tone in memory, then writes a 44-byte header and the samples front to back.
 * The sizes are known beforehand, so no field is patched later. Numbers go out in the host's byte
 * order, which is WAV's on a little-endian machine.
 */
#pragma once
// Writes small PCM WAV files for the audio tests.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace gf::test {

// A mono 16-bit sine tone.
inline void WriteToneWav(const std::string& path, float seconds, float hertz = 440.0f, float amplitude = 0.5f,
                         int sampleRate = 22050) {
    const auto frames = std::uint32_t(seconds * float(sampleRate));
    std::vector<std::int16_t> samples(frames);
    // An amplitude from -1 to 1 keeps the product within 16 bits.
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = std::int16_t(32767.0f * amplitude * std::sin(6.2831853f * hertz * float(i) / float(sampleRate)));
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk
    // header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(sampleRate));
    // Bytes per second, 44100 at the default rate; next come bytes per frame and bits per sample.
    u32(std::uint32_t(sampleRate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
}

}  // namespace gf::test
