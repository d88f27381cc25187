#pragma once

#include <sigc++/trackable.h>

#include <cstdint>

namespace engine {

// Identifies a live tracked object: a slot and the generation it was given in.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of every object that handles may point at. It registers itself on construction and
// unregisters on destruction, so handles to it go null the moment it is gone. Signals of
// sigc++ disconnect from trackable listeners on their own.
class Tracked : public sigc::trackable {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    ObjectId object_id() const { return id_; }

    // The live object with this id, or null.
    static Tracked* resolve(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace engine
