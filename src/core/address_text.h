#pragma once
// An address as the program may show it: the password of a "scheme://user:password@host/..."
// address is never logged or printed, wherever in a line the address stands.
#include <string>
#include <string_view>

// `text` with the password of every address in it left out ("ftp://user:secret@host/f" becomes
// "ftp://user@host/f"); the rest stands as it was.
std::string withoutPasswords(std::string_view text);
