#pragma once
// Whose hands a settings file passes through: the file and every link met on the way to it,
// the folders' links included. The program trusts what belongs to the sysop (the account it
// runs as) or to root, as the most careful Unix programs do with their own configuration; a
// link or a file of any other account is a stranger's, planted where the sysop's file would be.
#include <string>

struct OwnedPath {
    std::string stranger;      // what on the way belongs to another account; empty when nothing does
    std::string target;        // where the way ends, links resolved (the path itself when none)
    bool exists = false;       // something is at the end of the way
    bool throughLink = false;  // the path's own name is a link
    // Every link from the file's own name on, and the file it leads to, is the sysop's own (not
    // root's): only then is a save carried to where the link points.
    bool sysopsOwn = true;
};

// Walks `path` name by name, as the system would, without opening anything.
OwnedPath followOwned(const std::string& path);
// Whether a file of this account may be trusted: the sysop's or root's.
bool trustedOwner(unsigned owner);
