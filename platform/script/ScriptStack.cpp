/*
 * Makes sure the interpreter runs with enough stack, and tells it how deep it may recurse.
 * ThreadStack reads the current thread's stack bounds once, and StackFloor gives the lowest
 * address recursion may reach. RunOnScriptStack runs work in place when at least half of
 * ScriptStackSize remains below the current frame. Otherwise it hands the job to one long-lived
 * thread with a ScriptStackSize stack, or to a fresh thread when that one is busy. It waits for
 * the job to finish and rethrows any exception on the caller's thread.
 */
#include "platform/script/ScriptStack.h"

#include "core/Exception.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace platform::script {
namespace {

struct TStackBounds {
    const char* Low = nullptr; // the lowest usable address
    std::size_t Size = 0;
};

// The current thread's stack, read once per thread.
const TStackBounds& ThreadStack() {
    // The thread_local initializer runs once per thread. The guard area is excluded from the
    // usable range, and if the query fails Low stays null, which RoomLeft and StackFloor treat as
    // an unknown stack.
    thread_local const TStackBounds bounds = [] {
        TStackBounds b;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* address = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attr, &address, &size) == 0) {
                std::size_t guard = 0;
                pthread_attr_getguardsize(&attr, &guard);
                b.Low = static_cast<const char*>(address) + guard;
                b.Size = size > guard ? size - guard : 0;
            }
            pthread_attr_destroy(&attr);
        }
        return b;
    }();
    return bounds;
}

const char* Here() {
    return static_cast<const char*>(__builtin_frame_address(0));
}

std::size_t RoomLeft() {
    const TStackBounds& stack = ThreadStack();
    // Room is measured from the current frame down to Low; it is 0 when the stack is unknown or
    // the frame is not above Low.
    return stack.Low && Here() > stack.Low ? static_cast<std::size_t>(Here() - stack.Low) : 0;
}

struct TJob {
    // The caller waits until the job finishes, so the pointer to its function stays valid for the
    // whole run.
    const std::function<void()>* Work = nullptr;
    std::exception_ptr Failure;
};

void RunJob(TJob& job) {
    try {
        (*job.Work)();
    } catch (...) {
        // The exception is captured as an exception_ptr so it can cross back to the waiting
        // thread.
        job.Failure = std::current_exception();
    }
}

// Runs one job on a new thread with a stack of ScriptStackSize, and waits.
void RunOnNewThread(TJob& job) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, ScriptStackSize);
    pthread_t thread;
    auto start = [](void* arg) -> void* {
        RunJob(*static_cast<TJob*>(arg));
        return nullptr;
    };
    const int failed = pthread_create(&thread, &attr, start, &job);
    pthread_attr_destroy(&attr);
    // When the thread cannot be created there is nothing to join, so a core::Exception is thrown.
    if (failed)
        throw core::Exception("Cannot start the script interpreter's thread");
    pthread_join(thread, nullptr);
}

// The interpreter's own thread, started at the first run that needs it and
// kept for the next ones; one run at a time.
class TScriptThread {
public:
    ~TScriptThread() {
        {
            std::lock_guard lock(mutex_);
            if (!started_)
                return;
            stopping_ = true;
        }
        wake_.notify_all();
        pthread_join(thread_, nullptr);
    }

    // False when the thread is busy with another run: the caller then runs
    // the job elsewhere.
    bool TryRun(TJob& job) {
        std::unique_lock lock(mutex_);
        // A set job_ means another caller's run is in progress; stopping_ is set only while the
        // object is being destroyed.
        if (job_ || stopping_)
            return false;
        if (!started_) {
            pthread_attr_t attr;
            pthread_attr_init(&attr);
            pthread_attr_setstacksize(&attr, ScriptStackSize);
            const int failed = pthread_create(
                &thread_, &attr, [](void* self) -> void* { return static_cast<TScriptThread*>(self)->Loop(); },
                this);
            pthread_attr_destroy(&attr);
            // A failed start returns false, so the caller falls back to RunOnNewThread.
            if (failed)
                return false;
            started_ = true;
        }
        job_ = &job;
        done_ = false;
        wake_.notify_all();
        // The wait releases the mutex while the job runs, and returns once Loop sets done_.
        finished_.wait(lock, [this] { return done_; });
        job_ = nullptr;
        return true;
    }

private:
    void* Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // done_ starts true, so the loop sleeps until TryRun installs a job and clears done_.
            wake_.wait(lock, [this] { return stopping_ || (job_ && !done_); });
            if (stopping_)
                return nullptr;
            TJob* job = job_;
            // The mutex is released during the job so that another caller's TryRun can lock it,
            // see job_ set and return false, instead of blocking until the run ends.
            lock.unlock();
            RunJob(*job);
            lock.lock();
            done_ = true;
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    TJob* job_ = nullptr;
    bool done_ = true;
    bool started_ = false;
    bool stopping_ = false;
    pthread_t thread_{};
};

} // namespace

const char* StackFloor() {
    const TStackBounds& stack = ThreadStack();
    // An unknown stack, or one no larger than StackReserve, returns the current frame, so any
    // deeper frame already lies below the floor.
    if (!stack.Low || stack.Size <= StackReserve)
        return Here(); // unknown stack: no room to recurse into
    return stack.Low + StackReserve;
}

void RunOnScriptStack(const std::function<void()>& work) {
    // With at least half of ScriptStackSize left below this frame, the work runs on the caller's
    // own thread.
    if (RoomLeft() >= ScriptStackSize / 2) {
        work();
        return;
    }
    TJob job;
    job.Work = &work;
    // The shared thread is started on first need, and its destructor stops and joins it when
    // statics are destroyed.
    static TScriptThread thread;
    if (!thread.TryRun(job))
        RunOnNewThread(job);
    // The failure is rethrown here, so the caller sees it just as if the work had run in place.
    if (job.Failure)
        std::rethrow_exception(job.Failure);
}

} // namespace platform::script
