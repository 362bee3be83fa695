/*
 * Forwards a component's calls to its object and that object's world, which does the scheduling
 * and the bookkeeping of active components; except in SetEnabled, the object is used unchecked, so
 * the component must already be attached to one.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace vl {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const Time& Component::time() const { return object_->world().time(); }
const std::string& Component::typeName() const { return *typeName_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is attached there is no world to tell, so only the flag is kept.
    if (object_) object_->world().UpdateActiveEnabled(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) { return world().StartSequence(*this, std::move(sequence)); }
void Component::StopAllSequences() { world().StopSequences(*this); }
void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
    world().AddInvoke(*this, name, std::move(call), delay, 0, false);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float first, float period) {
    world().AddInvoke(*this, name, std::move(call), first, period, true);
}
// A null name stands for all of this component's calls, while the overload below passes the one to
// cancel.
void Component::CancelInvoke() { world().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(*this, &name); }
bool Component::IsInvoking(const std::string& name) const { return world().IsInvoking(*this, name); }

}  // namespace vl
