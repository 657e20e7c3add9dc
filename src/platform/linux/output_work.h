#pragma once
// Work that may wait on an audio output (opening, starting, pausing, seeking or releasing a
// playback), done off the station's loop. A sound device or server that stops answering holds
// such work for as long as it likes; the station must not wait with it.
//
// One rule for every piece: the caller waits for it at most its bound. A piece that has not ended
// by then is let go: the caller goes on without it, and the piece's own thread finishes it, and
// then the release that came with it, whenever the output answers. Until then the piece is held,
// with its thread and whatever its playback has open.
#include <chrono>
#include <functional>

namespace output_work {

// Runs `work` on a thread of its own and waits at most `bound`: true when it ended in time. When it
// did not, `release` runs on that thread once `work` has returned, and the piece is held until then.
// A thread that cannot be started (a limit on threads) leaves `work` to run here.
bool run(const std::function<void()>& work, std::chrono::milliseconds bound, const std::function<void()>& release = {});

// Pieces let go and not ended yet.
int held();

}  // namespace output_work
