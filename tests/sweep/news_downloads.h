#pragma once
// The station day's scheduled news downloads, taken from the day's settings alone: which slots
// each weekly schedule fetches and when, and what a fetch must leave behind. A schedule runs in
// seconds 02 to 07 of its minute, at most once a minute; each ticked slot of it is fetched once
// then, one after the other; a fetch that fails is logged naming the address and saying that the
// old file is kept, and its file is left as it was (no partial file beside it); an unticked slot
// is never fetched. In virtual time nothing leaves the machine, so every fetch of the day fails,
// in the way its address calls for (a web or FTP address unreachable, any other scheme refused).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace news_downloads {

struct Due {
    int slot = 0;              // 1 to 4
    std::string url;           // as the settings hold it
    std::string file;          // its target's name in the data folder
    std::int64_t at = 0;       // second 02 of the schedule's minute, ms from the day's start
    bool ticked = false;       // unticked: never fetched
};

// What the day's settings schedule within `hours` from its start (both days of a whole day).
std::vector<Due> dueWithin(double hours);

// The target files' contents when the day starts (absent: not in the map), as `prepare` writes them.
const std::map<std::string, std::string>& oldFiles();
void writeOldFiles(const std::string& data);

// The targets' contents and the partial files left in the data folder once the run has ended.
struct Left {
    std::map<std::string, std::string> files;   // name -> content, for the targets that exist
    std::vector<std::string> partial;           // names of what a fetch left half-written
};
Left readLeft(const std::string& data);

// What differs from the schedule: a fetch early, late, twice or never; a fetch nobody scheduled;
// a failure not logged; a file not kept whole. `transcript`'s clocks are unwrapped past midnight.
// A schedule's second that the station's own speech holds (keyed, the loop blocked) is
// delivered as that ends, with its own time: the fetch is late by no more than that.
std::vector<std::string> differences(const std::vector<Due>& due, const std::vector<std::string>& transcript,
                                     const Left& left);

}  // namespace news_downloads
