#include "platform/html_text.h"

#include "platform/html_nesting.h"
#include "platform/encoding_prescan.h"
#include "platform/html_parse.h"
#include "platform/page_encoding.h"

#include "core/characters.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// How much of a page's head is looked through for a meta tag naming its encoding.
constexpr size_t kPrescannedBytes = 8192;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The value after "charset=" in a header or a meta tag, without quotes.
std::string charsetAfter(const std::string& text, size_t from, size_t end) {
    const std::string low = lower(text.substr(from, end - from));
    const size_t at = low.find("charset");
    if (at == std::string::npos) return "";
    size_t i = at + 7;
    while (i < low.size() && (low[i] == ' ' || low[i] == '\t')) ++i;
    if (i >= low.size() || low[i] != '=') return "";
    ++i;
    while (i < low.size() && (low[i] == ' ' || low[i] == '"' || low[i] == '\'')) ++i;
    size_t j = i;
    while (j < low.size() && (std::isalnum(static_cast<unsigned char>(low[j])) || low[j] == '-' || low[j] == '_' ||
                              low[j] == ':' || low[j] == '.'))
        ++j;
    return low.substr(i, j - i);
}

// What a browser with scripting on never draws: scripts, styles and the head, what stands for a
// script (noscript) and the fallback of media, frames, plug-ins and drawing surfaces, which only
// a browser without them shows ("Your browser does not support the video tag.").
bool skipped(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_HEAD: case GUMBO_TAG_TITLE: case GUMBO_TAG_VIDEO: case GUMBO_TAG_AUDIO:
        case GUMBO_TAG_IFRAME: case GUMBO_TAG_OBJECT: case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_CANVAS:
            return true;
        default:
            return false;
    }
}

bool block(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_ADDRESS: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_ASIDE: case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_CAPTION: case GUMBO_TAG_CENTER: case GUMBO_TAG_DD: case GUMBO_TAG_DIV: case GUMBO_TAG_DL:
        case GUMBO_TAG_DT: case GUMBO_TAG_FIELDSET: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FOOTER: case GUMBO_TAG_FORM: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
        case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_HEADER: case GUMBO_TAG_HR:
        case GUMBO_TAG_LI: case GUMBO_TAG_MAIN: case GUMBO_TAG_NAV: case GUMBO_TAG_OL: case GUMBO_TAG_P:
        case GUMBO_TAG_PRE: case GUMBO_TAG_SECTION: case GUMBO_TAG_TABLE: case GUMBO_TAG_TR: case GUMBO_TAG_UL:
            return true;
        default:
            return false;
    }
}

// Collects text as it reads: blanks collapse, blocks start new lines, blank lines are dropped.
class TextOut {
public:
    void text(const char* s, bool keepBlanks) {
        for (; *s; ++s) {
            const char c = *s;
            if (keepBlanks) {
                if (c == '\n') lineBreak(); else if (c != '\r') line_ += c;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                pendingBlank_ = !line_.empty();
            } else {
                if (pendingBlank_) line_ += ' ';
                pendingBlank_ = false;
                line_ += c;
            }
        }
    }
    void blank() { pendingBlank_ = !line_.empty(); }
    void lineBreak() {
        while (!line_.empty() && (line_.back() == ' ' || line_.back() == '\t')) line_.pop_back();
        if (!line_.empty()) {
            if (!out_.empty()) out_ += '\n';
            out_ += line_;
        }
        line_.clear();
        pendingBlank_ = false;
    }
    std::string finish() {
        lineBreak();
        return out_;
    }

private:
    std::string out_, line_;
    bool pendingBlank_ = false;
};

std::string_view trimmedAscii(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Whether an inline style leaves the element undrawn: its last "display" declaration is "none".
bool styledAway(std::string_view style) {
    bool none = false;
    while (!style.empty()) {
        const size_t semi = style.find(';');
        const std::string_view declaration = style.substr(0, semi);
        style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        if (lower(std::string(trimmedAscii(declaration.substr(0, colon)))) != "display") continue;
        std::string value = lower(std::string(trimmedAscii(declaration.substr(colon + 1))));
        if (const size_t bang = value.find('!'); bang != std::string::npos)
            value = std::string(trimmedAscii(std::string_view(value).substr(0, bang)));
        none = value == "none";
    }
    return none;
}

// What the page itself keeps from view: the hidden attribute, or an inline "display: none".
bool hiddenByThePage(const GumboElement& element) {
    if (gumbo_get_attribute(&element.attributes, "hidden")) return true;
    const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    return style && styledAway(style->value);
}

// Depth first, on a stack of its own: however deep a page nests, the thread's stack is not at stake.
void walk(const GumboNode* top, TextOut& out) {
    struct Open {
        const GumboNode* element;
        unsigned next;   // the child to read next
        int preDepth;    // preformatted elements it is inside, itself included
    };
    std::vector<Open> open;
    const auto enter = [&](const GumboNode* node, int preDepth) {
        switch (node->type) {
            case GUMBO_NODE_TEXT: case GUMBO_NODE_CDATA: case GUMBO_NODE_WHITESPACE:
                out.text(node->v.text.text, preDepth > 0);
                return;
            case GUMBO_NODE_ELEMENT: case GUMBO_NODE_TEMPLATE: {
                const GumboTag tag = node->v.element.tag;
                if (skipped(tag) || hiddenByThePage(node->v.element)) return;
                if (tag == GUMBO_TAG_BR) {
                    out.lineBreak();
                    return;
                }
                if (block(tag)) out.lineBreak();
                open.push_back({node, 0, preDepth + (tag == GUMBO_TAG_PRE ? 1 : 0)});
                return;
            }
            default:
                return;  // comments, the document type
        }
    };
    enter(top, 0);
    while (!open.empty()) {
        Open& o = open.back();
        const GumboVector& children = o.element->v.element.children;
        if (o.next < children.length) {
            const auto* child = static_cast<const GumboNode*>(children.data[o.next++]);
            enter(child, o.preDepth);
            continue;
        }
        const GumboTag tag = o.element->v.element.tag;
        open.pop_back();
        if (block(tag)) out.lineBreak();
        if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) out.blank();
    }
}

// The parser always puts the body straight under the root; a page of frames has none.
const GumboNode* findBody(const GumboNode* root) {
    if (root->type != GUMBO_NODE_ELEMENT) return nullptr;
    const GumboVector& children = root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) return child;
    }
    return nullptr;
}

// A meta refresh's content, "5; url=next.html": its delay and its address, read as a browser
// reads it (the delay's fraction ignored, "url=" and quotes optional). Nothing without an address:
// a page that only reloads itself is read as it stands.
std::optional<std::pair<double, std::string>> refreshOf(std::string_view content) {
    content = trimmedAscii(content);
    size_t i = 0;
    while (i < content.size() && content[i] >= '0' && content[i] <= '9') ++i;
    if (i == 0 && (content.empty() || content[0] != '.')) return std::nullopt;
    const double delay = i == 0 ? 0 : std::stod(std::string(content.substr(0, std::min<size_t>(i, 9))));
    while (i < content.size() && ((content[i] >= '0' && content[i] <= '9') || content[i] == '.')) ++i;
    std::string_view rest = trimmedAscii(content.substr(i));
    if (!rest.empty() && (rest[0] == ';' || rest[0] == ',')) rest = trimmedAscii(rest.substr(1));
    if (rest.size() >= 3 && lower(std::string(rest.substr(0, 3))) == "url") {
        std::string_view after = trimmedAscii(rest.substr(3));
        if (!after.empty() && after[0] == '=') rest = trimmedAscii(after.substr(1));
    }
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
        const char quote = rest[0];
        rest = rest.substr(1);
        rest = rest.substr(0, rest.find(quote));
    }
    rest = trimmedAscii(rest);
    if (rest.empty()) return std::nullopt;
    return std::make_pair(delay, std::string(rest));
}

// The elements of the document a browser with scripting on builds, in document order: what a
// noscript holds is text to such a browser, never a meta or a base element.
template <class Visit>
void eachElement(const GumboNode* root, Visit visit) {
    std::vector<const GumboNode*> todo{root};
    while (!todo.empty()) {
        const GumboNode* node = todo.back();
        todo.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        const GumboElement& e = node->v.element;
        if (e.tag == GUMBO_TAG_NOSCRIPT) continue;
        if (!visit(e)) return;
        for (unsigned k = e.children.length; k-- > 0;) todo.push_back(static_cast<const GumboNode*>(e.children.data[k]));
    }
}

// The first meta refresh anywhere in the page, as a browser acts on it wherever it stands.
std::string refreshAddress(const GumboNode* root, int mostSeconds) {
    std::string address;
    eachElement(root, [&](const GumboElement& e) {
        if (e.tag != GUMBO_TAG_META) return true;
        const GumboAttribute* equiv = gumbo_get_attribute(&e.attributes, "http-equiv");
        const GumboAttribute* content = gumbo_get_attribute(&e.attributes, "content");
        if (!equiv || !content || lower(std::string(trimmedAscii(equiv->value))) != "refresh") return true;
        const auto refresh = refreshOf(content->value);
        if (refresh && refresh->first <= mostSeconds) address = refresh->second;
        return false;
    });
    return address;
}

// The address of the first <base> with one, as the page writes it: what the page's own relative
// addresses are relative to.
std::string baseAddress(const GumboNode* root) {
    std::string address;
    eachElement(root, [&](const GumboElement& e) {
        if (e.tag != GUMBO_TAG_BASE) return true;
        const GumboAttribute* href = gumbo_get_attribute(&e.attributes, "href");
        if (!href) return true;
        address = trimmedAscii(href->value);
        return false;
    });
    return address;
}

std::string whyNotRead(BoundedHtmlParse::Outcome outcome) {
    switch (outcome) {
        case BoundedHtmlParse::Outcome::Stopped: return "stopped as the program ends";
        case BoundedHtmlParse::Outcome::TooSlow: return "the page took too long to read";
        case BoundedHtmlParse::Outcome::TooBig: return "the page would take more memory to read than a page of its size may";
        case BoundedHtmlParse::Outcome::OutOfMemory: return "not enough memory to read the page";
        case BoundedHtmlParse::Outcome::Parsed: break;
    }
    return "";
}

}  // namespace

std::string htmlToUtf8(const std::string& html, const std::string& contentType, bool cutShort) {
    if (html.compare(0, 2, "\xFF\xFE") == 0) return decodeFrom(html.substr(2), "utf-16le");
    if (html.compare(0, 2, "\xFE\xFF") == 0) return decodeFrom(html.substr(2), "utf-16be");
    const bool marked = html.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // A letter the fetch cut in two at the end is no letter of the page, and never decides how
    // the rest is read.
    const std::string_view whole(html.data(), cutShort ? lengthWithoutCutCharacter(html) : html.size());
    std::optional<std::string> encoding;
    if (marked) encoding = "utf-8";
    if (!encoding) encoding = encodingOfLabel(charsetAfter(contentType, 0, contentType.size()));
    if (!encoding) encoding = prescannedEncoding(std::string_view(html).substr(0, kPrescannedBytes));
    if (!encoding) encoding = isUtf8(whole) ? "utf-8" : "windows-1252";
    if (*encoding == "utf-8") return decodeFrom(std::string(whole.substr(marked ? 3 : 0)), "utf-8");
    return decodeFrom(html, *encoding);
}

PageText readHtmlBody(const std::string& html, const std::string& contentType, const std::function<bool()>& keepGoing,
                      const PageTextLimits& limits) {
    // Only the head of a longer page is read: a reader speaks its first lines.
    const bool cutShort = html.size() >= limits.parsedBytes;
    const std::string utf8 =
        htmlToUtf8(html.size() > limits.parsedBytes ? html.substr(0, limits.parsedBytes) : html, contentType, cutShort);
    if (nestsDeeperThan(utf8, limits.nesting))
        return {false, "", "the page nests its elements more than " + std::to_string(limits.nesting) + " deep", "", ""};
    const BoundedHtmlParse parsed(utf8, limits.parseTime, limits.parseMemory(utf8.size()), keepGoing);
    const GumboNode* root = parsed.root();
    if (!root) return {false, "", whyNotRead(parsed.outcome()), "", ""};
    TextOut out;
    const GumboNode* body = findBody(root);
    walk(body ? body : root, out);
    // The parser turns a character reference too large for its counter into a byte that starts
    // no UTF-8 sequence, so its text is checked again on the way out.
    return {true, repairedUtf8(out.finish()), "", refreshAddress(root, limits.refreshSeconds), baseAddress(root)};
}

std::string htmlBodyText(const std::string& html, const std::string& contentType) {
    return readHtmlBody(html, contentType).text;
}
