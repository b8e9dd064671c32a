#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

class Engine;
class PhysicsWorld;
class Camera;
class Collider;

// All objects of the loaded scene, their callbacks and their physics world. Objects are created
// here, destroyed here and freed at the end of the frame.
class Scene {
  public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    PhysicsWorld& physics() const { return *physics_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Builds the template under a root named "NAME(Clone)". Creation callbacks run once the whole
    // instance is built, and only if it is active.
    SceneObject& instantiate(const Template& tmpl, Vec2 position, float rotation = 0,
                             bool active = true, SceneObject* parent = nullptr);

    // Marks the subtree destroyed at once; it is freed at the end of the frame.
    void destroy(SceneObject& object);
    // Destroys after the given seconds of scaled time.
    void destroy(SceneObject& object, float delay);
    void destroy(Component& component);

    // Active objects with the tag, oldest first; served from an index, not a scan.
    std::vector<SceneObject*> findWithTag(const std::string& tag) const;
    // Calls fn on each active object with the tag, oldest first, without building a list. fn
    // must not create or retag objects.
    template <class Fn>
    void forEachWithTag(const std::string& tag, Fn fn) const {
        auto it = tagIndex_.find(tag);
        if (it == tagIndex_.end()) return;
        for (SceneObject* o : it->second) {
            if (!o->destroyed() && o->activeInHierarchy()) fn(*o);
        }
    }
    // First active object with the name (a scan; for set-up and scenarios).
    SceneObject* find(const std::string& name) const;
    // The first enabled camera on an object tagged "MainCamera".
    Camera* mainCamera() const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // Every component the world is drawn from (kDrawnInWorld), live or not, in the order they
    // were added.
    const std::vector<Component*>& drawnInWorld() const { return drawnList_; }

    // Frame phases, driven by Engine::runFrame.
    void runPhysicsPhase(float scaledFrameTime);
    // How far the frame has gone into the next physics step, 0 to 1: drawing places bodies this
    // far between their last two states.
    float interpolationFraction() const;
    void runFramePhase();
    void runRoutinePhase();
    void runPointerPhase();
    void endFrame();
    void runFrameEndPhase();
    // Shuts the scene down: every component hears onDestroy.
    void unload();
    // Runs a scene builder; creation callbacks follow once everything is built.
    void buildWith(const std::function<void(Scene&)>& builder);

    // Engine internals.
    void registerRoutine(Task::Handle handle, Component& owner);
    void stopRoutinesOf(const Component& owner);
    void componentAttached(Component& component);
    void componentEnabledChanged(Component& component);
    void activationChanged(SceneObject& root);
    void tagChanged(SceneObject& object, const std::string& oldTag);
    void dispatchPointer(Collider* hovered);

  private:
    struct DelayedDestroy {
        Ref<SceneObject> target;
        double at;
    };
    struct RunningRoutine {
        Task::Handle handle;
        Ref<Component> owner;
    };

    void runPhysicsStep();
    void flushStarts();
    void runCreation(SceneObject& root);
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void markDestroyed(SceneObject& object);
    void markComponentDestroyed(Component& c);
    void releaseSubtree(SceneObject& object);
    void freeDestroyed();
    void endRoutinesOfDestroyed();
    void freeBatch(const std::vector<Component*>& components,
                   const std::vector<SceneObject*>& objects);
    void processDelayedDestroys();
    bool resumeRoutine(RunningRoutine& r);
    template <class Fn>
    void forEachListed(std::vector<Component*>& list, Fn fn);

    Engine* engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::unordered_map<std::string, std::vector<SceneObject*>> tagIndex_;
    std::vector<Component*> frameList_;
    std::vector<Component*> physicsList_;
    std::vector<Component*> frameEndList_;
    std::vector<Component*> drawnList_;
    std::vector<Component*> pendingStarts_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::deque<RunningRoutine> routines_;  // a deque keeps references valid as routines start
    // Destroyed this frame and not yet freed.
    std::vector<Component*> doomedComponents_;
    std::vector<SceneObject*> doomedObjects_;
    Ref<Collider> hovered_;
    double accumulator_ = 0;
    uint64_t nextObjectId_ = 1;
    int buildDepth_ = 0;
    bool unloading_ = false;
};

}  // namespace engine
