#pragma once
// How the program makes files. A new file is made only where nothing has the name: an existing
// file or link there is refused and never followed. A file that is rewritten is written whole
// beside itself and renamed over the old one, so a failure (a full disk) leaves the old file
// as it was and a reader never sees half a file.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The permission bits and group a rewritten file keeps from the one it replaces.
struct KeptAccess {
    mode_t mode = 0;
    gid_t group = 0;
};
// What the regular file at `path` (links followed) has; nothing when there is none.
std::optional<KeptAccess> accessOf(const std::string& path);

// Each returns why it failed ("cannot write PATH: reason"), or "" when the file was written.
// A new file gets the usual permissions (as the umask leaves them). It appears whole or not at all;
// a regular file of this account's already there (another copy of the program made it) is taken
// as made, anything else there (a link, a folder) is refused and left as it is.
[[nodiscard]] std::string createNewFile(const std::string& path, std::string_view bytes);
// Removes what createNewFile(path, ...) left beside `path` when its process was killed part-way:
// names "NAME.new<pid>-<n>" (NAME being path's own) that are regular files of this account's own,
// made by a process that no longer runs. Another running copy's (its process is there, whoever's
// it is), another account's file, a link and any other name are left as they are. Called before
// this process makes `path`.
void removeLeftoverNewFiles(const std::string& path);

// Removes from `folder` the "NAME.tmp" files a rewrite (replaceFile, ReplacementFile) leaves when
// its process is killed part-way, for each NAME that `ours` takes as a file the program rewrites
// there: regular files of this account's own (another account's file and a link stay). The name
// carries no process number, so only a caller that knows no running process writes in `folder`
// (it holds the folder's lock) may call it.
void removeLeftoverTempFiles(const std::string& folder, const std::function<bool(const std::string&)>& ours);

// Through "PATH.tmp", made afresh: a stale one, or a link in its place, is removed, never followed.
// `path` itself is replaced, not written through, so a link there becomes a file.
[[nodiscard]] std::string replaceFile(const std::string& path, std::string_view bytes,
                                      const std::optional<KeptAccess>& keep = std::nullopt);

// A file written piece by piece as replaceFile writes it whole: into "PATH.tmp", made afresh, and
// renamed over `path` by commit(). Until then `path` is untouched; a file never committed (a
// failure, an end signal part-way) is removed.
class ReplacementFile {
public:
    ReplacementFile(const std::string& path, const std::optional<KeptAccess>& keep = std::nullopt);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Why the file failed ("cannot write PATH: reason"), or "" while all is well.
    const std::string& failure() const { return failure_; }
    // Appends; false (and a failure) when the bytes could not be written.
    bool append(std::string_view bytes);
    // Overwrites bytes already written, at `offset` (a header whose sizes are known at the end).
    bool overwrite(std::uint64_t offset, std::string_view bytes);
    // Makes the file durable and renames it over `path`: "" or why it failed.
    [[nodiscard]] std::string commit();

private:
    bool fail(int err);
    std::string path_, temp_;
    int fd_ = -1;
    std::string failure_;
};
