#include "engine/core/tracked.hpp"

#include <vector>

namespace engine {
namespace {

// A slot map: freed slots are reused with a new generation, so stale ids never resolve.
struct Registry {
    struct Entry {
        Tracked* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> free_slots;

    ObjectId add(Tracked* object) {
        uint32_t slot;
        if (free_slots.empty()) {
            slot = static_cast<uint32_t>(entries.size());
            entries.push_back({});
        } else {
            slot = free_slots.back();
            free_slots.pop_back();
        }
        Entry& entry = entries[slot];
        entry.object = object;
        entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
        return {slot, entry.generation};
    }

    void remove(ObjectId id) {
        entries[id.slot].object = nullptr;
        free_slots.push_back(id.slot);
    }

    Tracked* find(ObjectId id) const {
        if (id.generation == 0 || id.slot >= entries.size())
            return nullptr;
        const Entry& entry = entries[id.slot];
        return entry.generation == id.generation ? entry.object : nullptr;
    }
};

// The game runs on one thread; the registry is engine bookkeeping, not a game service.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

Tracked::Tracked() : id_(registry().add(this)) {}

Tracked::~Tracked() {
    registry().remove(id_);
}

Tracked* Tracked::resolve(ObjectId id) {
    return registry().find(id);
}

}  // namespace engine
