#pragma once
// The encoding a page's head names, found as a browser's look at the first bytes of a page finds
// it before it parses anything: comments are passed over, and so are the attributes of every
// other tag (a quoted value may hold what looks like a tag), so only a <meta> the page really
// holds names it, by its charset attribute or the charset in the content of its
// http-equiv="content-type". A page that calls itself UTF-16 in ASCII markup cannot be, and is
// UTF-8; x-user-defined in a meta tag is windows-1252. A meta tag whose label the web does not
// know is passed over for the next.
#include <optional>
#include <string>
#include <string_view>

// The encoding (a name encodingOfLabel gives) that `head`, the first bytes of a page, names.
std::optional<std::string> prescannedEncoding(std::string_view head);
