/*
 * Drives a walking character that carries objects between zones. Input or bound buttons set
 * isWalking, and WalkSequence keeps writing the body's velocity until that flag clears. Entering a
 * zone records what PickUp or PutDown will later act on and shows the matching button, so those
 * two methods depend on an earlier trigger event. isCarrying decides which kind of zone responds.
 */
#include "game/enemies/PersonControl.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribePersonControl(Registry& registry) {
    registry.AddComponent<PersonControl>()
        .Field("forwardSpeed", &PersonControl::forwardSpeed)
        .Field("isWalking", &PersonControl::isWalking)
        .Field("isCarrying", &PersonControl::isCarrying)
        .Field("holdPoint", &PersonControl::holdPoint, kRequired)
        .Field("pickUpButton", &PersonControl::pickUpButton, kRequired)
        .Field("dropButton", &PersonControl::dropButton, kRequired)
        .Field("carriedObject", &PersonControl::carriedObject)
        .Field("dropSpot", &PersonControl::dropSpot)
        .Field("dropPosition", &PersonControl::dropPosition)
        .Method("StartWalking", &PersonControl::StartWalking)
        .Method("StopWalking", &PersonControl::StopWalking)
        .Method("PickUp", &PersonControl::PickUp)
        .Method("PutDown", &PersonControl::PutDown);
}

namespace {
void SetActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* s = o.get()) s->SetActive(active);
}
}  // namespace

void PersonControl::OnCreate() {
    isCarrying = false;
    body = GetComponent<RigidBody>();
    if (!body) log::Error(object().Path() + " PersonControl: no RigidBody on the character; it cannot walk");
}

void PersonControl::OnEnable() {
    animator = GetComponent<Animator>();
    // Enabling begins at a standstill, whatever value the scene gave isWalking.
    isWalking = false;
}

void PersonControl::OnFrame() {
    const Input& input = world().input();
    if (input.GetKey(Key::W)) StartWalking();
    if (input.GetKeyUp(Key::W)) StopWalking();
}

void PersonControl::StartWalking() {
    Animator* a = animator.get();
    // A character whose animator has "isDeath" set cannot start walking; without an animator it
    // walks unanimated.
    if (a && a->GetBool("isDeath")) return;
    if (a) a->SetFloat("Speed", 1);
    isWalking = true;
    // Holding W starts one a frame; they all do the same and all end with the walk.
    StartSequence(WalkSequence());
}

Sequence PersonControl::WalkSequence() {
    while (isWalking) {
        walkDirection = transform().forward();
        // With forwardSpeed 10 and a frame of 0.02 s the velocity is 10 * 0.02 = 0.2 along the
        // forward direction.
        if (RigidBody* b = body.get()) b->velocity = walkDirection * forwardSpeed * time().deltaTime;
        co_await NextFrame();
    }
}

void PersonControl::StopWalking() {
    if (Animator* a = animator.get()) a->SetFloat("Speed", 0);
    // Clearing the flag ends each running WalkSequence when it next resumes. The loop does not
    // zero the velocity on leaving, so that is done here.
    isWalking = false;
    if (RigidBody* b = body.get()) b->velocity = Vec3::Zero();
}

void PersonControl::OnTriggerEnter(Collider& other) {
    SceneObject& zone = other.object();
    // The empty-handed test also protects carriedObject: passing another pick-up zone while
    // carrying must not replace the object that PutDown will release.
    if (zone.CompareTag("objPickup") && !isCarrying) {
        carriedObject = &zone;
        SetActive(pickUpButton, true);
    } else if (zone.CompareTag("objLower") && isCarrying) {
        SetActive(dropButton, true);
        // The drop position is copied on entry, so PutDown uses the place the zone had at that
        // moment.
        dropPosition = zone.transform().position();
        dropSpotCollider = zone.GetComponent<CapsuleCollider>();
        dropSpot = &zone;
    }
}

// Leaving hides the button only; the recorded object and drop spot stay as they were.
void PersonControl::OnTriggerExit(Collider& other) {
    SceneObject& zone = other.object();
    if (zone.CompareTag("objPickup")) SetActive(pickUpButton, false);
    else if (zone.CompareTag("objLower")) SetActive(dropButton, false);
}

void PersonControl::PickUp() {
    SceneObject* carried = carriedObject.get();
    Transform* hold = holdPoint.get();
    // Both references are checked before anything changes, so a failed pick-up leaves the object,
    // the flag and the button untouched.
    if (!carried || !hold) {
        log::Error(object().Path() + " PersonControl: PickUp with " +
                   (carried ? "no holdPoint set" : "no pick-up zone entered") + "; nothing is picked up");
        return;
    }
    // Off while carried: the object rides with the character and must not block
    // its body or walk into other zones.
    for (Collider* c : carried->GetComponents<Collider>()) c->SetEnabled(false);
    carried->transform().SetPosition(hold->position());
    carried->transform().SetParent(hold, true);
    isCarrying = true;
    SetActive(pickUpButton, false);
}

void PersonControl::PutDown() {
    // Without this guard a stray call could move an object that was recorded by a zone but not
    // picked up.
    if (!isCarrying) return;
    // The zone is spent: no further drop there.
    if (CapsuleCollider* zone = dropSpotCollider.get()) zone->SetEnabled(false);
    if (SceneObject* carried = carriedObject.get()) {
        // The object is detached from holdPoint first, so it no longer follows the character once
        // placed. Its rotation is then reset to zero, and its colliders stay off.
        carried->transform().SetParent(nullptr, true);
        carried->transform().SetPosition(dropPosition);
        carried->transform().SetEulerAngles(Vec3::Zero());
    }
    isCarrying = false;
    SetActive(dropButton, false);
    // The zone's marker gives way to the object standing there.
    if (SceneObject* spot = dropSpot.get())
        if (Renderer* marker = spot->GetComponent<Renderer>()) marker->SetEnabled(false);
}

}  // namespace vl
