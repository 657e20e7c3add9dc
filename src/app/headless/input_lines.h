#pragma once
// Standard input one line at a time, watched together with the ending signals, so a signal
// that arrives while the console waits for input is seen at once. A line has a bound: a longer
// one is passed over as it arrives, never held whole, and only its length is told.
#include <cstddef>
#include <string>

class InputLines {
public:
    // The longest console line, its line end not counted: a 65,535-character text box's value
    // with the command before it, in any script.
    static constexpr std::size_t kLongestLine = 256 * 1024;

    enum class Got { Line, End, Signal, TooLong };
    // `signalFd` as from takeEndingSignals(); -1 watches the input alone.
    InputLines(int inputFd, int signalFd) : input_(inputFd), signals_(signalFd) {}
    // A line in `line`; for TooLong, the refused line's length in bytes there in digits.
    Got next(std::string& line);

private:
    // Got::Line or Got::TooLong when one is complete; Got::End when more input is needed.
    Got take(std::string& line);
    int input_;
    int signals_;
    std::string buffer_;
    bool ended_ = false;
    bool skipping_ = false;       // inside a line too long to keep
    std::size_t skipped_ = 0;     // its bytes so far
};

// What the console says of such a line.
std::string tooLongLineError(const std::string& length);
