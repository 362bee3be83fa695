#pragma once
// A small WAV reader and writer: 16-bit PCM, mono or stereo. Enough for the game's
// own content and for listening to what the recording mixer rendered.
#include <string>
#include <vector>

namespace vl {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved when stereo, -1..1
};

// False with a short reason in `error` ("not a RIFF/WAVE file") when the file is
// missing, not 16-bit PCM mono/stereo, or cut short.
bool ReadWav(const std::string& path, WavData& out, std::string& error);
bool ParseWav(const std::vector<unsigned char>& bytes, WavData& out, std::string& error);

// Writes 16-bit PCM; samples are interleaved when channels is 2 and clipped to -1..1.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
              std::string& error);

}  // namespace vl
