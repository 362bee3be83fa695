/*
 * Derives world placement from local position, rotation and scale by walking up the parents, and
 * moves objects between parents. The world getters compute their result anew on each call; the
 * world setters convert into the parent's space and hand over to the local setters. SetParent also
 * moves ownership between child lists and brings the active state in line with the new parent.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace vl {

Transform* Transform::parent() const {
    SceneObject* p = object().parentObject();
    return p ? &p->transform() : nullptr;
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat q) {
    Transform* p = parent();
    // World rotation is parent times local, so the inverse of the parent's rotation on the left
    // leaves the local part.
    SetLocalRotation(p ? p->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Scale(p->localScale_, s);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (1,0,0), the local
    // point (3,0,0) becomes (7,0,0) in the parent's space.
    Vec3 v = localPosition_ + localRotation_ * Scale(localScale_, local);
    Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = parent();
    Vec3 v = p ? p->InverseTransformPoint(world) : world;
    v = localRotation_.Inverse() * (v - localPosition_);
    // An axis scaled to nothing has no inverse; its coordinate becomes 0 and not infinity.
    auto inv = [](float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; };
    return Scale(v, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 pos) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat r = Quat::AngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::Rotate(Vec3 e, Space space) {
    Quat r = Quat::Euler(e);
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::LookAt(Vec3 point, Vec3 worldUp) {
    if (!Finite(point.x, point.y, point.z, 0, "point to look at")) return;
    Vec3 d = point - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::RefuseNonFinite(const char* what) {
    if (refusedNonFinite_) return;
    refusedNonFinite_ = true;
    log::Error(object().Path() + ": ignored a " + what + " that is not made of finite numbers (further ones are ignored silently)");
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& o = object();
    SceneObject* oldParent = o.parentObject();
    SceneObject* np = newParent ? &newParent->object() : nullptr;
    if (np == oldParent) return;
    for (SceneObject* a = np; a; a = a->parent_)
        if (a == &o) return;  // would make a cycle
    // Read before the detach, because these getters follow parent_, which changes below.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    World& w = o.world();
    std::unique_ptr<SceneObject> owned;
    w.DetachObject(o, owned);
    o.parent_ = np;
    if (np) np->children_.push_back(std::move(owned));
    else w.roots_.push_back(std::move(owned));
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = np ? np->transform().lossyScale() : Vec3::One();
        // A world scale of 4 under a parent scale of 2 gives a local 2; under a parent scale near
        // zero the world value is kept as the local one.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    Touch();
    // Settled last, so steps run by the activation change find the object already in its new
    // place.
    bool shouldBeActive = o.activeSelf_ && (!np || np->activeInHierarchy_) && !o.building_;
    if (shouldBeActive && !o.activeInHierarchy_) w.ActivateTree(o);
    else if (!shouldBeActive && o.activeInHierarchy_) w.DeactivateTree(o);
}

int Transform::childCount() const { return static_cast<int>(object().children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& ch = object().children_;
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return &ch[index]->transform();
}

Transform* Transform::Find(std::string_view childName) const {
    // Looks at direct children only, and the first match wins.
    for (const auto& ch : object().children_)
        if (ch->name() == childName) return &ch->transform();
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const SceneObject& o = object();
    const auto& list = o.parent_ ? o.parent_->children_ : o.world().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &o) return static_cast<int>(i);
    return -1;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

}  // namespace vl
