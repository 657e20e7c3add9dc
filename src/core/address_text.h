#pragma once
// An address as the program may show it: the user part of a "scheme://user:password@host/..."
// address (all that stands between "//" and the last "@" of the authority as the sysop typed it,
// whatever characters the password holds) is never logged, printed or shown.
#include <string>
#include <string_view>

// What stands for a user part that is left out.
inline constexpr std::string_view kHiddenUser = "***";

// One address, known whole (a slot's value, as typed): everything between its "//" and its last
// "@" becomes "***" ("ftp://user:se#c ret@host/f" is shown as "ftp://***@host/f"). A value
// without "://" or without "@" after it stands as it is.
std::string shownAddress(std::string_view address);

// `text` with the user part of every address in it left out, wherever in a line the address
// stands. An address in running text ends at a blank or a quote, so a password with a blank is
// masked only where the address was shown through shownAddress first.
std::string withoutPasswords(std::string_view text);
