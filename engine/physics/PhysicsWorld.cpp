#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/LibraryMeter.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace vl {

namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 V(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

// Identifies a transform chain and the versions of its links: equal keys mean an
// unchanged world pose. A transform's version moves with its local pose only, so
// the parents count too; reparenting changes the chain itself.
uint64_t ChainKey(const Transform& t) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        h = (h ^ p->version()) * 1099511628211ull;
    }
    return h;
}

// A convex shape for a collider's current world size, grown by `grow` on every side.
std::unique_ptr<btConvexInternalShape> MakeShape(const Collider& c, float grow) {
    if (c.shape() == ColliderShape::Box) {
        Vec3 h = static_cast<const BoxCollider&>(c).worldHalfExtents() + Vec3::One() * grow;
        return std::make_unique<btBoxShape>(Bt(h));
    }
    CapsuleDims d = c.worldCapsule();
    // Bullet's capsule height is the straight part only.
    const float r = d.radius + grow, straight = std::max(0.0f, d.height - 2 * d.radius);
    switch (d.axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

const ColliderProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const ColliderProxy*>(o->getUserPointer()) : nullptr;
}

uint64_t PairKey(uint32_t trigger, uint32_t other) { return (uint64_t(trigger) << 32) | other; }

// A query must see every transform moved since the last sync. Scanning the
// watches costs a cache miss per collider (about 4 us per query at 1,000); a
// count of transform changes kept by the core, Transform::changeCount(), makes
// the scan unnecessary when nothing moved. Used once the core provides it.
template <class T>
constexpr bool kTransformsCountChanges = requires { T::changeCount(); };
template <class T>
uint64_t TransformChanges() {
    if constexpr (kTransformsCountChanges<T>) return T::changeCount();
    else return 0;
}

// The transforms a collider's world pose comes from and their versions when the
// pose was last built. Kept in one packed array so that a query can tell, at
// the cost of a load or two per collider, that nothing moved.
struct PoseWatch {
    static constexpr int kLinks = 4;
    const Transform* link[kLinks];  // the collider's transform, then its parents
    unsigned version[kLinks];
    uint64_t deepKey = 0;  // for chains longer than kLinks
    uint8_t depth = 0;     // 0: never built
    bool deep = false;

    void Capture(const Transform& t) {
        depth = 0;
        deep = false;
        for (const Transform* p = &t; p; p = p->parent()) {
            if (depth == kLinks) {
                deep = true;
                deepKey = ChainKey(t);
                return;
            }
            link[depth] = p;
            version[depth] = p->version();
            ++depth;
        }
    }
    // Checks nearest first and stops at the first change: a reparented transform
    // has a new version, so parents it has left (maybe freed) are never read.
    bool Unchanged() const {
        if (depth == 0) return false;
        for (int k = 0; k < depth; ++k)
            if (link[k]->version() != version[k]) return false;
        return !deep || ChainKey(*link[0]) == deepKey;
    }
};

// Bullet's default pools hold 4,096 contact manifolds and 4,096 pair algorithms
// (about 4 MiB, all of it written at start). Only the queries below take them, one
// pair at a time, so a small pool does; were it ever empty, Bullet allocates more.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

}  // namespace

// A collider's entry in the Bullet world.
struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t id = 0;   // never reused, so pairs outlive nothing they name
    size_t index = 0;  // in Impl::proxies
    btCollisionObject object;
    std::unique_ptr<btConvexInternalShape> shape;
    // What the Bullet pose and shape were built from.
    Vec3 center, fields;
    Vec3 boxHalf;
    CapsuleDims capsule;
    // The world pose, for drawing.
    Vec3 worldCenter;
    Quat worldRotation;
    bool inBullet = false;  // false while its shape is degenerate
    bool reported = false;  // the degenerate shape has been logged
};

struct TriggerPair {
    uint64_t key;
    Ref<Collider> trigger, other;
    bool entered = false;  // its enter has been delivered: leaving owes an exit
};

struct TriggerEvent {
    uint64_t key;
    Ref<Collider> trigger, other;
    bool enter;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    // Every query walks the broadphase tree itself (rays, sweeps, trigger and
    // contact tests): nothing reads Bullet's overlapping pairs. Left on, each moved
    // collider would look up its overlaps in the tree and add them to a pair cache
    // that only grows, which costs most of a frame once a crowd of enemies stands
    // close together.
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase{&noPairs};
    btCollisionWorld bullet{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    std::vector<PoseWatch> watches;  // same order as proxies
    std::vector<RigidBody*> bodies;
    std::vector<TriggerPair> pairs;  // sorted by key: the overlaps after the last step
    uint32_t nextId = 1;

    Impl() { broadphase.m_deferedcollide = true; }  // and no pair search when a collider moves

    // Rebuilds what changed: the pose always, the shape fields too when asked.
    void Sync(ColliderProxy& p, bool fields) {
        if (watches[p.index].Unchanged() && (!fields || (p.collider->ShapeFields() == p.fields && p.collider->center == p.center)))
            return;
        Rebuild(p);
    }
    void SyncAll(bool fields) {
        const uint64_t changes = TransformChanges<Transform>();
        if (!fields && kTransformsCountChanges<Transform> && changes == changesSeen) return;
        for (size_t i = 0; i < proxies.size(); ++i) Sync(*proxies[i], fields);
        changesSeen = changes;
    }
    uint64_t changesSeen = ~uint64_t{0};
    void Rebuild(ColliderProxy& p);
    void UpdateTriggers();
    void Deliver(const std::vector<TriggerEvent>& events);
    TriggerPair* FindPair(uint64_t key) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const TriggerPair& a, uint64_t k) { return a.key < k; });
        return it != pairs.end() && it->key == key ? &*it : nullptr;
    }
};

void PhysicsWorld::Impl::Rebuild(ColliderProxy& p) {
    Collider& c = *p.collider;
    watches[p.index].Capture(c.transform());
    p.fields = c.ShapeFields();
    p.center = c.center;

    std::string problem = c.ShapeProblem();
    if (!problem.empty()) {
        // Changed into something unbuildable while in the world: out until fixed.
        if (p.inBullet) bullet.removeCollisionObject(&p.object);
        p.inBullet = false;
        if (!p.reported) log::Error(c.object().Path() + " " + c.typeName() + ": " + problem + "; collider disabled");
        p.reported = true;
        return;
    }
    p.reported = false;

    bool newShape = !p.shape;
    if (c.shape() == ColliderShape::Box) {
        Vec3 half = static_cast<const BoxCollider&>(c).worldHalfExtents();
        newShape = newShape || !(half == p.boxHalf);
        p.boxHalf = half;
    } else {
        CapsuleDims d = c.worldCapsule();
        newShape = newShape || d.radius != p.capsule.radius || d.height != p.capsule.height || d.axis != p.capsule.axis;
        p.capsule = d;
    }
    if (newShape) {
        // A new shape is safest as a new entry: the broadphase keeps what it knew of the old one.
        if (p.inBullet) bullet.removeCollisionObject(&p.object);
        p.inBullet = false;
        p.shape = MakeShape(c, 0);
        // A box without margin is its own core, which keeps trigger overlaps exact.
        if (c.shape() == ColliderShape::Box) p.shape->setMargin(0);
        p.object.setCollisionShape(p.shape.get());
    }
    p.worldCenter = c.worldCenter();
    p.worldRotation = c.worldRotation();
    p.object.setWorldTransform(btTransform(Bt(p.worldRotation), Bt(p.worldCenter)));
    if (!p.inBullet) {
        bullet.addCollisionObject(&p.object);
        p.inBullet = true;
    } else {
        LibraryMeter::Scope timed;
        bullet.updateSingleAabb(&p.object);
    }
}

// ---------------------------------------------------------------- callbacks
// Bullet calls these during a query; they read the scene and never change it.

namespace {

bool Blocks(const ColliderProxy* p) { return p && !p->collider->isTrigger; }

// Game ray casts: the masked layers, triggers by the setting.
template <class Base>
struct RayFilter : Base {
    RayFilter(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : Base(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p && (LayerBit(p->collider->layer()) & mask) && (triggers || !p->collider->isTrigger);
    }
    int mask;
    bool triggers;
};
using ClosestRay = RayFilter<btCollisionWorld::ClosestRayResultCallback>;
using AllRay = RayFilter<btCollisionWorld::AllHitsRayResultCallback>;

// What a moving shape may run into: blocking colliders outside its own hierarchy.
bool SweepTarget(btBroadphaseProxy* proxy, const Transform& self) {
    const ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return Blocks(p) && !p->collider->transform().IsChildOf(self);
}

struct BlockingRayFilter : btCollisionWorld::ClosestRayResultCallback {
    BlockingRayFilter(const btVector3& from, const btVector3& to, const Transform& self)
        : ClosestRayResultCallback(from, to), self(&self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return SweepTarget(proxy, *self); }
    const Transform* self;
};

struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
    SweepFilter(const btVector3& from, const btVector3& to, const Transform& self)
        : ClosestConvexResultCallback(from, to), self(&self), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return SweepTarget(proxy, *self); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the shape moves along or away from does not stop it; this also
        // lets a shape that starts touching something slide off it.
        if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Transform* self;
    btVector3 dir;
};

struct DeepestContact : btCollisionWorld::ContactResultCallback {
    DeepestContact(const btCollisionObject& probe, const Transform& self) : probe(&probe), self(&self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return SweepTarget(proxy, *self); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar d = cp.getDistance();
        if (d < depth) {
            depth = d;
            // The normal points from the second object to the first.
            push = (w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
        }
        return 0;
    }
    const btCollisionObject* probe;
    const Transform* self;
    btScalar depth = 0;
    btVector3 push{0, 0, 0};
};

// Every broadphase entry whose box meets the query box.
struct AabbCandidates : btBroadphaseAabbCallback {
    explicit AabbCandidates(std::vector<const btCollisionObject*>& out) : out(&out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>* out;
};

// Whether two convex entries overlap (touching counts). GJK on the shapes' cores
// gives their distance; the margins are the rest of each shape.
bool Overlap(const btCollisionObject& a, const btCollisionObject& b) {
    auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (!btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, r)) return true;
    return r.distance <= sa->getMargin() + sb->getMargin();
}

}  // namespace

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : impl_->proxies) {
        if (p->inBullet) impl_->bullet.removeCollisionObject(&p->object);
        p->collider->proxy_ = nullptr;
    }
}

btCollisionWorld* PhysicsWorld::bulletWorld() { return &impl_->bullet; }

int PhysicsWorld::colliderCount() const {
    return int(std::count_if(impl_->proxies.begin(), impl_->proxies.end(),
                             [](const std::unique_ptr<ColliderProxy>& p) { return p->inBullet; }));
}

void PhysicsWorld::Add(Collider& c) {
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    p->id = impl_->nextId++;
    p->index = impl_->proxies.size();
    p->object.setUserPointer(p.get());
    c.proxy_ = p.get();
    impl_->proxies.push_back(std::move(p));
    impl_->watches.emplace_back();
    impl_->Rebuild(*impl_->proxies.back());
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    c.proxy_ = nullptr;
    const uint32_t id = p->id;
    if (p->inBullet) impl_->bullet.removeCollisionObject(&p->object);
    auto& list = impl_->proxies;
    const size_t i = p->index;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        std::swap(impl_->watches[i], impl_->watches.back());
        list[i]->index = i;
    }
    list.pop_back();  // frees p
    impl_->watches.pop_back();

    // Whatever it overlapped, it leaves now, while both sides are still alive.
    std::vector<TriggerEvent> exits;
    std::erase_if(impl_->pairs, [&](TriggerPair& pair) {
        if (uint32_t(pair.key >> 32) != id && uint32_t(pair.key) != id) return false;
        if (pair.entered) exits.push_back({pair.key, std::move(pair.trigger), std::move(pair.other), false});
        return true;
    });
    impl_->Deliver(exits);
}

void PhysicsWorld::Add(RigidBody& b) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &b) == impl_->bodies.end()) impl_->bodies.push_back(&b);
}

void PhysicsWorld::Remove(RigidBody& b) { std::erase(impl_->bodies, &b); }

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(true); }

void PhysicsWorld::SyncPoses() { impl_->SyncAll(false); }

void PhysicsWorld::OnSceneLoaded() {
    SyncTransforms();
    // A freshly built tree of a whole level is worth balancing once.
    impl_->broadphase.optimize();
}

void PhysicsWorld::OnPhysicsStep(float fixedDelta) {
    SyncTransforms();
    // Bodies move in registration order; copy, as none may join or leave meanwhile.
    std::vector<Ref<Component>> bodies(impl_->bodies.begin(), impl_->bodies.end());
    for (auto& b : bodies)
        if (auto* body = static_cast<RigidBody*>(b.get())) body->Integrate(*this, fixedDelta);
    impl_->UpdateTriggers();
}

void PhysicsWorld::MoveObject(SceneObject& object, Vec3 position) {
    object.transform().SetPosition(position);
    for (Collider* c : object.GetComponentsInChildren<Collider>())
        if (c->proxy_) impl_->Sync(*c->proxy_, true);
}

// ---------------------------------------------------------------- queries

namespace {

// Far enough to leave everything in the world: long rays lose precision.
float RayLength(btDbvtBroadphase& broadphase, Vec3 origin, float maxDistance) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    Vec3 far{std::max(std::fabs(origin.x - float(lo.x())), std::fabs(origin.x - float(hi.x()))),
             std::max(std::fabs(origin.y - float(lo.y())), std::fabs(origin.y - float(hi.y()))),
             std::max(std::fabs(origin.z - float(lo.z())), std::fabs(origin.z - float(hi.z())))};
    return std::min(maxDistance, far.Length() + 1.0f);
}

bool ValidRay(Vec3 origin, Vec3 direction, float maxDistance) {
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
           direction.SqrLength() > 1e-12f && !(maxDistance <= 0) && !std::isnan(maxDistance);
}

RaycastHit MakeHit(const btCollisionObject* o, const btVector3& point, const btVector3& normal, Vec3 origin) {
    RaycastHit hit;
    hit.point = V(point);
    hit.normal = V(normal).Normalized();
    hit.distance = Distance(origin, hit.point);
    hit.collider = ProxyOf(o)->collider;
    hit.object = &hit.collider->object();
    return hit;
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask) {
    if (!ValidRay(origin, direction, maxDistance) || impl_->proxies.empty()) return false;
    impl_->SyncAll(false);
    const Vec3 dir = direction.Normalized();
    const btVector3 from = Bt(origin), to = Bt(origin + dir * RayLength(impl_->broadphase, origin, maxDistance));
    ClosestRay cb(from, to, layerMask, settings_.queriesHitTriggers);
    {
        LibraryMeter::Scope timed;
        impl_->bullet.rayTest(from, to, cb);
    }
    if (!cb.hasHit()) return false;
    hit = MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, origin);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (!ValidRay(origin, direction, maxDistance) || impl_->proxies.empty()) return hits;
    impl_->SyncAll(false);
    const Vec3 dir = direction.Normalized();
    const btVector3 from = Bt(origin), to = Bt(origin + dir * RayLength(impl_->broadphase, origin, maxDistance));
    AllRay cb(from, to, layerMask, settings_.queriesHitTriggers);
    {
        LibraryMeter::Scope timed;
        impl_->bullet.rayTest(from, to, cb);
    }
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        hits.push_back(MakeHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i], origin));
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool PhysicsWorld::BlockingRaycast(const Collider& self, Vec3 origin, Vec3 direction, float maxDistance,
                                   RaycastHit& hit) {
    if (!ValidRay(origin, direction, maxDistance)) return false;
    const btVector3 from = Bt(origin),
                    to = Bt(origin + direction.Normalized() * RayLength(impl_->broadphase, origin, maxDistance));
    BlockingRayFilter cb(from, to, self.transform());
    {
        LibraryMeter::Scope timed;
        impl_->bullet.rayTest(from, to, cb);
    }
    if (!cb.hasHit()) return false;
    hit = MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, origin);
    return true;
}

bool PhysicsWorld::Sweep(const Collider& self, Vec3 from, Vec3 delta, float skin, SweepHit& hit) {
    const float length = delta.Length();
    if (length < 1e-6f || !std::isfinite(length)) return false;
    auto shape = MakeShape(self, std::max(0.0f, skin));
    const btQuaternion rot = Bt(self.worldRotation());
    const btTransform a(rot, Bt(from)), b(rot, Bt(from + delta));
    SweepFilter cb(a.getOrigin(), b.getOrigin(), self.transform());
    {
        LibraryMeter::Scope timed;
        impl_->bullet.convexSweepTest(shape.get(), a, b, cb);
    }
    if (!cb.hasHit()) return false;
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = V(cb.m_hitPointWorld);
    hit.normal = V(cb.m_hitNormalWorld).Normalized();
    hit.collider = ProxyOf(cb.m_hitCollisionObject)->collider;
    return true;
}

Vec3 PhysicsWorld::Depenetration(const Collider& self, Vec3 at, float skin) {
    auto shape = MakeShape(self, std::max(0.0f, skin));
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    const btQuaternion rot = Bt(self.worldRotation());
    Vec3 total{};
    // Each round leaves the deepest overlap; a corner takes two or three.
    for (int round = 0; round < 4; ++round) {
        probe.setWorldTransform(btTransform(rot, Bt(at + total)));
        DeepestContact cb(probe, self.transform());
        {
            LibraryMeter::Scope timed;
            impl_->bullet.contactTest(&probe, cb);
        }
        if (cb.depth > -1e-4f) break;
        total += V(cb.push);
    }
    return total;
}

// ---------------------------------------------------------------- triggers

void PhysicsWorld::Impl::UpdateTriggers() {
    struct Found {
        uint64_t key;
        const ColliderProxy *trigger, *other;
    };
    std::vector<Found> now;
    std::vector<const btCollisionObject*> candidates;
    AabbCandidates query(candidates);
    for (const auto& p : proxies) {
        if (!p->inBullet || !p->collider->isTrigger) continue;
        candidates.clear();
        const btBroadphaseProxy* box = p->object.getBroadphaseHandle();
        LibraryMeter::Scope timed;  // the trigger pass: broadphase query and exact overlaps
        broadphase.aabbTest(box->m_aabbMin, box->m_aabbMax, query);
        const SceneObject* owner = &p->collider->object();
        for (const btCollisionObject* o : candidates) {
            const ColliderProxy* other = ProxyOf(o);
            // Triggers meet every blocking collider except their own object's.
            if (!Blocks(other) || &other->collider->object() == owner) continue;
            if (Overlap(p->object, *o)) now.push_back({PairKey(p->id, other->id), p.get(), other});
        }
    }
    std::sort(now.begin(), now.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
    now.erase(std::unique(now.begin(), now.end(), [](const Found& a, const Found& b) { return a.key == b.key; }),
              now.end());

    // Merge with the pairs of the previous step: left ones exit, new ones enter.
    std::vector<TriggerPair> next;
    std::vector<TriggerEvent> exits, enters;
    next.reserve(now.size());
    auto& old = pairs;
    size_t i = 0, j = 0;
    while (i < old.size() || j < now.size()) {
        if (j == now.size() || (i < old.size() && old[i].key < now[j].key)) {
            if (old[i].entered) exits.push_back({old[i].key, std::move(old[i].trigger), std::move(old[i].other), false});
            ++i;
        } else if (i == old.size() || now[j].key < old[i].key) {
            TriggerPair pair{now[j].key, now[j].trigger->collider, now[j].other->collider};
            enters.push_back({pair.key, pair.trigger, pair.other, true});
            next.push_back(std::move(pair));
            ++j;
        } else {
            next.push_back(std::move(old[i]));
            ++i;
            ++j;
        }
    }
    old = std::move(next);
    Deliver(exits);
    Deliver(enters);
}

std::vector<Collider*> PhysicsWorld::TriggerContacts(const Collider& trigger) const {
    std::vector<Collider*> out;
    for (const TriggerPair& p : impl_->pairs)
        if (p.trigger.get() == &trigger)
            if (Collider* o = p.other.get()) out.push_back(o);
    return out;
}

namespace {

// To every live component of the receiver's object, disabled ones included.
void Send(Collider& receiver, Collider& other, bool enter) {
    SceneObject& object = receiver.object();
    Ref<SceneObject> keep(&object);
    Ref<Collider> otherRef(&other);
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (!keep || !otherRef) return;
        Component* c = object.components()[i].get();
        if (c->destroyed()) continue;
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}

}  // namespace

void PhysicsWorld::Impl::Deliver(const std::vector<TriggerEvent>& events) {
    // Handlers may enable, disable or move colliders; each event is checked again
    // when its turn comes.
    for (const TriggerEvent& e : events) {
        Collider* t = e.trigger.get();
        Collider* o = e.other.get();
        if (!t || !o) continue;
        if (e.enter) {
            TriggerPair* pair = FindPair(e.key);
            if (!pair) continue;  // left again before its turn came
            pair->entered = true;
        }
        Send(*t, *o, e.enter);
        t = e.trigger.get();
        o = e.other.get();
        if (!t || !o) continue;
        Send(*o, *t, e.enter);
    }
}

// ---------------------------------------------------------------- drawing

void PhysicsWorld::DrawColliders(DebugDraw& draw) const {
    for (const auto& p : impl_->proxies) {
        if (!p->inBullet) continue;
        const Collider& c = *p->collider;
        Color color = c.isTrigger ? DebugColors::Trigger : (dynamic_cast<const CharacterMover*>(&c) ? DebugColors::Mover : DebugColors::Collider);
        if (c.shape() == ColliderShape::Box) {
            draw.Box(p->worldCenter, p->boxHalf, p->worldRotation, color);
        } else {
            Vec3 axis;
            (&axis.x)[std::clamp(p->capsule.axis, 0, 2)] = std::max(0.0f, p->capsule.height * 0.5f - p->capsule.radius);
            axis = p->worldRotation * axis;
            draw.Capsule(p->worldCenter - axis, p->worldCenter + axis, p->capsule.radius, color);
        }
    }
}

}  // namespace vl
