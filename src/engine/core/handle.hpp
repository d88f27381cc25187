#pragma once

#include <type_traits>

#include "engine/core/tracked.hpp"

namespace engine {

// A reference that can outlive its target: null once the object is gone. Check it before
// every use; never keep the raw pointer across frames.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : id_(object ? object->object_id() : ObjectId{}) {}  // NOLINT: implicit

    T* get() const {
        static_assert(std::is_base_of_v<Tracked, T>, "handles point at tracked objects");
        return static_cast<T*>(Tracked::resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_alive() const { return get() != nullptr; }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
