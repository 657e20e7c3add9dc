#pragma once
// A page's bytes as a browser decodes them: the encoding labels the web accepts (its own table,
// "latin1" naming windows-1252, "ks_c_5601-1987" naming EUC-KR, "x-sjis" naming Shift_JIS,
// "gb2312" naming GBK) and the decoder each encoding names.
#include <optional>
#include <string>
#include <string_view>

// The encoding a label names ("utf-8", "gbk", "shift_jis"...), blanks around it and case aside;
// nothing for a label the web does not know.
std::optional<std::string> encodingOfLabel(std::string_view label);
// `bytes` decoded from `encoding` (a name encodingOfLabel gives) into UTF-8; bytes that are no
// character of it become U+FFFD.
std::string decodeFrom(const std::string& bytes, const std::string& encoding);
