// DTMF dispatch: any digit string reaches every window's handler without a failure reaching the
// error log and without ending the program.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_station.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::foldersInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Station& s = fuzz::station();
    // Each line is one DTMF string, a little time apart: the windows' handlers match it when
    // the event arrives, and what they start runs in the time after, which the next inputs go on
    // with on the same station. A short time after the last string keeps the timers' ticks (most
    // of an input's own cost) few while the station's time still moves on.
    std::size_t start = 0;
    int strings = 0;
    while (start <= input.size() && strings < 8) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        s.node().receiveDtmf(input.substr(start, end - start));
        s.advance(0.05);
        start = end + 1;
        ++strings;
    }
    s.advance(0.1);
    fuzz::requireNoInternalError(s);
    return 0;
}
