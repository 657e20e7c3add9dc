#pragma once
// An address as the sysop types it, made into one a server takes, as a browser's address bar does:
// blanks around it and line breaks in it dropped, back-slashes in a web address taken as slashes,
// the part after "#" kept back (it never goes to the server), blanks, quotes, angle brackets and
// every character beyond ASCII percent-encoded as UTF-8 in the path and the query, and a host
// name beyond ASCII given in its ASCII form ("bücher.example" -> "xn--bcher-kva.example").
// What is already percent-encoded stays as it is.
#include <string>
#include <string_view>

std::string browserAddress(std::string_view typed);
