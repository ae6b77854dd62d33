#pragma once
#include <cstdint>
#include <functional>

namespace bopple {

// Names a scene object for as long as it lives; never reused in a run, so a
// stale id simply finds nothing.
struct ObjectId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ObjectId&) const = default;
};

} // namespace bopple

template <> struct std::hash<bopple::ObjectId> {
    std::size_t operator()(const bopple::ObjectId& id) const noexcept {
        return std::hash<std::uint32_t>()(id.value);
    }
};
