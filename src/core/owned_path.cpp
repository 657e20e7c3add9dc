/*
 * Resolves a path one name at a time with lstat and readlink, and records in OwnedPath whether any
 * link on the way, or the final file, belongs to an account other than the effective user or root.
 * When a name turns out to be a link, the names it points to go to the front of the queue still to
 * be walked, so nested links resolve in place, and an absolute target restarts the walk at the
 * root. When a name no longer exists, the unresolved remainder becomes the target. Links met at or
 * past the path's own last name set throughLink and may clear sysopsOwn.
 */
#include "core/owned_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <vector>

namespace {
// The walk gives up after this many links, which also ends a loop of links that point at each
// other.
constexpr int kMostLinks = 40;   // as the system itself follows before it gives up


// Empty names from repeated, leading or trailing slashes are dropped, so "/a//b/" gives a and b.
std::deque<std::string> namesOf(const std::string& path) {
    std::deque<std::string> names;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > from) names.emplace_back(path.substr(from, end - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return names;
}

std::string parentOf(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    // A slash found at index 0 means the folder sits directly under the root, so "/etc" gives "/";
    // the parent of "/" is "/" itself.
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

std::string beneath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string ownerText(uid_t owner) { return "account " + std::to_string(owner); }
}  // namespace

bool trustedOwner(unsigned owner) { return owner == ::geteuid() || owner == 0; }

OwnedPath followOwned(const std::string& path) {
    OwnedPath way;
    way.target = path;
    if (path.empty()) return way;
    std::string at;
    if (path.front() == '/') {
        at = "/";
    } else {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return way;
        at = cwd;
    }
    std::deque<std::string> names = namesOf(path);
    // Names still to walk that came from the path itself; once its last name is reached, every
    // link met is the file's own (not a folder's).
    size_t ownNames = names.size();
    bool pastFolder = false;
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        // ownNames counts down as the path's names are taken; reaching zero on the path's last
        // name turns pastFolder on for the rest of the walk.
        if (ownNames > 0 && --ownNames == 0) pastFolder = true;
        if (name == ".") continue;
        if (name == "..") {
            at = parentOf(at);
            continue;
        }
        const std::string next = beneath(at, name);
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            // Nothing further exists: the rest of the way is names not yet made.
            std::string rest = next;
            for (const auto& n : names) rest = beneath(rest, n);
            way.target = rest;
            return way;
        }
        if (!S_ISLNK(st.st_mode)) {
            at = next;
            continue;
        }
        if (!trustedOwner(st.st_uid)) {
            way.stranger = "is reached through the link " + next + " of " + ownerText(st.st_uid) +
                           ", neither this account nor root";
            return way;
        }
        if (pastFolder) {
            way.throughLink = true;
            if (st.st_uid != ::geteuid()) way.sysopsOwn = false;
        }
        if (++links > kMostLinks) {
            way.stranger = "is reached through more than " + std::to_string(kMostLinks) + " links";
            return way;
        }
        // A link's st_size is the length of its target; when it is zero, PATH_MAX is used. One
        // spare byte is added.
        std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(next.c_str(), buffer.data(), buffer.size() - 1);
        if (n < 0) return way;
        const std::string points(buffer.data(), static_cast<size_t>(n));
        std::deque<std::string> more = namesOf(points);
        // Names from a link met before the path's last name still stand in for the path's own
        // names, so they lengthen the countdown. For example, for a/b with a a link to x/y, the
        // count goes from 1 to 3, and pastFolder waits for b. Once the count has reached zero, it
        // stays zero.
        ownNames = ownNames > 0 ? ownNames + more.size() : 0;
        names.insert(names.begin(), more.begin(), more.end());
        if (!points.empty() && points.front() == '/') at = "/";
    }
    way.target = at;
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) return way;
    way.exists = true;
    if (!trustedOwner(st.st_uid)) {
        way.stranger = "belongs to " + ownerText(st.st_uid) + ", neither this account nor root";
        return way;
    }
    // Only a target reached through a link must be the sysop's own; a root-owned file named
    // directly keeps sysopsOwn true.
    if (way.throughLink && st.st_uid != ::geteuid()) way.sysopsOwn = false;
    return way;
}
