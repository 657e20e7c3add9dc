// The edges of what a browser draws of a page, read without the network: which entry a
// drop-down list shows, what a closed details or a hidden part leaves, and a page in the old
// Windows code page read by the same decoder as every other text of the station.
#include <gtest/gtest.h>

#include <string>

#include "core/characters.h"
#include "platform/html_text.h"

namespace {

TEST(PageDrawing, ShowsWhatTheBrowserDraws) {
    const struct {
        const char* what;
        std::string page;
        std::string text;
    } cases[] = {
        {"of two entries marked selected, the last", "<select><option selected>A<option selected>B<option>C</select>", "B"},
        {"an entry in a group, chosen", "<select><optgroup label=G><option>A<option selected>B</optgroup></select>", "B"},
        {"none marked: the first not disabled, its group's disabling counted",
         "<select><optgroup label=G disabled><option>A</optgroup><option disabled>B<option>C</select>", "C"},
        {"every entry disabled: an empty box", "x<select><option disabled>A</select>y", "x y"},
        {"an empty label gives way to the text", "<select><option label=''>  Long \n entry </select>", "Long entry"},
        {"a list box of one row is a drop-down", "<select size=1><option>A<option>B</select>", "A"},
        {"a multiple list shows every entry", "<select multiple><option>A<option>B</select>", "A\nB"},
        {"a closed details with no summary draws nothing of its own", "<p>a</p><details>inside</details><p>b</p>", "a\nb"},
        {"only the first summary of a closed details", "<details><summary>One</summary><summary>Two</summary></details>",
         "One"},
        {"a hidden part inside a visible one", "<p>a <span style='visibility:collapse'>b</span> c</p>", "a c"},
        {"visibility inherited through levels", "<div style='visibility:hidden'><p>a<b>b</b></p></div><p>c</p>", "c"},
        {"a visibility declared again: the last counts", "<p style='visibility:hidden;visibility:visible'>a</p>", "a"},
        {"a dialog of its own name case", "<DIALOG>x</DIALOG><p>y</p>", "y"},
        {"a desc outside a drawing is no description", "<p>a</p><desc>d</desc>", "a\nd"},
        {"a drawing's metadata", "<svg><metadata>m</metadata><text>t</text></svg>", "t"},
        {"a text area and a button keep apart", "Note<textarea>typed</textarea>Send<button>Go</button>now", "Note typed Send Go now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(htmlBodyText("<body>" + c.page), c.text);
    }
}

// Every byte of the code page's upper half reads alike in a page with no label, a page that names
// it, and a stored value or a file.
TEST(PageDrawing, TheOldCodePageHasOneDecoder) {
    std::string upper;
    for (int b = 0x80; b <= 0xFF; ++b) upper += static_cast<char>(b);
    const std::string letters = fromWindows1252(upper);
    EXPECT_EQ(textOfBytes(upper), letters);
    EXPECT_EQ(htmlToUtf8(upper), letters);
    EXPECT_EQ(htmlToUtf8(upper, "text/html; charset=latin1"), letters);
    EXPECT_EQ(plainTextToUtf8(upper, "text/plain; charset=windows-1252"), letters);
}

// A plain-text page is never looked through for a meta tag it quotes: its header, its mark or the
// default decide.
TEST(PageDrawing, APlainTextPageIsNotTakenForMarkup) {
    const std::string quoted = "Caf\xC3\xA9 <meta charset=\"koi8-r\">";
    EXPECT_EQ(plainTextToUtf8(quoted), quoted);
    EXPECT_EQ(plainTextToUtf8("Caf\xE9 <meta charset=\"utf-8\">"), "Caf\xC3\xA9 <meta charset=\"utf-8\">");
    EXPECT_EQ(plainTextToUtf8("\xEF\xBB\xBF" "Caf\xC3\xA9", "text/plain; charset=koi8-r"), "Caf\xC3\xA9");
    EXPECT_EQ(plainTextToUtf8("\xE1", "text/plain; charset=koi8-r"), "\xD0\x90");   // KOI8-R's capital A
}

}  // namespace
