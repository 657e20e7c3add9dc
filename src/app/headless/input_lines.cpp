/*
 * Splits standard input into lines while watching the ending-signal descriptor with poll, so
 * either one wakes the wait. next first asks take for a complete line in the buffer, and only when
 * none is ready does it block and read up to 64 KiB more. A line over kLongestLine is counted in
 * skipped_ and thrown away as it arrives, then reported as TooLong with its length in digits,
 * which tooLongLineError words for the console.
 */
#include "app/headless/input_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/ending_signals.h"

InputLines::Got InputLines::take(std::string& line) {
    const auto end = buffer_.find('\n');
    // At end of input, leftover bytes or a skip in progress also count as complete, so a last line
    // without a line end is still given.
    const bool complete = end != std::string::npos || (ended_ && (!buffer_.empty() || skipping_));
    const std::size_t length = end != std::string::npos ? end : buffer_.size();
    if (!complete) {
        // Too long already: what came so far is counted and let go.
        if (skipping_ || buffer_.size() > kLongestLine) {
            skipping_ = true;
            skipped_ += buffer_.size();
            buffer_.clear();
        }
        return Got::End;
    }
    // For example, 300 KiB dropped earlier plus 10 bytes before the newline gives a whole length
    // over the bound, so `line` gets those digits and not the text.
    const std::size_t whole = skipped_ + length;
    const bool tooLong = skipping_ || whole > kLongestLine;
    line = tooLong ? std::to_string(whole) : buffer_.substr(0, length);   // the last line may lack its line end
    buffer_.erase(0, end != std::string::npos ? end + 1 : buffer_.size());
    skipping_ = false;
    skipped_ = 0;
    return tooLong ? Got::TooLong : Got::Line;
}

InputLines::Got InputLines::next(std::string& line) {
    for (;;) {
        if (const Got got = take(line); got != Got::End) return got;
        if (ended_) return Got::End;
        pollfd fds[2] = {{input_, POLLIN, 0}, {signals_, POLLIN, 0}};
        // A timeout of -1 waits with no limit. With no signal descriptor, only the input is
        // polled.
        const int n = ::poll(fds, signals_ >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR) continue;
        // Any failure other than EINTR ends the input, and the loop then hands out what is still
        // buffered before it returns End.
        if (n < 0) {
            ended_ = true;
            continue;
        }
        if (signals_ >= 0 && (fds[1].revents & POLLIN) && readEndingSignal(signals_) != 0) return Got::Signal;
        // A hangup or an error also leads to a read, whose 0 or -1 marks the end.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            char buf[65536];
            const ssize_t got = ::read(input_, buf, sizeof buf);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) ended_ = true;
            else buffer_.append(buf, static_cast<size_t>(got));
        }
    }
}

std::string tooLongLineError(const std::string& length) {
    return "a line of " + length + " bytes is longer than a console line may be (" + std::to_string(InputLines::kLongestLine) +
           " bytes): refused";
}
