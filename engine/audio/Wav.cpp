/*
 * Converts between 16-bit PCM WAV bytes and float samples. ParseWav walks the chunks in memory,
 * needs the format chunk before the data chunk and stops at the first data chunk; ReadWav loads a
 * whole file and passes it on. WriteWav builds the complete file in memory before opening the
 * output. Numbers are put together byte by byte, lowest first, so the host's byte order does not
 * matter.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vl {
namespace {

// The top byte is widened to unsigned before the shift, since 128 or more would run into the sign
// bit of an int. Bytes 0x44, 0xAC, 0, 0 give 44100.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

}  // namespace

bool ParseWav(const std::vector<unsigned char>& bytes, WavData& out, std::string& error) {
    const size_t n = bytes.size();
    const unsigned char* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    int channels = 0, rate = 0, bits = 0;
    size_t pos = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so a short tail is ignored.
    while (pos + 8 <= n) {
        const unsigned char* chunk = b + pos;
        const size_t size = U32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition keeps body within n, so the subtraction cannot wrap, whereas body +
        // size could where size_t has 32 bits.
        if (size > n - body) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "\" runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            const int format = U16(b + body);
            channels = U16(b + body + 2);
            rate = static_cast<int>(U32(b + body + 4));
            bits = U16(b + body + 14);
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2)) {
                error = "expected 16-bit PCM, mono or stereo (this file: format " + std::to_string(format) + ", " +
                        std::to_string(bits) + "-bit, " + std::to_string(channels) + " channels)";
                return false;
            }
            // Also catches rates too large for an int, which the cast above turns negative.
            if (rate < 1000 || rate > 384000) {
                error = "unusable sample rate " + std::to_string(rate);
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            // Keeps whole frames only: 7 bytes of stereo hold 3 samples, of which 2 are used. The
            // format check has ensured that channels is 1 or 2, so the division is defined.
            const size_t count = size / 2 / channels * channels;
            // `out` is first written here, after every check, so a failed parse leaves it
            // unchanged.
            out.sampleRate = rate;
            out.channels = channels;
            out.samples.resize(count);
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            for (size_t i = 0; i < count; ++i)
                out.samples[i] = static_cast<int16_t>(U16(b + body + 2 * i)) / 32768.0f;
            return true;
        }
        // A body of 5 bytes advances by 6. If the final pad byte is absent, pos ends one past n
        // and the loop stops.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool ReadWav(const std::string& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(bytes, out, error);
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
              std::string& error) {
    // Must come first, as the size below is divided by channels.
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        error = "expected 1 or 2 channels and a positive sample rate";
        return false;
    }
    // An incomplete last stereo frame is dropped: 5 samples become 4, or 8 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() / channels * channels * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than the full 44 bytes of
    // header.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 44100 for mono at 22050.
    Put32(b, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (size_t i = 0; i < dataBytes / 2; ++i) {
        // Clamped before scaling, because a larger value would not fit in 16 bits. The factor
        // 32767 keeps both ends in range, so -1 is stored as -32767.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()))) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace vl
