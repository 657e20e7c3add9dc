// Making a new file where others may be making it at the same moment (two copies of the program
// filling one fresh data folder): each maker finds the file made, whole, and none takes another's
// file for a link in its way; a link or a folder in its place is still refused and left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/file_write.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

TEST(NewFile, MakersAtOnceAllFindItMadeWholeAndNothingElseIsLeft) {
    const std::string bytes(200000, 'w');
    for (int attempt = 0; attempt < 20; ++attempt) {
        TempFolder dir;
        const std::string path = dir.file("RF.wav");
        std::atomic<int> ready{0};
        std::vector<std::string> why(8);
        std::vector<std::thread> makers;
        for (auto& w : why)
            makers.emplace_back([&] {
                ++ready;
                while (ready < 8) std::this_thread::yield();
                w = createNewFile(path, bytes);
            });
        for (auto& t : makers) t.join();
        for (const auto& w : why) EXPECT_EQ(w, "");
        EXPECT_EQ(dir.read("RF.wav"), bytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
        if (HasFailure()) break;
    }
}

TEST(NewFile, ALinkOrAFolderInItsPlaceIsRefusedAndLeft) {
    TempFolder dir;
    fs::create_directory(dir.file("folder.wav"));
    fs::create_symlink(dir.file("nowhere.wav"), dir.file("link.wav"));
    for (const char* name : {"folder.wav", "link.wav"}) {
        EXPECT_EQ(createNewFile(dir.file(name), "x"),
                  "cannot make " + dir.file(name) + ": the name is taken (by a link or a folder), which is left as it is");
    }
    EXPECT_TRUE(fs::is_directory(dir.file("folder.wav")));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.wav")));
    EXPECT_FALSE(fs::exists(dir.file("nowhere.wav")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2) << "no temporary file left";
}
}  // namespace
