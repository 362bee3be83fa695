// WAV files: round trip, stereo folding, broken files, content paths.
#include <fstream>

#include "audio/AudioTestSupport.h"
#include "engine/audio/Wav.h"

namespace vl::test {
namespace {

// Binary mode keeps bytes that look like line ends from being translated on platforms that do so.
// The folder must already exist.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A minimal 16-bit header for `dataBytes` of samples, then the samples.
std::vector<unsigned char> Wav(int channels, int bits, int format, std::vector<int16_t> samples, int declaredData = -1) {
    // `channels`, `bits` and `format` only fill header fields; the samples are always written as
    // 16-bit values, so a header can describe a file that its data does not match. A
    // `declaredData` of zero or more replaces the true data size in the header, as for a file that
    // was cut short.
    std::vector<unsigned char> b;
    // Low byte first, as WAV requires, whatever the byte order of the machine: 1000 is written by
    // u16 as E8 03.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<unsigned char>(v)); b.push_back(static_cast<unsigned char>(v >> 8)); };
    const uint32_t data = declaredData >= 0 ? declaredData : static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36, then the samples.
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(8000);
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    u32(8000 * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

TEST(WavTest, WrittenSamplesReadBack) {
    TempDir dir;
    std::vector<float> samples;
    for (int i = 0; i < 500; ++i) samples.push_back(std::sin(i * 0.1f) * 0.8f);
    std::string error;
    ASSERT_TRUE(WriteWav(dir.File("tone.wav"), samples, 1, 11025, error)) << error;
    auto clip = LoadWavClip(dir.File("tone.wav"), "Tone");
    EXPECT_EQ(clip->sampleRate, 11025);
    ASSERT_EQ(clip->samples.size(), samples.size());
    // The tolerance is about two steps of a 16-bit sample, enough for the rounding on the way to
    // the file and back.
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(clip->At(i), samples[i], 1.0f / 16000);
}

// Each frame becomes the average of its two channels: (16384 + 0) / 2 = 8192, which is 0.25 of
// full scale, and two equal values of -16384 stay at -0.5. Four samples are two frames, so the
// length is 2 / 8000 s.
TEST(WavTest, StereoIsFoldedToMono) {
    TempDir dir;
    WriteBytes(dir.File("st.wav"), Wav(2, 16, 1, {16384, 0, -16384, -16384}));
    auto clip = LoadWavClip(dir.File("st.wav"), "St");
    EXPECT_EQ(Floats(*clip), (std::vector<float>{0.25f, -0.5f}));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000);
}

TEST(WavTest, OddSizedChunksBeforeTheDataAreSkipped) {
    TempDir dir;
    std::vector<unsigned char> b = Wav(1, 16, 1, {1000, -1000});
    // Put a 3-byte "LIST" chunk (padded to 4) between format and data.
    const std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header and 24 of format chunk
    // come before it. The inserted chunk declares 3 bytes but takes up 4, and a reader that
    // skipped only 3 would start one byte early and miss \"data\".
    b.insert(b.begin() + 36, list.begin(), list.end());
    WriteBytes(dir.File("list.wav"), b);
    EXPECT_EQ(LoadWavClip(dir.File("list.wav"), "L")->samples.size(), 2u);
}

struct BrokenWav {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* reason;
};

class BrokenWavFiles : public ::testing::TestWithParam<BrokenWav> {};

// A file that cannot be used still gives a clip, named and with length zero, so callers get no
// null. Comparing the whole error list also shows that just one line is logged.
TEST_P(BrokenWavFiles, GiveOneErrorLineAndAnEmptyClip) {
    TempDir dir;
    WriteBytes(dir.File("bad.wav"), GetParam().bytes);
    LogCapture logs;
    auto clip = LoadWavClip(dir.File("bad.wav"), "Door");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_EQ(clip->name, "Door");
    EXPECT_EQ(logs.Errors(),
              (std::vector<std::string>{"Audio clip \"Door\": cannot use " + dir.File("bad.wav") + ": " + GetParam().reason}));
}

// CutShort declares 4000 bytes of data but holds three samples, 6 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWavFiles,
    ::testing::Values(
        BrokenWav{"Empty", {}, "not a RIFF/WAVE file"},
        BrokenWav{"Text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        BrokenWav{"EightBit", Wav(1, 8, 1, {0}), "expected 16-bit PCM, mono or stereo (this file: format 1, 8-bit, 1 channels)"},
        BrokenWav{"Float", Wav(1, 16, 3, {0}), "expected 16-bit PCM, mono or stereo (this file: format 3, 16-bit, 1 channels)"},
        BrokenWav{"SixChannels", Wav(6, 16, 1, {0}), "expected 16-bit PCM, mono or stereo (this file: format 1, 16-bit, 6 channels)"},
        BrokenWav{"CutShort", Wav(1, 16, 1, {1, 2, 3}, 4000), "chunk \"data\" runs past the end of the file"},
        BrokenWav{"NoData", [] {
                      auto b = Wav(1, 16, 1, {});
                      // Cuts the file right after the format chunk, taking off the data chunk's
                      // name and size.
                      b.resize(36);
                      return b;
                  }(),
                  "no data chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file is treated like a broken one: one more reason in the same message, and an empty
// clip instead of null.
TEST(WavTest, MissingFileIsReported) {
    LogCapture logs;
    auto clip = LoadWavClip("/nonexistent/dir/x.wav", "X");
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_TRUE(logs.HasError("Audio clip \"X\": cannot use /nonexistent/dir/x.wav: cannot open the file"));
}

TEST(WavTest, SceneClipsReadWavFilesInsideTheContentFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("audio"));
    WriteBytes(dir.File("audio/creak.wav"), Wav(1, 16, 1, {100, 200, 300}));
    // The content root is shared by the whole process, so the old value is kept and put back at
    // the end for the tests that follow.
    const std::string saved = AudioContentRoot();
    SetAudioContentRoot(dir.Path().string());
    auto clip = ClipFrom(R"({"wav": "audio/creak.wav"})");
    ASSERT_TRUE(clip);
    // The JSON gives no name, so the clip takes the file's, without folder or extension.
    EXPECT_EQ(clip->name, "creak");
    EXPECT_EQ(clip->samples.size(), 3u);
    // A path upwards, an absolute one, and one that starts inside but steps up once more than it
    // went down: a/../../b.wav ends one level above the root.
    for (const char* outside : {R"({"wav": "../secret.wav"})", R"({"wav": "/etc/passwd"})", R"({"wav": "a/../../b.wav"})"}) {
        std::string error;
        EXPECT_EQ(ClipFrom(outside, &error), nullptr) << outside;
        EXPECT_EQ(error, "wav: expected a path inside content/, such as \"audio/door.wav\"");
    }
    SetAudioContentRoot(saved);
}

}  // namespace
}  // namespace vl::test
