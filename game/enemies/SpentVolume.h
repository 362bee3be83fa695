#pragma once
// One-shot scare volumes: a box trigger on the behaviour's own object that fires
// once and is then switched off for the rest of the scene.
namespace vl {

class Collider;
class Component;

// Whether an enter event is about the owner's own volume while it is still live:
// its box collider is enabled and what entered is a solid collider (a trigger
// meeting the owner means the owner's object walked into someone else's volume).
bool IsOwnLiveVolume(const Component& owner, const Collider& entered);
// Disables the box collider on the owner's object, so the volume never fires again.
void SwitchOffVolume(const Component& owner);

}  // namespace vl
