#include "app/desktop/AudioOutput.h"

#include <dlfcn.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioWorld.h"
#include "engine/platform/Log.h"

namespace vl {
namespace {

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to stderr while SDL probes for a device ("ALSA lib confmisc.c:855:
// cannot find card '0'" and seven more on a machine without sound). The game says in one line
// of its own when it runs silent, so ALSA's are turned off. SDL opens the same library by its
// soname, so the handler set here is the one its calls reach; without libasound nothing is done.
void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // stays open for SDL
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(&IgnoreAlsaMessage);
        return set != nullptr;
    }();
    (void)done;
}

}  // namespace

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
}

bool AudioOutput::Open(World& world) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info(std::string("no sound: ") + SDL_GetError() + "; the game runs silent");
        return false;
    }
    mixer_ = std::make_shared<SoftwareMixer>();
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        log::Info(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        mixer_.reset();
        return false;
    }
    sampleRate_ = have.freq;
    world.Install<AudioWorld>().SetBackend(mixer_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Pull(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    out->mixer_->MixInto(reinterpret_cast<float*>(stream), frames, out->sampleRate_);
}

}  // namespace vl
