/*
 * Runs coroutines from one wait to the next. Start and the two frame passes go through Resume,
 * which lets the routine run and then either ends it or records its new wait with Register. A
 * running routine may start or stop others, so stopping only marks an entry dead; Sweep takes dead
 * entries out once no resume is under way, which depth_ tells.
 */
#include "platform/time/RoutineScheduler.h"

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace bopple {

namespace {
// Float waits (0.05 s) meet double frame times; a microsecond of slack keeps a
// wait from slipping a whole frame on rounding.
constexpr double kTimeSlack = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle)
            e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, std::string name, Routine routine) {
    auto entry = std::make_unique<Entry>();
    const unsigned long long id = nextId_++;
    entry->id = id;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->handle = routine.Release();
    // The entry is on the heap, so this pointer holds even when the routine starts others and the
    // vector grows.
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    if (e->handle)
        Resume(*e);
    else
        e->dead = true;
    // A routine that ended on its first run is swept away here: hand back
    // the id kept aside, not one read from its freed entry.
    if (depth_ == 0)
        Sweep();
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    // Cleared so that an old wait is not read again; a routine that suspends without naming a wait
    // is resumed in the next due pass.
    e.handle.promise().waitKind = WaitKind::None;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running = false;
    // A finished routine stays suspended at its end, so its promise can still be read here.
    auto& promise = e.handle.promise();
    if (promise.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        log_.Warn("routine '" + e.name + "' failed: " + what);
        e.dead = true;
    }
    if (e.handle.done())
        e.dead = true;
    // Also true when the routine was stopped during its own run: Kill could not destroy it then
    // and does so now.
    if (e.dead) {
        Kill(e);
        return;
    }
    Register(e);
}

void RoutineScheduler::Register(Entry& e) {
    auto& promise = e.handle.promise();
    e.wait = promise.waitKind;
    e.registeredFrame = clock_.Frames();
    // Each pass raises its number before it resumes routines, so a wait registered during pass 4
    // carries 4 and is first looked at in pass 5.
    e.registeredPass = e.wait == WaitKind::EndOfFrame ? endPass_ : duePass_;
    if (e.wait == WaitKind::Seconds)
        e.wakeAt = clock_.Now() + promise.waitSeconds;
}

void RoutineScheduler::Kill(Entry& e) {
    e.dead = true;
    // A coroutine must not be destroyed while it is executing; Resume finishes the job when it
    // suspends.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle)
        return;
    for (auto& e : entries_)
        if (e->id == handle.id && !e->dead)
            Kill(*e);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->dead)
            Kill(*e);
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (!e->dead)
            Kill(*e);
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle)
        return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->dead; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void RoutineScheduler::ResumeDue() {
    const std::uint64_t pass = ++duePass_;
    const double now = clock_.Now();
    const std::uint64_t frame = clock_.Frames();
    // Routines started or re-registered during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, since a resumed routine may add entries and move the
        // vector's storage.
        Entry* e = entries_[i].get();
        if (e->dead || e->running || e->registeredPass >= pass)
            continue;
        // A next-frame wait made in frame 5's updates is not due in that frame's pass, which comes
        // later, but in frame 6's.
        const bool due = (e->wait == WaitKind::Seconds && now + kTimeSlack >= e->wakeAt) ||
                         (e->wait == WaitKind::NextFrame && frame > e->registeredFrame) ||
                         e->wait == WaitKind::None;
        if (due)
            Resume(*e);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t pass = ++endPass_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->running || e->wait != WaitKind::EndOfFrame || e->registeredPass >= pass)
            continue;
        Resume(*e);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0)
        return;
    std::erase_if(entries_, [](const auto& e) {
        if (!e->dead)
            return false;
        if (e->handle)
            e->handle.destroy();
        return true;
    });
}

} // namespace bopple
