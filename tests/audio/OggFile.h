#pragma once
// Writes a small Ogg Vorbis file for the audio tests.
#include <string>

namespace gf::test {

// A mono sine tone, encoded with libvorbis.
void WriteToneOgg(const std::string& path, float seconds, float hertz = 440.0f, int sampleRate = 22050);

}  // namespace gf::test
