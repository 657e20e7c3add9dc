#include "core/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

std::string writeFailure(const std::string& path, int err) { return "cannot write " + path + ": " + std::strerror(err); }

// Writes everything; errno tells why when it could not.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Gives `fd` the kept group and mode: 0, or why it failed (an errno). The group first: changing it
// may clear the set-group bit the mode then restores. A group this user is not in stays the
// user's own, which is never looser.
int keepAccess(int fd, const KeptAccess& keep) {
    if (::fchown(fd, static_cast<uid_t>(-1), keep.group) != 0 && errno != EPERM) return errno;
    return ::fchmod(fd, keep.mode) != 0 ? errno : 0;
}

// Writes, syncs and closes `fd`, which was made as `path`: 0, or why it failed (an errno), in
// which case the file is removed again.
int fill(int fd, const std::string& path, std::string_view bytes) {
    int err = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) ::unlink(path.c_str());
    return err;
}
}  // namespace

std::optional<KeptAccess> accessOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return KeptAccess{static_cast<mode_t>(st.st_mode & 07777), st.st_gid};
}

namespace {
std::string takenMessage(const std::string& path) {
    return "cannot make " + path + ": the name is taken (by a link or a folder), which is left as it is";
}

// A regular file of this account's, not a link: what another copy of the program, filling the
// same folder at the same moment, has made there.
bool ownRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Made where nothing has the name, written in place: for a file system without hard links.
std::string createInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), kNewFileFlags, 0666);
    if (fd < 0) return errno == EEXIST ? (ownRegularFile(path) ? "" : takenMessage(path)) : writeFailure(path, errno);
    if (const int err = fill(fd, path, bytes)) return writeFailure(path, err);
    return "";
}

// A name of this process's own beside `path`, made afresh; -1 with errno when none could be made.
int uniqueBeside(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> next{0};
    for (int tries = 0; tries < 100; ++tries) {
        temp = path + ".new" + std::to_string(::getpid()) + "-" + std::to_string(next++);
        const int fd = ::open(temp.c_str(), kNewFileFlags, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
}  // namespace

namespace {
// The process number in `name` when it is "`file`.new<pid>-<n>", as uniqueBeside names; else 0.
pid_t makerOf(const std::string& name, const std::string& file) {
    const std::string head = file + ".new";
    if (name.compare(0, head.size(), head) != 0) return 0;
    const size_t dash = name.find('-', head.size());
    if (dash == std::string::npos || dash == head.size() || dash + 1 == name.size()) return 0;
    const auto digits = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return to - from <= 9;
    };
    if (!digits(head.size(), dash) || !digits(dash + 1, name.size())) return 0;
    return static_cast<pid_t>(std::stol(name.substr(head.size(), dash - head.size())));
}

// Whether a process with this number runs now, whoever's it is.
bool runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
}  // namespace

void removeLeftoverNewFiles(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const pid_t maker = makerOf(name, file);
        // This process has made none yet, so one of its own number is a killed run's.
        if (maker <= 0 || (maker != ::getpid() && runs(maker))) continue;
        const std::string leftover = folder + "/" + name;
        struct stat st {};
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

void removeLeftoverTempFiles(const std::string& folder, const std::function<bool(const std::string&)>& ours) {
    constexpr std::string_view kTemp = ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= kTemp.size() || name.compare(name.size() - kTemp.size(), kTemp.size(), kTemp) != 0) continue;
        if (!ours(name.substr(0, name.size() - kTemp.size()))) continue;
        const std::string leftover = folder + "/" + name;
        struct stat st {};
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

std::string createNewFile(const std::string& path, std::string_view bytes) {
    // Written whole under a name of its own, then linked in under its name, which a link never
    // replaces: a copy of the program filling the same folder at once never sees half a file,
    // and what it made first stays.
    std::string temp;
    const int fd = uniqueBeside(path, temp);
    if (fd < 0) return writeFailure(path, errno);
    if (const int err = fill(fd, temp, bytes)) return writeFailure(path, err);
    const int err = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(temp.c_str());
    if (err == EPERM || err == EOPNOTSUPP) return createInPlace(path, bytes);
    if (err == EEXIST) return ownRegularFile(path) ? "" : takenMessage(path);
    return err ? writeFailure(path, err) : "";
}

std::string replaceFile(const std::string& path, std::string_view bytes, const std::optional<KeptAccess>& keep) {
    ReplacementFile file(path, keep);
    file.append(bytes);
    return file.commit();
}

ReplacementFile::ReplacementFile(const std::string& path, const std::optional<KeptAccess>& keep)
    : path_(path), temp_(path + ".tmp") {
    // Private until it holds the kept mode, so nobody can open it meanwhile.
    const mode_t startMode = keep ? 0600 : 0666;
    fd_ = ::open(temp_.c_str(), kNewFileFlags, startMode);
    if (fd_ < 0 && errno == EEXIST && ::unlink(temp_.c_str()) == 0) fd_ = ::open(temp_.c_str(), kNewFileFlags, startMode);
    if (fd_ < 0) {
        failure_ = writeFailure(path_, errno);
        return;
    }
    if (keep)
        if (const int err = keepAccess(fd_, *keep)) fail(err);
}

ReplacementFile::~ReplacementFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
}

bool ReplacementFile::fail(int err) {
    if (failure_.empty()) failure_ = writeFailure(path_, err);
    return false;
}

bool ReplacementFile::append(std::string_view bytes) {
    if (!failure_.empty()) return false;
    return writeAll(fd_, bytes) || fail(errno);
}

bool ReplacementFile::overwrite(std::uint64_t offset, std::string_view bytes) {
    if (!failure_.empty()) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n == 0 ? EIO : errno);
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::string ReplacementFile::commit() {
    if (failure_.empty() && ::fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) fail(errno);
    if (failure_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0)
        failure_ = "cannot replace " + path_ + ": " + std::strerror(errno);
    if (!failure_.empty()) ::unlink(temp_.c_str());
    return failure_;
}
