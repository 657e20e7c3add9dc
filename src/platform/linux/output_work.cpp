/*
 * Each piece of work runs on a detached thread that shares a Piece with its caller, who waits on
 * the Piece's condition variable up to the bound; on timeout the caller marks it let go and counts
 * it held, and the thread then runs the release and uncounts it.
 */
#include "platform/linux/output_work.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace output_work {
namespace {

std::atomic<int> heldPieces{0};

struct Piece {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool letGo = false;
};

}  // namespace

bool run(const std::function<void()>& work, std::chrono::milliseconds bound, const std::function<void()>& release) {
    auto piece = std::make_shared<Piece>();
    try {
        std::thread([work, release, piece] {
            work();
            {
                std::lock_guard lock(piece->mutex);
                piece->done = true;
                // done and letGo change only under this mutex, so either the waiter sees done or
                // the thread sees letGo.
                if (!piece->letGo) {
                    piece->cv.notify_all();
                    return;
                }
            }
            // Nobody waits for it any more: what it worked on is released here.
            if (release) release();
            --heldPieces;
        }).detach();
    } catch (const std::system_error&) {
        // Unbounded here, and release never runs.
        work();
        return true;
    }
    std::unique_lock lock(piece->mutex);
    if (piece->cv.wait_for(lock, bound, [&] { return piece->done; })) return true;
    piece->letGo = true;
    // Still under the lock, so this increment always comes before the thread's decrement.
    ++heldPieces;
    return false;
}

int held() { return heldPieces; }

}  // namespace output_work
