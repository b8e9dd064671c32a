#include "engine/core/Ref.h"

#include <vector>

namespace engine::handles {
namespace {

struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
};

struct Pool {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that {0, 0} means none
    std::vector<uint32_t> freeSlots;
};

// Never destroyed, so that objects that outlive main() (a game kept in a static) can still give
// their slots back as they go.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

}  // namespace

HandleId acquire(void* p) {
    Pool& pl = pool();
    uint32_t index;
    if (!pl.freeSlots.empty()) {
        index = pl.freeSlots.back();
        pl.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(pl.slots.size());
        pl.slots.push_back({});
    }
    pl.slots[index].target = p;
    return {index, pl.slots[index].generation};
}

void invalidate(HandleId id) {
    Pool& pl = pool();
    if (id.index == 0 || id.index >= pl.slots.size()) return;
    Slot& slot = pl.slots[id.index];
    if (slot.generation != id.generation) return;
    slot.target = nullptr;
    ++slot.generation;
}

void release(HandleId id) {
    Pool& pl = pool();
    if (id.index == 0 || id.index >= pl.slots.size()) return;
    Slot& slot = pl.slots[id.index];
    if (slot.generation == id.generation) invalidate(id);
    pl.freeSlots.push_back(id.index);
}

size_t slotCount() {
    return pool().slots.size();
}

void* resolve(HandleId id) {
    const Pool& pl = pool();
    if (id.index >= pl.slots.size()) return nullptr;
    const Slot& slot = pl.slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace engine::handles
