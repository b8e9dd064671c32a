/*
 * Keeps the objects of a scene and decides when their components hear each callback. Attached
 * components are filed into lists by callback mask, and the phases walk those lists, skipping what
 * is destroyed, disabled, inactive or not yet started. While something is being built, creation
 * callbacks are held back until the outermost build ends. Destruction has two stages: marking
 * flags the subtree, empties references to it and releases back-end resources at once, while the
 * last callbacks and the freeing wait for the end of the frame. Raw component pointers therefore
 * stay usable during the phases.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

// Lists parents before their children. Callers walk this copy, so callbacks may change the
// hierarchy meanwhile; destroyed objects are included and must be skipped.
void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (SceneObject* c : root.children()) collectSubtree(*c, out);
}

// Back-end resources go joints first, then shapes, then bodies, so that nothing refers to a
// Box2D object that is already gone.
int releaseRank(const Component& c) {
    if (dynamic_cast<const Joint*>(&c)) return 0;
    if (dynamic_cast<const Collider*>(&c)) return 1;
    if (dynamic_cast<const RigidBody*>(&c)) return 2;
    return 3;
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    // The final callbacks run while objects and physics still exist; then the objects go before
    // the world their components use.
    unload();
    objects_.clear();
    physics_.reset();
}

void Scene::unload() {
    if (unloading_) return;
    unloading_ = true;
    // Suspended routines are destroyed first, while the components that their locals may refer to
    // are still allocated.
    for (RunningRoutine& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    for (auto& o : objects_) {
        // Roots are enough, since marking takes the whole subtree.
        if (!o->parent() && !o->destroyed()) markDestroyed(*o);
    }
    freeDestroyed();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextObjectId_++));
    SceneObject& o = *objects_.back();
    // Ids only grow, so appending keeps the tag's list in id order, which tagChanged relies on for
    // its binary search.
    tagIndex_[o.tag()].push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

SceneObject& Scene::instantiate(const Template& tmpl, Vec2 position, float rotation, bool active,
                                SceneObject* parent) {
    // While the depth is above 0, componentAttached creates nothing. A template that instantiates
    // another goes from 1 to 2 and back, and only the return to 0 runs creation for the outermost
    // root.
    ++buildDepth_;
    SceneObject& root = createObject(tmpl.name + "(Clone)", parent);
    if (!active) {
        // The flags are written directly, so no activation callbacks fire. Children built below
        // copy the inactive state, and creation waits until the object is activated.
        root.activeSelf_ = false;
        root.activeInHierarchy_ = false;
    }
    root.setPosition(position);
    root.setRotation(rotation);
    if (tmpl.build) tmpl.build(root);
    --buildDepth_;
    if (buildDepth_ == 0) runCreation(root);
    return root;
}

void Scene::runCreation(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        // By index, with the size read again each time: onCreate may add components and move the
        // vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) createComponent(*o->components_[i]);
    }
}

// A disabled component on an active object still hears onCreate; only onEnable waits. The flag is
// set before the call, so a nested call cannot repeat onCreate. The second test is needed because
// onCreate may disable, destroy or deactivate.
void Scene::createComponent(Component& c) {
    if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy_) enableComponent(c);
}

void Scene::enableComponent(Component& c) {
    c.onEnable();
    // Toggling before the first start can queue a component twice; flushStarts skips the entry
    // that comes after the start.
    if (!c.started_ && !c.destroyed_) pendingStarts_.push_back(&c);
}

void Scene::disableComponent(Component& c) {
    // This only flags the routines that exist now; one that onDisable starts is not affected.
    stopRoutinesOf(c);
    c.onDisable();
}

// A mask of kCallFrame and kCallPointer (1 + 16 = 17) enters the frame list alone: pointer
// callbacks are found through the hovered object instead. Components are listed even when
// disabled, as the walk filters them.
void Scene::componentAttached(Component& c) {
    if (c.callbacks_ & kCallFrame) frameList_.push_back(&c);
    if (c.callbacks_ & kCallPhysicsStep) physicsList_.push_back(&c);
    if (c.callbacks_ & kCallFrameEnd) frameEndList_.push_back(&c);
    if (c.callbacks_ & kDrawnInWorld) drawnList_.push_back(&c);
    // Must be matched by listenerRemoved with the same mask, which markComponentDestroyed does.
    if (c.callbacks_ & (kCallContact | kCallTrigger)) physics_->listenerAdded(c.callbacks_);
    if (buildDepth_ == 0) createComponent(c);
}

void Scene::componentEnabledChanged(Component& c) {
    c.onActivationChanged();
    // A component not yet created gets its callbacks from createComponent once its object becomes
    // active.
    if (!c.created_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_)
        enableComponent(c);
    else
        disableComponent(c);
}

void Scene::activationChanged(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    std::vector<bool> wasActive;
    // The old states must be read before the refresh overwrites them. Only objects whose effective
    // state flips get callbacks: a child that was itself inactive stays untouched when its parent
    // is switched off.
    for (SceneObject* o : subtree) wasActive.push_back(o->activeInHierarchy_);
    root.refreshActiveInHierarchy();
    for (size_t i = 0; i < subtree.size(); ++i) {
        SceneObject& o = *subtree[i];
        if (o.destroyed_ || wasActive[i] == o.activeInHierarchy_) continue;
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.destroyed_) continue;
            c.onActivationChanged();
            if (buildDepth_ > 0) continue;  // a finished instance gets its callbacks in one go
            if (o.activeInHierarchy_)
                createComponent(c);
            else if (c.created_ && c.enabled_)
                disableComponent(c);
        }
    }
}

// The object must already carry its new tag here, which is why the old one is passed in.
void Scene::tagChanged(SceneObject& o, const std::string& oldTag) {
    std::erase(tagIndex_[oldTag], &o);
    auto& list = tagIndex_[o.tag()];
    // Inserting by id keeps the list oldest first: id 5 goes between 3 and 9.
    auto at = std::lower_bound(list.begin(), list.end(), &o,
                               [](SceneObject* a, SceneObject* b) { return a->id() < b->id(); });
    list.insert(at, &o);
}

std::vector<SceneObject*> Scene::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return found;
    for (SceneObject* o : it->second) {
        if (!o->destroyed_ && o->activeInHierarchy_) found.push_back(o);
    }
    return found;
}

SceneObject* Scene::find(const std::string& name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name() == name) return o.get();
    }
    return nullptr;
}

Camera* Scene::mainCamera() const {
    Camera* found = nullptr;
    forEachWithTag("MainCamera", [&](SceneObject& o) {
        Camera* cam = o.getComponent<Camera>();
        // The walk cannot stop early, so the test on found keeps the first match.
        if (!found && cam && cam->enabled()) found = cam;
    });
    return found;
}

void Scene::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    markDestroyed(object);
}

void Scene::destroy(SceneObject& object, float delay) {
    if (delay <= 0) return destroy(object);
    // The target is held as a reference, so an object destroyed sooner simply drops out. At time
    // 10 a delay of 2.5 falls due at 12.5.
    delayedDestroys_.push_back({&object, engine_->time().time + delay});
}

void Scene::destroy(Component& c) {
    if (c.destroyed_) return;
    markComponentDestroyed(c);
    // Resources go back now, but onDisable and onDestroy come later, from freeDestroyed.
    c.onReleased();
}

void Scene::markComponentDestroyed(Component& c) {
    c.destroyed_ = true;
    doomedComponents_.push_back(&c);
    // From here on references to the component read as empty, which endRoutinesOfDestroyed uses to
    // find its routines.
    handles::invalidate(c.handle_);
    if (c.callbacks_ & (kCallContact | kCallTrigger)) physics_->listenerRemoved(c.callbacks_);
}

// Marks the whole subtree before any onReleased runs, so each such call already sees its relatives
// as destroyed. Parts that were destroyed earlier are skipped and not released twice.
void Scene::markDestroyed(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    std::vector<Component*> comps;
    for (SceneObject* o : subtree) {
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        doomedObjects_.push_back(o);
        handles::invalidate(o->handle_);
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            markComponentDestroyed(*c);
            comps.push_back(c.get());
        }
    }
    // A body, a shape and a joint with ranks 2, 1 and 0 are released as joint, shape, body. Equal
    // ranks keep hierarchy order.
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return releaseRank(*a) < releaseRank(*b); });
    for (Component* c : comps) c->onReleased();
}

void Scene::flushStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        // Swapped out because onStart may queue more components while the batch is walked.
        batch.swap(pendingStarts_);
        std::vector<Component*> waiting;
        for (Component* c : batch) {
            if (c->destroyed_ || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            // Set even for classes without onStart, since forEachListed passes over anything not
            // started.
            c->started_ = true;
            if (c->callbacks_ & kCallStart) c->onStart();
        }
        pendingStarts_.insert(pendingStarts_.end(), waiting.begin(), waiting.end());
        // If one of two components starts and queues a third while the other sleeps, two are
        // pending against one waiting, so another round runs. Once the third has started, one
        // equals one and the loop ends.
        if (pendingStarts_.size() == waiting.size()) break;  // only sleepers are left
    }
}

template <class Fn>
void Scene::forEachListed(std::vector<Component*>& list, Fn fn) {
    size_t count = list.size();  // components added meanwhile wait for the next round
    // An index survives growth of the list by a callback. Entries leave only in freeBatch, so
    // positions do not shift during a walk.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_)
            continue;
        fn(*c);
    }
}

void Scene::runPhysicsPhase(float scaledFrameTime) {
    Time& t = engine_->time();
    accumulator_ += scaledFrameTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    // The small tolerance lets a sum that rounding left just short of a step still count. With a
    // step of 0.02, a frame of 0.05 takes two steps and leaves 0.01 for the next frame.
    while (accumulator_ + 1e-7 >= step && steps < t.maxStepsPerFrame) {
        accumulator_ -= step;
        ++steps;
        runPhysicsStep();
    }
    // Time that the step cap could not take is dropped rather than piled up.
    if (steps == t.maxStepsPerFrame && accumulator_ > step) accumulator_ = 0;
    physics_->endPhase();
}

float Scene::interpolationFraction() const {
    double step = engine_->time().fixedDeltaTime;
    // A remainder of 0.01 with a step of 0.02 gives 0.5. The clamp also catches the slightly
    // negative remainder that the tolerance can leave; a step of 0 gives 1, the latest state.
    return step > 0 ? static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)) : 1.0f;
}

void Scene::runPhysicsStep() {
    Time& t = engine_->time();
    // Repeated for each step, so that components made during the previous one are started before
    // their first onPhysicsStep.
    flushStarts();
    float frameDelta = t.deltaTime;
    // Code called during the step reads the fixed step as deltaTime; the frame's own value is put
    // back afterwards for the later phases.
    t.deltaTime = t.fixedDeltaTime;
    t.inPhysicsStep = true;
    forEachListed(physicsList_, [](Component& c) { c.onPhysicsStep(); });
    physics_->step(t.fixedDeltaTime);
    t.inPhysicsStep = false;
    t.deltaTime = frameDelta;
}

void Scene::runPointerPhase() {
    Input& in = engine_->input();
    // The interface heard the pointer in its own stage, camera or not, and may keep it from the
    // world.
    bool interfaceHolds =
        in.pointerAvailable() && engine_->pointerOverInterface(in.pointerPosition());
    Collider* hit = nullptr;
    Camera* cam = mainCamera();
    if (cam && in.pointerAvailable() && !interfaceHolds) {
        hit = physics_->colliderAt(cam->screenToWorld(in.pointerPosition()));
    }
    // Also called with null, so that the collider last hovered hears onPointerLeave when the
    // pointer goes or the interface covers it.
    dispatchPointer(hit);
}

void Scene::dispatchPointer(Collider* hit) {
    auto send = [](Collider* target, void (Component::*callback)()) {
        if (!target || !target->object().activeInHierarchy()) return;
        auto& comps = target->object().components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            // Checked again for each component, because an earlier handler may have disabled the
            // next one or destroyed the collider.
            if ((c.callbacks() & kCallPointer) && c.isActiveAndEnabled() && !target->destroyed())
                (c.*callback)();
        }
    };
    // Comes up empty if the collider was destroyed since the last frame, and then no leave is
    // sent.
    Collider* previous = hovered_.get();
    if (previous != hit) {
        send(previous, &Component::onPointerLeave);
        hovered_ = hit;
        send(hit, &Component::onPointerEnter);
    }
    // Read again rather than using hit, as the enter handler may have destroyed it. A new target
    // hears enter and over in the same frame.
    send(hovered_.get(), &Component::onPointerOver);
}

void Scene::runFramePhase() {
    flushStarts();
    forEachListed(frameList_, [](Component& c) { c.onFrame(); });
}

void Scene::runFrameEndPhase() {
    // Starts are not flushed here, so a component queued since the last flush is left out of this
    // phase.
    forEachListed(frameEndList_, [](Component& c) { c.onFrameEnd(); });
}

void Scene::registerRoutine(Task::Handle handle, Component& owner) {
    // Listed before it first runs, so that stopRoutinesOf can find it from inside its own body.
    routines_.push_back({handle, &owner});
    RunningRoutine& r = routines_.back();
    handle.resume();  // runs up to its first wait
    if (handle.done()) {
        handle.promise().state->finished = true;
        handle.destroy();
        // The slot is emptied, not erased, because runRoutinePhase may be walking the deque by
        // index.
        r.handle = {};
    }
}

void Scene::stopRoutinesOf(const Component& owner) {
    for (RunningRoutine& r : routines_) {
        if (r.handle && r.owner.id() == owner.handleId())
            r.handle.promise().state->stopRequested = true;
    }
}

// Returns false when the routine has ended or must end, and true while it still waits. A routine
// it waits on counts as over once finished or asked to stop; after that both the wake frame and
// the wake time must be reached.
bool Scene::resumeRoutine(RunningRoutine& r) {
    Task::promise_type& p = r.handle.promise();
    Component* owner = r.owner.get();
    if (!owner || p.state->stopRequested || !owner->object().activeInHierarchy()) return false;
    if (p.waitingOn && !p.waitingOn->finished && !p.waitingOn->stopRequested) return true;
    const Time& t = engine_->time();
    if (t.frameCount < p.wakeFrame || t.time + 1e-6 < p.wakeAt) return true;
    // Cleared before resuming, so that a new wait set by the routine is kept.
    p.waitingOn.reset();
    Task::Handle h = r.handle;
    h.resume();
    return !h.done();
}

void Scene::runRoutinePhase() {
    // Routines started during this pass have already run to their first wait and are next looked
    // at in the following frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) continue;
        if (resumeRoutine(routines_[i])) continue;
        Task::Handle h = routines_[i].handle;
        // Set for stopped routines too, so that whatever waits on them can go on.
        h.promise().state->finished = true;
        h.destroy();
        routines_[i].handle = {};
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::processDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    double now = engine_->time().time;
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (d.target && d.at > now + 1e-9) return false;
        // Entries whose target is already gone are taken out here as well. Destroying waits until
        // the list is settled, because onReleased may schedule more.
        due.push_back(d);
        return true;
    });
    for (DelayedDestroy& d : due) {
        if (SceneObject* o = d.target.get()) destroy(*o);
    }
}

void Scene::endFrame() {
    processDelayedDestroys();
    freeDestroyed();
}

void Scene::freeDestroyed() {
    // onDestroy may destroy more; what it destroys hears onDestroy in the next round.
    for (int round = 0; round < 16 && !(doomedComponents_.empty() && doomedObjects_.empty());
         ++round) {
        std::vector<Component*> components;
        std::vector<SceneObject*> objects;
        components.swap(doomedComponents_);
        objects.swap(doomedObjects_);
        // Routines go before the callbacks and the freeing, while their owners are still
        // allocated.
        endRoutinesOfDestroyed();
        for (Component* c : components) {
            // A component that was never created hears neither onDisable nor onDestroy.
            if (!c->created_) continue;
            c->created_ = false;  // each hears it once
            if (c->enabled_ && c->object_->activeInHierarchy_) c->onDisable();
            c->onDestroy();
        }
        freeBatch(components, objects);
    }
}

void Scene::endRoutinesOfDestroyed() {
    for (RunningRoutine& r : routines_) {
        if (r.handle && !r.owner) {
            r.handle.promise().state->finished = true;
            r.handle.destroy();
            r.handle = {};
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::freeBatch(const std::vector<Component*>& components,
                      const std::vector<SceneObject*>& objects) {
    // Marked up front, so that the unlinking below can skip parents and owners that go in the same
    // batch.
    for (SceneObject* o : objects) o->freeing_ = true;
    // A component destroyed by an onDestroy in this round still has created_ set if it was ever
    // created, and stays listed until its own round.
    auto heard = [](Component* c) { return c->destroyed_ && !c->created_; };
    std::erase_if(frameList_, heard);
    std::erase_if(physicsList_, heard);
    std::erase_if(frameEndList_, heard);
    std::erase_if(drawnList_, heard);
    std::erase_if(pendingStarts_, heard);
    for (Component* c : components) {  // destroyed on their own, on objects that stay
        if (c->object_->freeing_) continue;
        std::erase_if(c->object_->components_, [c](const auto& owned) { return owned.get() == c; });
    }
    for (SceneObject* o : objects) {
        std::erase(tagIndex_[o->tag()], o);
        if (o->parent_ && !o->parent_->freeing_) std::erase(o->parent_->children_, o);
    }
    // Frees the objects along with their components, so it must come after every list and index
    // has dropped them.
    if (!objects.empty()) std::erase_if(objects_, [](const auto& o) { return o->freeing_; });
}

void Scene::buildWith(const std::function<void(Scene&)>& builder) {
    ++buildDepth_;
    builder(*this);
    --buildDepth_;
    // Copied first, because creation callbacks may add objects and move the storage of objects_.
    // Running them after the whole build lets onCreate find any object the builder made.
    std::vector<SceneObject*> roots;
    for (auto& o : objects_) {
        if (!o->parent_) roots.push_back(o.get());
    }
    for (SceneObject* root : roots) runCreation(*root);
}

}  // namespace engine
