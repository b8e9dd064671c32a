#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

// A generational slot: a handle stays valid only while the slot's generation matches the one it
// was made with. Slot 0 is never used, so a zero handle means none.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(HandleId, HandleId) = default;
};

namespace handles {
// Takes a slot for p and returns its handle.
HandleId acquire(void* p);
// Makes every handle to the slot read as none at once; the slot is reused after release().
void invalidate(HandleId id);
// Returns the slot for reuse, once, when its owner is freed; handles made before read as none
// for good, since the slot's next owner gets a new generation.
void release(HandleId id);
// The live pointer, or nullptr once invalidated.
void* resolve(HandleId id);
// Slots in the table, taken or free: what live objects and components need at their busiest.
size_t slotCount();
}  // namespace handles

// The way game code keeps an object or component across frames: reads as none (nullptr) from
// the moment its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? p->handleId() : HandleId{}) {}
    Ref(T& p) : id_(p.handleId()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        // Slots hold the HandleBase pointer (Component* for every component type).
        return static_cast<T*>(static_cast<typename T::HandleBase*>(handles::resolve(id_)));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  private:
    HandleId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const {
        return std::hash<uint64_t>{}(uint64_t(r.id().index) << 32 | r.id().generation);
    }
};
