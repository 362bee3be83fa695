/*
 * Plays keyed clips on an object by walking a state graph: OnFrame picks a transition, advances
 * one playhead or two, writes sampled values through ApplyPose and then calls timed events through
 * FireEvents. The setters, getters, Play and OnFrame first go through EnsureBound, which restarts
 * the run-time state when the controller pointer has changed. A second playhead is kept only for
 * the source of a cross-fade and uses the same helpers. Writes and events can run scene code that
 * calls back into this class, so boolean results and a generation counter tell the callers to stop
 * for the frame.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/AnimData.h"
#include "engine/scene/Registry.h"

namespace vl {

// Play and the two trigger methods are registered as scene methods, so an animation event can call
// them on its own animator. CallEvent finds them through this registry, which is one way the state
// can change in the middle of FireEvents.
void DescribeAnimator(Registry& registry) {
    registry.AddEnum<AnimatorUpdateMode>({{"Normal", 0}, {"UnscaledTime", 1}});
    registry.AddComponent<Animator>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play)
        .StateText("parameters", [](const Animator& a) { return a.ParametersText(); });
}

namespace {

constexpr int kMaxLoopsPerFrame = 100;  // events of a tiny looping clip after a long frame

// An event's argument as the scene-method call reads it.
class EventArgValue final : public SceneValue {
public:
    // Keeps a reference, so the event argument must outlive this object; CallEvent builds it on
    // the stack for one event.
    explicit EventArgValue(const AnimEventArg& a) : a_(a) {}
    bool IsNull() const override { return a_.kind == AnimEventArg::Kind::None; }
    bool IsBool() const override { return a_.kind == AnimEventArg::Kind::Bool; }
    bool IsNumber() const override { return a_.kind == AnimEventArg::Kind::Number; }
    // A whole number stored as a double counts as an integer: 2.0 does, 2.5 does not.
    bool IsInteger() const override { return IsNumber() && a_.number == std::floor(a_.number); }
    bool IsString() const override { return a_.kind == AnimEventArg::Kind::String; }
    bool IsArray() const override { return false; }
    bool IsObject() const override { return false; }
    // The As functions return the stored field without converting between kinds, so the kind has
    // to be tested first.
    bool AsBool() const override { return a_.b; }
    double AsNumber() const override { return a_.number; }
    std::string AsString() const override { return a_.text; }
    size_t Size() const override { return 0; }
    const SceneValue& At(size_t) const override { return *this; }
    const SceneValue* Member(std::string_view) const override { return nullptr; }
    std::vector<std::string> MemberNames() const override { return {}; }

private:
    const AnimEventArg& a_;
};

// Compares the path text, not the object it resolves to, and ignores keys and step, so two clips
// can animate the same property with different curves and still match.
bool SameTarget(const AnimTrack& a, const AnimTrack& b) {
    return a.property == b.property && a.path == b.path && a.component == b.component;
}

// The limit is on the squared distance, so vectors less than about 0.000001 apart count as equal
// and Write leaves the transform untouched.
bool Near(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-12f; }

}  // namespace

// ---------------------------------------------------------------- parameters

bool Animator::EnsureBound() {
    if (bound_ == controller.get()) return bound_ != nullptr;
    bound_ = controller.get();
    // Besides keeping the states and clips alive, this stops a new controller from being allocated
    // at the old address, which the pointer test above would take for no change.
    keep_ = controller;
    // Values do not carry over to another controller, even for parameters of the same name.
    params_.clear();
    current_ = {};
    previous_ = {};
    fading_ = false;
    ++generation_;
    if (!bound_) return false;
    // One default fills all three fields: 2.7 gives true, 2.7 and 2. FindParam's type check
    // decides which field is used, and params_ must keep the order of the controller's parameters
    // because both are read with the same index.
    for (const AnimParam& p : bound_->parameters) {
        Param v;
        v.b = p.defaultValue != 0;
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        params_.push_back(v);
    }
    current_.state = bound_->defaultState;
    return true;
}

// Being const, this cannot bind. After the controller field is changed it still reports the bound
// one until the next call that goes through EnsureBound.
std::string Animator::ParametersText() const {
    const AnimatorController* c = bound_ ? bound_ : controller.get();
    if (!c) return "{}";
    std::string s = "{";
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimParam& p = c->parameters[i];
        const bool live = c == bound_ && i < params_.size();
        std::string value;
        switch (p.type) {
            case AnimParamType::Bool:
            case AnimParamType::Trigger: value = TextBool(live ? params_[i].b : p.defaultValue != 0); break;
            case AnimParamType::Float: value = TextFloat(live ? params_[i].f : p.defaultValue, true); break;
            case AnimParamType::Int: value = TextInt(live ? params_[i].i : static_cast<int>(p.defaultValue)); break;
        }
        s += (i ? ", " : "") + TextString(p.name) + ": " + value;
    }
    return s + "}";
}

void Animator::Warn(const std::string& key, const std::string& text) {
    // The key alone decides what counts as a repeat. Binding another controller does not clear the
    // set, so a key already logged stays silent.
    if (warned_.insert(key).second) log::Error("Animator on " + object().Path() + ": " + text);
}

// Returns null after a warning, and callers then do nothing or return a zero value. The pointer
// goes into params_, so it must not be kept across a rebind.
Animator::Param* Animator::FindParam(const std::string& name, AnimParamType type, const char* use) {
    if (!EnsureBound()) {
        Warn("controller", "no controller, so there is no parameter \"" + name + "\"");
        return nullptr;
    }
    const int i = bound_->FindParameter(name);
    if (i < 0) {
        Warn("param:" + name, "no parameter \"" + name + "\"");
        return nullptr;
    }
    if (bound_->parameters[i].type != type) {
        // The key includes the calling method, so SetBool and GetBool on the same wrongly typed
        // parameter log one line each.
        Warn("use:" + name + use, std::string(use) + " on \"" + name + "\", which is not a " +
                                      (type == AnimParamType::Bool ? "bool" : type == AnimParamType::Float ? "float" :
                                                                          type == AnimParamType::Int       ? "int" :
                                                                                                             "trigger"));
        return nullptr;
    }
    return &params_[i];
}

void Animator::SetBool(const std::string& name, bool value) {
    // The setters only store. Holds reads the value in a later OnFrame, so of several calls before
    // that only the last one counts.
    if (Param* p = FindParam(name, AnimParamType::Bool, "SetBool")) p->b = value;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimParamType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, AnimParamType::Int, "SetInteger")) p->i = value;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimParamType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimParamType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetBool(const std::string& name) {
    const Param* p = FindParam(name, AnimParamType::Bool, "GetBool");
    return p && p->b;
}
float Animator::GetFloat(const std::string& name) {
    const Param* p = FindParam(name, AnimParamType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(const std::string& name) {
    const Param* p = FindParam(name, AnimParamType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::GetTrigger(const std::string& name) {
    const Param* p = FindParam(name, AnimParamType::Trigger, "GetTrigger");
    return p && p->b;
}
// Asks about the name alone, whatever its type, and logs nothing when it is absent.
bool Animator::HasParameter(const std::string& name) { return EnsureBound() && bound_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- states

const AnimState* Animator::StateOf(const Playback& p) const {
    // Null stands for no controller, the initial state -1 or an index out of range, so callers
    // test the result instead of the index.
    return bound_ && p.state >= 0 && p.state < static_cast<int>(bound_->states.size()) ? &bound_->states[p.state] : nullptr;
}

void Animator::Play(const std::string& stateName) {
    if (!EnsureBound()) {
        Warn("controller", "no controller to play \"" + stateName + "\" in");
        return;
    }
    const int s = bound_->FindState(stateName);
    if (s < 0) {
        log::Error("Animator on " + object().Path() + ": no state \"" + stateName + "\" to play");
        return;
    }
    // Zero duration cuts at once and drops a running fade. Playing the state that is already
    // current restarts it from time 0.
    Enter(s, 0);
}

bool Animator::IsInState(const std::string& stateName) {
    const AnimState* s = EnsureBound() ? StateOf(current_) : nullptr;
    return s && s->name == stateName;
}

std::string Animator::currentStateName() {
    const AnimState* s = EnsureBound() ? StateOf(current_) : nullptr;
    return s ? s->name : std::string();
}

float Animator::normalizedTime() {
    const AnimState* s = EnsureBound() ? StateOf(current_) : nullptr;
    // With no clip or a zero length there is nothing left to wait for, so it reads as finished.
    // Otherwise the result can pass 1: 0.75 s into a 0.3 s clip gives 2.5.
    if (!s || !s->clip || s->clip->length <= 0) return 1;
    return static_cast<float>(current_.time / s->clip->length);
}

void Animator::Enter(int state, float duration) {
    // A fade needs a valid source state; without one the new state starts at once. Play passes 0
    // and OnFrame looks for transitions only outside a fade, so a fade never starts from another
    // fade.
    if (duration > 0 && StateOf(current_)) {
        // The whole playhead moves over, with its time and bindings, so the source goes on from
        // where it was.
        previous_ = std::move(current_);
        fading_ = true;
        fadeElapsed_ = 0;
        fadeDuration_ = duration;
        fadeReady_ = false;
    } else {
        previous_ = {};
        fading_ = false;
    }
    // A new playhead is unbound and fresh, so the next pose resolves its targets and events at
    // time 0 can fire.
    current_ = {};
    current_.state = state;
    ++generation_;
}

bool Animator::Holds(const AnimTransition& t) {
    if (t.hasExitTime) {
        const AnimState* s = StateOf(current_);
        const double length = s && s->clip ? s->clip->length : 0;
        // Without a clip, or with zero length, the exit time counts as reached and only the
        // conditions decide.
        if (length > 0) {
            const double n = current_.time / length;
            // In a looping state an exit time below 1 is a point within each pass: with 0.75, n =
            // 2.8 holds and n = 3.1 does not. From 1 upwards, or without looping, it counts passes
            // since the state began, so 2 needs two full ones.
            const bool reached = s->loop && t.exitTime < 1 ? n - std::floor(n) >= t.exitTime : n >= t.exitTime;
            if (!reached) return false;
        }
    }
    // All conditions must hold; an empty list passes.
    for (const AnimCondition& c : t.conditions) {
        const Param& p = params_[c.param];
        const AnimParamType type = bound_->parameters[c.param].type;
        const float x = type == AnimParamType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.op) {
            case AnimCondition::Op::IsTrue: ok = p.b; break;
            case AnimCondition::Op::IsFalse: ok = !p.b; break;
            case AnimCondition::Op::Greater: ok = x > c.threshold; break;
            case AnimCondition::Op::Less: ok = x < c.threshold; break;
            case AnimCondition::Op::Equals: ok = x == c.threshold; break;
            case AnimCondition::Op::NotEqual: ok = x != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from any state (from == -1) are tried before those of the current state, and within
// each pass the controller's order decides. Moving an entry in the list can therefore change which
// one wins.
int Animator::FindTransition() {
    const auto& list = bound_->transitions;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < list.size(); ++i) {
            const AnimTransition& t = list[i];
            // A transition from any state into the current one is passed over unless toSelf is
            // set; otherwise a condition that stays true would restart the state again and again.
            if (pass == 0 ? t.from != -1 || (!t.toSelf && t.to == current_.state) : t.from != current_.state) continue;
            if (Holds(t)) return static_cast<int>(i);
        }
    return -1;
}

// ---------------------------------------------------------------- the frame

void Animator::OnFrame() {
    if (!EnsureBound()) return;
    const Time& t = time();
    // A negative speed is clamped to 0, which holds the playheads still while transitions are
    // still tested.
    const double dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime) *
                      std::max(0.0f, speed);

    // Cross-fades run to their end before the next transition is looked for.
    if (!fading_) {
        const int i = FindTransition();
        if (i >= 0) {
            const AnimTransition& tr = bound_->transitions[i];
            // Only the triggers tested by the chosen transition are cleared; others stay set for a
            // later frame.
            for (const AnimCondition& c : tr.conditions)
                if (bound_->parameters[c.param].type == AnimParamType::Trigger) params_[c.param].b = false;
            Enter(tr.to, tr.duration);
        }
    }
    // Read after a possible Enter, so a new state starts its event span at 0 while the source
    // continues from its old time.
    const double fromCurrent = current_.time, fromPrevious = previous_.time;
    if (const AnimState* s = StateOf(current_)) current_.time += dt * s->speed;
    if (fading_) {
        if (const AnimState* s = StateOf(previous_)) previous_.time += dt * s->speed;
        // The fade runs on the animator's time without the state's speed: with a state speed of 2
        // and dt 0.1 the playhead moves 0.2 and the fade 0.1.
        fadeElapsed_ += static_cast<float>(dt);
    }
    if (!ApplyPose()) return;
    const uint64_t now = generation_;
    if (fading_ && !FireEvents(previous_, fromPrevious, now)) return;
    if (!FireEvents(current_, fromCurrent, now)) return;
    // Checked after the events, so the source can still fire those passed in this last frame. The
    // blend weight has already reached 1, so the pose is the destination's.
    if (fading_ && fadeElapsed_ >= fadeDuration_) {
        fading_ = false;
        previous_ = {};
    }
}

double Animator::ClipTime(const Playback& p) const {
    const AnimState* s = StateOf(p);
    if (!s || !s->clip) return 0;
    const double length = s->clip->length;
    if (length <= 0) return 0;
    // At 0.5 s in a 0.3 s clip, looping gives 0.2 and otherwise the time is held at 0.3.
    return s->loop ? std::fmod(p.time, length) : std::min(p.time, length);
}

bool Animator::FireEvents(Playback& p, double from, uint64_t generation) {
    const AnimState* s = StateOf(p);
    const bool fresh = p.fresh;
    p.fresh = false;
    if (!s || !s->clip || s->clip->events.empty()) return true;
    const AnimationClip& clip = *s->clip;
    // The span excludes its start and includes its end, so an event on a frame boundary fires
    // once. A fresh playhead starts at -1 to let in events at time 0.
    const double lo = fresh ? -1.0 : from, hi = p.time;
    const double length = clip.length;
    long first = 0, last = 0;
    if (s->loop && length > 0) {
        // Finds the passes the span touches. With length 0.3, an event at 0.1 and a span from 0.25
        // to 0.75, passes 0 to 2 give 0.1, 0.4 and 0.7, and the last two fire.
        first = lo < 0 ? 0 : static_cast<long>(std::floor(lo / length));
        last = static_cast<long>(std::floor(hi / length));
        // For a 0.001 s clip after a 1 s frame this keeps about the last hundred passes and drops
        // the events of the earlier ones.
        first = std::max(first, last - kMaxLoopsPerFrame);
    }
    for (long k = first; k <= last; ++k)
        for (const AnimEvent& e : clip.events) {
            const double at = k * length + e.time;
            if (!(lo < at && at <= hi)) continue;
            CallEvent(e, clip);
            // The call may have switched the state, disabled us or hidden the object.
            if (generation_ != generation || !isActiveAndEnabled()) return false;
        }
    return true;
}

void Animator::CallEvent(const AnimEvent& e, const AnimationClip& clip) {
    // Collected before any call, because a called method may add or remove components; entries
    // that have gone are skipped below.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object().components())
        if (!c->destroyed()) targets.emplace_back(c.get());
    const EventArgValue arg(e.arg);
    bool found = false;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        const TypeInfo* info = world().registry().FindComponent(c->typeName());
        const SceneMethod* m = info ? info->FindMethod(e.method) : nullptr;
        if (!m) continue;
        // Set before the argument check, so a wrong argument does not also produce the warning
        // about a missing method.
        found = true;
        if (!m->Accepts(e.arg.kind == AnimEventArg::Kind::None ? nullptr : &arg)) {
            Warn("arg:" + clip.name + ":" + e.method,
                 "the event \"" + e.method + "\" of clip \"" + clip.name + "\" has the wrong argument for " +
                     c->typeName() + "." + e.method);
            continue;
        }
        m->call(*c, e.arg.kind == AnimEventArg::Kind::None ? nullptr : &arg);
    }
    if (!found)
        Warn("event:" + clip.name + ":" + e.method, "no component has a scene method \"" + e.method +
                                                        "\" for the event of clip \"" + clip.name + "\"");
}

// ---------------------------------------------------------------- poses

void Animator::Bind(Playback& p) {
    // Set even when there is no clip, so the search is not repeated. Targets are looked up once
    // per entry into a state, and children added later are not picked up until it is entered
    // again.
    p.bound = true;
    p.bindings.clear();
    const AnimState* s = StateOf(p);
    if (!s || !s->clip) return;
    for (const AnimTrack& track : s->clip->tracks) {
        Binding b;
        Transform* at = &transform();
        size_t pos = 0;
        // Steps down one name at a time: "Panel/Label" finds "Panel" at 0 to 5, then "Label" from
        // 6. An empty path skips the loop and stays on the animator's own object.
        while (at && pos < track.path.size()) {
            size_t next = track.path.find('/', pos);
            if (next == std::string::npos) next = track.path.size();
            at = at->Find(std::string_view(track.path).substr(pos, next - pos));
            pos = next + 1;
        }
        const std::string what = "clip \"" + s->clip->name + "\" animates " + AnimPropertyName(track.property) +
                                 " of \"" + track.path + "\"";
        if (!at) {
            Warn("path:" + s->clip->name + ":" + track.path, what + ", which does not exist");
        } else {
            b.object = &at->object();
            for (const auto& c : at->object().components()) {
                // The first component of the named type is taken, while colour targets are all
                // collected.
                if (track.property == AnimProperty::Enabled && c->typeName() == track.component && !b.component)
                    b.component = c.get();
                if (dynamic_cast<AnimColorTarget*>(c.get())) b.colorTargets.emplace_back(c.get());
            }
            if (track.property == AnimProperty::Enabled && !b.component)
                Warn("component:" + s->clip->name + ":" + track.path + ":" + track.component,
                     what + ", which has no " + track.component);
            if ((track.property == AnimProperty::Color || track.property == AnimProperty::Alpha) &&
                b.colorTargets.empty())
                Warn("color:" + s->clip->name + ":" + track.path, what + ", which has nothing with a colour");
        }
        // Pushed even when nothing was found, because bindings and tracks share an index. Read and
        // Write skip a binding without an object.
        p.bindings.push_back(std::move(b));
    }
}

// Leaves out unchanged when the target is missing, so the caller must fill it first.
void Animator::Read(const AnimTrack& track, Binding& b, float out[4]) {
    SceneObject* o = b.object.get();
    if (!o) return;
    auto put = [&](Vec3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; };
    switch (track.property) {
        case AnimProperty::Position: put(o->transform().localPosition()); break;
        case AnimProperty::Rotation: put(o->transform().localEulerAngles()); break;
        case AnimProperty::Scale: put(o->transform().localScale()); break;
        case AnimProperty::Color:
        case AnimProperty::Alpha:
            // Takes the first colour target that is still there, although Write sets all of them.
            for (const Ref<Component>& ref : b.colorTargets)
                if (auto* target = dynamic_cast<AnimColorTarget*>(ref.get())) {
                    const Color c = target->animColor();
                    if (track.property == AnimProperty::Alpha) out[0] = c.a;
                    else out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
                    break;
                }
            break;
        case AnimProperty::Active: out[0] = o->activeSelf() ? 1.0f : 0.0f; break;
        case AnimProperty::Enabled:
            if (Component* c = b.component.get()) out[0] = c->enabled() ? 1.0f : 0.0f;
            break;
    }
}

// Returns false when the animator is no longer active and enabled, and the caller must then stop
// writing. A missing object counts as success.
bool Animator::Write(const AnimTrack& track, Binding& b, const float v[4]) {
    SceneObject* o = b.object.get();
    if (!o) return true;
    Transform& tr = o->transform();
    const Vec3 x{v[0], v[1], v[2]};
    switch (track.property) {
        case AnimProperty::Position:
            if (!Near(tr.localPosition(), x)) tr.SetLocalPosition(x);
            break;
        case AnimProperty::Rotation: {
            const Quat q = Quat::Euler(x);
            const Quat r = tr.localRotation();
            // A quaternion and its negative are the same rotation, so the absolute dot product is
            // compared: near 1 means the object is already turned that way.
            if (std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w) < 1 - 1e-7f) tr.SetLocalRotation(q);
            break;
        }
        case AnimProperty::Scale:
            if (!Near(tr.localScale(), x)) tr.SetLocalScale(x);
            break;
        case AnimProperty::Color:
        case AnimProperty::Alpha:
            for (const Ref<Component>& ref : b.colorTargets)
                if (auto* target = dynamic_cast<AnimColorTarget*>(ref.get())) {
                    Color c = target->animColor();
                    // An alpha track changes only the opacity and keeps the red, green and blue
                    // that the target has now.
                    if (track.property == AnimProperty::Alpha) c.a = v[0];
                    else c = {v[0], v[1], v[2], v[3]};
                    if (!(c == target->animColor())) target->SetAnimColor(c);
                }
            break;
        case AnimProperty::Active:
            // The threshold lets a flag go through the same blend as numbers: fading from 0 to 1,
            // a weight of 0.4 leaves the object off and 0.5 switches it on.
            o->SetActive(v[0] >= 0.5f);
            break;
        case AnimProperty::Enabled:
            if (Component* c = b.component.get()) c->SetEnabled(v[0] >= 0.5f);
            break;
    }
    // Switching an object or component may have switched this animator off.
    return isActiveAndEnabled();
}

bool Animator::ApplyPose() {
    const AnimState* s = StateOf(current_);
    if (!s || !s->clip) return true;
    if (!current_.bound) Bind(current_);
    const auto& tracks = s->clip->tracks;
    const float t = static_cast<float>(ClipTime(current_));
    float value[4] = {0, 0, 0, 0};

    if (!fading_) {
        if (current_.settled) return true;
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].Sample(t, value);
            if (!Write(tracks[i], current_.bindings[i], value)) return false;
        }
        // Set after the writes, so the end pose is written before they stop. The fade branch does
        // not set it, so a clip that ended during a fade is written once more afterwards.
        current_.settled = !s->loop && current_.time >= s->clip->length;
        return true;
    }

    // Cross-fade: blend each destination track from the matching source track, or
    // from the value it had when the fade began; source-only tracks play on.
    const AnimState* from = StateOf(previous_);
    // Static, so that the reference below stays valid when the source has no clip.
    static const std::vector<AnimTrack> kNone;
    const auto& fromTracks = from && from->clip ? from->clip->tracks : kNone;
    // The source may have been left before it ever wrote a pose, for example when a transition is
    // taken on the first frame after Play.
    if (!previous_.bound) Bind(previous_);
    // Runs once per fade and before the writes below, so Read sees the values from before the
    // destination touched them.
    if (!fadeReady_) {
        fadeReady_ = true;
        fadeMatch_.assign(tracks.size(), -1);
        fadeStart_.assign(tracks.size(), {0, 0, 0, 0});
        for (size_t i = 0; i < tracks.size(); ++i) {
            for (size_t j = 0; j < fromTracks.size(); ++j)
                if (SameTarget(tracks[i], fromTracks[j])) fadeMatch_[i] = static_cast<int>(j);
            if (fadeMatch_[i] < 0) Read(tracks[i], current_.bindings[i], fadeStart_[i].data());
        }
    }
    // With 0.05 s gone of a 0.2 s fade the weight is 0.25.
    const float w = fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
    const float tFrom = static_cast<float>(ClipTime(previous_));
    for (size_t j = 0; j < fromTracks.size(); ++j) {
        // Tracks the destination also has are left to the blend below; the rest are written
        // unweighted.
        if (std::any_of(tracks.begin(), tracks.end(), [&](const AnimTrack& d) { return SameTarget(d, fromTracks[j]); }))
            continue;
        fromTracks[j].Sample(tFrom, value);
        if (!Write(fromTracks[j], previous_.bindings[j], value)) return false;
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        float a[4] = {0, 0, 0, 0};
        // A matched source is sampled at its own moving time, so it keeps animating under the
        // fade; an unmatched track starts from its captured value.
        if (fadeMatch_[i] >= 0) fromTracks[fadeMatch_[i]].Sample(tFrom, a);
        else std::copy(fadeStart_[i].begin(), fadeStart_[i].end(), a);
        tracks[i].Sample(t, value);
        // From 350 to 10 degrees about one axis, blending the numbers would pass through 180
        // halfway; the quaternion blend passes through 0.
        if (tracks[i].property == AnimProperty::Rotation) {
            // Blend rotations the short way round, whatever their Euler angles.
            const Vec3 e = Slerp(Quat::Euler(a[0], a[1], a[2]), Quat::Euler(value[0], value[1], value[2]), w)
                               .EulerAngles();
            value[0] = e.x, value[1] = e.y, value[2] = e.z;
        } else {
            // Scale going from 1.6 to 1 at weight 0.25 gives 1.45.
            for (int k = 0; k < 4; ++k) value[k] = a[k] + (value[k] - a[k]) * w;
        }
        if (!Write(tracks[i], current_.bindings[i], value)) return false;
    }
    return true;
}

}  // namespace vl
