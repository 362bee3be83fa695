#pragma once
// Runs an AnimatorController on its object: parameters, the current state, clips
// written to the object and its descendants, animation events.
//
// Each frame step (game time, or real time with UnscaledTime): first at most one
// transition is taken (the triggers it tests are consumed), then the state's clip
// advances, its pose is written and the events it passed are called, in time
// order. An event fires once each time playback passes its time, in every loop.
// A non-looping clip that has reached its end writes its last pose once and then
// leaves the properties alone, so code may change them afterwards.
//
// A trigger stays set until a transition consumes it. A disabled animator (or one
// on an inactive object) keeps its parameters and its state, takes parameter
// changes and does not advance. Setting or reading a parameter the controller
// does not have (or one of another type) does nothing and logs one error line per
// animator and name, so a misspelt name is found without flooding the log.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"

namespace vl {

enum class AnimatorUpdateMode { Normal,
                                UnscaledTime };

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;                                             // playback multiplier [Limit: >= 0]
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // UnscaledTime keeps playing while the game is paused

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);
    bool GetTrigger(const std::string& name);  // still set, not yet consumed
    bool HasParameter(const std::string& name);
    // Every parameter and its value as scene-file text, {"Walk": true, "Speed": 1.5}; a
    // trigger reads true while set. Before the first use, the controller's defaults.
    std::string ParametersText() const;

    // Jumps to a state at its start, without a transition; an unknown name logs an error.
    void Play(const std::string& stateName);
    bool IsInState(const std::string& stateName);
    // The state being played (the destination while a cross-fade runs); empty without a controller.
    std::string currentStateName();
    bool isInTransition() const { return fading_; }
    // Seconds of clip time since the current state began (speeds applied, loops not wrapped).
    float stateTime() const { return static_cast<float>(current_.time); }
    // stateTime over the clip's length: 1 at the end of the first pass.
    float normalizedTime();

    void OnFrame() override;

private:
    struct Param {
        bool b = false;
        float f = 0;
        int i = 0;
    };
    struct Binding {  // what one track writes to, found when its state begins
        Ref<SceneObject> object;
        std::vector<Ref<Component>> colorTargets;
        Ref<Component> component;  // "enabled" tracks
    };
    struct Playback {
        int state = -1;
        double time = 0;       // clip seconds, unwrapped
        bool fresh = true;     // events at time 0 still to come
        bool settled = false;  // a finished non-looping clip whose last pose is written
        bool bound = false;
        std::vector<Binding> bindings;
    };

    bool EnsureBound();
    Param* FindParam(const std::string& name, AnimParamType type, const char* use);
    void Warn(const std::string& key, const std::string& text);
    int FindTransition();
    bool Holds(const AnimTransition& t);
    void Enter(int state, float duration);
    const AnimState* StateOf(const Playback& p) const;
    double ClipTime(const Playback& p) const;
    void Bind(Playback& p);
    bool ApplyPose();
    bool Write(const AnimTrack& track, Binding& b, const float v[4]);
    void Read(const AnimTrack& track, Binding& b, float out[4]);
    bool FireEvents(Playback& p, double from, uint64_t generation);
    void CallEvent(const AnimEvent& e, const AnimationClip& clip);

    const AnimatorController* bound_ = nullptr;
    std::shared_ptr<AnimatorController> keep_;  // the bound controller stays alive while in use
    std::vector<Param> params_;
    Playback current_, previous_;  // previous_: the source of a cross-fade
    bool fading_ = false;
    bool fadeReady_ = false;  // fadeMatch_ and fadeStart_ are filled
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    std::vector<int> fadeMatch_;                   // per current track: the matching previous track, or -1
    std::vector<std::array<float, 4>> fadeStart_;  // per current track: its value when the fade began
    uint64_t generation_ = 0;                      // bumped whenever the state changes
    std::set<std::string> warned_;
};

}  // namespace vl
