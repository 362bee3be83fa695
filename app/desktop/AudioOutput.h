#pragma once
// The sound device: SDL pulls mixed samples from the world's audio on its own thread.
#include <SDL.h>

#include <memory>

namespace vl {

class World;
class SoftwareMixer;

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();  // closes the device before the mixer goes
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device and hands the world its mixer. With no device the game runs
    // silent: one information line, and sources still keep their state. False then.
    bool Open(World& world);
    bool open() const { return device_ != 0; }

private:
    static void Pull(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    std::shared_ptr<SoftwareMixer> mixer_;
    int sampleRate_ = 48000;
};

}  // namespace vl
