#pragma once
// The news downloads in real time, where a fetch can succeed: the real program with the machine's
// network against servers on 127.0.0.1, both schedules set to the coming minute. Slot 1's file is
// served whole and must replace the old one byte for byte; slot 2's address is not on the server
// and slot 3's breaks off half-way: each logged, its old file kept whole, nothing half-written
// left. Each ticked slot fetched once, in seconds 02 to 07 of that minute (schedule 2 waits for
// schedule 1's run), slot 4 (not ticked) never.
#include <string>
#include <vector>

namespace real_time_downloads {

// What differs (empty: as the schedule says); `program` is the program under test (empty: the
// one built beside the sweep). It takes the seconds to the coming minute and a little more.
std::vector<std::string> run(const std::string& program);

}  // namespace real_time_downloads
