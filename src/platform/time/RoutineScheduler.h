#pragma once
// Keeps every running routine, resumes them in the frame's two routine
// passes, and ends them when they finish, are stopped, or their object is
// deactivated or destroyed.
#include "platform/scene/ObjectId.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bopple {

class Clock;
class Log;

class RoutineScheduler {
public:
    RoutineScheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. The handle stays valid
    // (and harmless to stop) after the routine has ended.
    RoutineHandle Start(ObjectId owner, std::string name, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // The frame's pass for timed and next-frame waits.
    void ResumeDue();
    // The pass after the frame is drawn.
    void ResumeEndOfFrame();

private:
    struct Entry {
        unsigned long long id;
        ObjectId owner;
        std::string name;
        Routine::Handle handle;
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        std::uint64_t registeredFrame = 0;
        std::uint64_t registeredPass = 0;
        bool running = false;
        bool dead = false;
    };

    void Resume(Entry& entry);
    void Register(Entry& entry);
    void Kill(Entry& entry);
    void Sweep();

    const Clock& clock_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    unsigned long long nextId_ = 1;
    std::uint64_t duePass_ = 0;
    std::uint64_t endPass_ = 0;
    int depth_ = 0;
};

} // namespace bopple
