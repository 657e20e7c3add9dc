#include "platform/html_text.h"

#include "platform/html_nesting.h"
#include "platform/encoding_prescan.h"
#include "platform/html_parse.h"
#include "platform/page_encoding.h"

#include "core/characters.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

// The name of an element the parser has no tag of its own for ("dialog", "search", "metadata"),
// read from the page's own tag, lower-cased; empty where the parser made the element up.
std::string unknownName(const GumboElement& element) {
    GumboStringPiece name = element.original_tag;
    if (!name.data || name.length == 0) return "";
    gumbo_tag_from_original_text(&name);
    return lower(std::string(name.data, name.length));
}

bool hasAttribute(const GumboElement& element, const char* name) {
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

// What a browser with scripting on never draws: scripts, styles and the head, what stands for a
// script (noscript), the fallback of media, frames, plug-ins and drawing surfaces, which only a
// browser without them shows ("Your browser does not support the video tag."), the suggestions of
// a data list, the parentheses ruby keeps for browsers without it, a dialog not opened, and a
// drawing's descriptions (SVG's desc, title and metadata), which are for readers of its source.
bool skipped(const GumboElement& element) {
    switch (element.tag) {
        case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_HEAD: case GUMBO_TAG_TITLE: case GUMBO_TAG_VIDEO: case GUMBO_TAG_AUDIO:
        case GUMBO_TAG_IFRAME: case GUMBO_TAG_OBJECT: case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_CANVAS: case GUMBO_TAG_DATALIST: case GUMBO_TAG_RP:
            return true;
        case GUMBO_TAG_DESC:
            return element.tag_namespace == GUMBO_NAMESPACE_SVG;
        case GUMBO_TAG_UNKNOWN: {
            const std::string name = unknownName(element);
            return (name == "dialog" && !hasAttribute(element, "open")) ||
                   (name == "metadata" && element.tag_namespace == GUMBO_NAMESPACE_SVG);
        }
        default:
            return false;
    }
}

// Elements drawn as blocks of their own: a line before and after them.
bool block(const GumboElement& element) {
    switch (element.tag) {
        case GUMBO_TAG_ADDRESS: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_ASIDE: case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_CAPTION: case GUMBO_TAG_CENTER: case GUMBO_TAG_DD: case GUMBO_TAG_DIV: case GUMBO_TAG_DL:
        case GUMBO_TAG_DT: case GUMBO_TAG_FIELDSET: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FOOTER: case GUMBO_TAG_FORM: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
        case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_HEADER: case GUMBO_TAG_HR:
        case GUMBO_TAG_LI: case GUMBO_TAG_MAIN: case GUMBO_TAG_NAV: case GUMBO_TAG_OL: case GUMBO_TAG_P:
        case GUMBO_TAG_PRE: case GUMBO_TAG_SECTION: case GUMBO_TAG_TABLE: case GUMBO_TAG_TR: case GUMBO_TAG_UL:
        case GUMBO_TAG_DETAILS: case GUMBO_TAG_SUMMARY: case GUMBO_TAG_LEGEND: case GUMBO_TAG_OPTION:
        case GUMBO_TAG_OPTGROUP: case GUMBO_TAG_HGROUP: case GUMBO_TAG_MENU: case GUMBO_TAG_DIR:
        case GUMBO_TAG_LISTING: case GUMBO_TAG_XMP: case GUMBO_TAG_PLAINTEXT:
            return true;
        case GUMBO_TAG_UNKNOWN: {
            const std::string name = unknownName(element);
            return name == "dialog" || name == "search";
        }
        default:
            return false;
    }
}

// Boxes of their own within a line, whose words never run into those beside them: form controls,
// and ruby's annotation, drawn apart from the text it annotates.
bool boxInALine(GumboTag tag) {
    return tag == GUMBO_TAG_SELECT || tag == GUMBO_TAG_INPUT || tag == GUMBO_TAG_BUTTON || tag == GUMBO_TAG_TEXTAREA ||
           tag == GUMBO_TAG_RT;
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

// The value of the last declaration of `property` in an inline style, lower-case, without its
// "!important"; nothing when the style does not declare it.
std::optional<std::string> declared(std::string_view style, std::string_view property) {
    std::optional<std::string> found;
    while (!style.empty()) {
        const size_t semi = style.find(';');
        const std::string_view declaration = style.substr(0, semi);
        style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        if (lower(std::string(trimmedAscii(declaration.substr(0, colon)))) != property) continue;
        std::string value = lower(std::string(trimmedAscii(declaration.substr(colon + 1))));
        if (const size_t bang = value.find('!'); bang != std::string::npos)
            value = std::string(trimmedAscii(std::string_view(value).substr(0, bang)));
        found = value;
    }
    return found;
}

std::optional<std::string> styleOf(const GumboElement& element, std::string_view property) {
    const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    return style ? declared(style->value, property) : std::nullopt;
}

// What the page itself keeps from view: the hidden attribute, or an inline "display: none".
bool hiddenByThePage(const GumboElement& element) {
    return hasAttribute(element, "hidden") || styleOf(element, "display") == "none";
}

// Whether an element's own text is drawn: an inline "visibility: hidden" keeps it (and what it
// holds) undrawn, though it takes its place on the page, unless something inside is made visible
// again; otherwise it is as its parent's.
bool visibleWithin(const GumboElement& element, bool parentVisible) {
    const auto visibility = styleOf(element, "visibility");
    if (visibility == "hidden" || visibility == "collapse") return false;
    if (visibility == "visible") return true;
    return parentVisible;
}

// The option elements of a select, in order, those of its groups included, and whether each is
// disabled (by itself or by its group).
std::vector<std::pair<const GumboElement*, bool>> optionsOf(const GumboElement& select) {
    std::vector<std::pair<const GumboElement*, bool>> options;
    const auto take = [&](const GumboElement& parent, bool groupDisabled) {
        for (unsigned i = 0; i < parent.children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(parent.children.data[i]);
            if (child->type != GUMBO_NODE_ELEMENT || child->v.element.tag != GUMBO_TAG_OPTION) continue;
            options.emplace_back(&child->v.element, groupDisabled || hasAttribute(child->v.element, "disabled"));
        }
    };
    take(select, false);
    for (unsigned i = 0; i < select.children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(select.children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_OPTGROUP)
            take(child->v.element, hasAttribute(child->v.element, "disabled"));
    }
    // Document order: an option of a group comes where its group stands.
    std::sort(options.begin(), options.end(), [](const auto& a, const auto& b) {
        return a.first->start_pos.offset < b.first->start_pos.offset;
    });
    return options;
}

// A select drawn as a drop-down list (not "multiple", no more than one row tall), which shows
// only its chosen entry.
bool dropDown(const GumboElement& select) {
    if (hasAttribute(select, "multiple")) return false;
    const GumboAttribute* size = gumbo_get_attribute(&select.attributes, "size");
    return !size || std::atoi(size->value) <= 1;
}

// The text of what an element holds, blanks collapsed, scripts and styles left out.
std::string textWithin(const GumboElement& element) {
    TextOut out;
    std::vector<const GumboNode*> todo;
    for (unsigned k = element.children.length; k-- > 0;) todo.push_back(static_cast<const GumboNode*>(element.children.data[k]));
    while (!todo.empty()) {
        const GumboNode* node = todo.back();
        todo.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE) {
            out.text(node->v.text.text, false);
        } else if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag != GUMBO_TAG_SCRIPT &&
                   node->v.element.tag != GUMBO_TAG_STYLE) {
            const GumboVector& children = node->v.element.children;
            for (unsigned k = children.length; k-- > 0;) todo.push_back(static_cast<const GumboNode*>(children.data[k]));
        }
    }
    return out.finish();
}

// The entry a drop-down list shows: the last option marked selected, else the first that is not
// disabled; its label where it has one, else its text.
std::string chosenEntry(const GumboElement& select) {
    const auto options = optionsOf(select);
    const GumboElement* chosen = nullptr;
    for (const auto& [option, disabled] : options)
        if (hasAttribute(*option, "selected")) chosen = option;
    if (!chosen)
        for (const auto& [option, disabled] : options)
            if (!disabled) {
                chosen = option;
                break;
            }
    if (!chosen) return "";
    const GumboAttribute* label = gumbo_get_attribute(&chosen->attributes, "label");
    return label && *label->value ? std::string(label->value) : textWithin(*chosen);
}

// Depth first, on a stack of its own: however deep a page nests, the thread's stack is not at stake.
void walk(const GumboNode* top, TextOut& out) {
    struct Open {
        const GumboNode* element;
        unsigned next;      // the child to read next
        int preDepth;       // preformatted elements it is inside, itself included
        bool visible;       // whether its own text is drawn
        bool summaryOnly;   // a closed details: only its summary is drawn
    };
    std::vector<Open> open;
    const auto enter = [&](const GumboNode* node, int preDepth, bool visible) {
        switch (node->type) {
            case GUMBO_NODE_TEXT: case GUMBO_NODE_CDATA: case GUMBO_NODE_WHITESPACE:
                if (visible) out.text(node->v.text.text, preDepth > 0);
                return;
            case GUMBO_NODE_ELEMENT: case GUMBO_NODE_TEMPLATE: {
                const GumboElement& element = node->v.element;
                const GumboTag tag = element.tag;
                if (skipped(element) || hiddenByThePage(element)) return;
                if (tag == GUMBO_TAG_BR) {
                    out.lineBreak();
                    return;
                }
                const bool shown = visibleWithin(element, visible);
                if (tag == GUMBO_TAG_SELECT && dropDown(element)) {
                    out.blank();
                    if (shown) out.text(chosenEntry(element).c_str(), false);
                    out.blank();
                    return;
                }
                if (block(element)) out.lineBreak();
                if (boxInALine(tag)) out.blank();
                // A list box shows each group's label above its entries.
                if (tag == GUMBO_TAG_OPTGROUP && shown)
                    if (const GumboAttribute* label = gumbo_get_attribute(&element.attributes, "label")) {
                        out.text(label->value, false);
                        out.lineBreak();
                    }
                const bool closedDetails = tag == GUMBO_TAG_DETAILS && !hasAttribute(element, "open");
                open.push_back({node, 0, preDepth + (tag == GUMBO_TAG_PRE ? 1 : 0), shown, closedDetails});
                return;
            }
            default:
                return;  // comments, the document type
        }
    };
    enter(top, 0, true);
    while (!open.empty()) {
        Open& o = open.back();
        const GumboVector& children = o.element->v.element.children;
        if (o.next < children.length) {
            const auto* child = static_cast<const GumboNode*>(children.data[o.next++]);
            if (o.summaryOnly) {
                // The first summary is the closed details' whole face.
                if (child->type != GUMBO_NODE_ELEMENT || child->v.element.tag != GUMBO_TAG_SUMMARY) continue;
                o.next = children.length;
            }
            enter(child, o.preDepth, o.visible);
            continue;
        }
        const GumboElement& element = o.element->v.element;
        open.pop_back();
        if (block(element)) out.lineBreak();
        if (boxInALine(element.tag) || element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) out.blank();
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

namespace {
// A page's bytes in UTF-8 by its byte-order mark, its header's label, a meta tag of its head where
// `prescan` says the page is HTML, or the default.
std::string pageToUtf8(const std::string& bytes, const std::string& contentType, bool cutShort, bool prescan) {
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return decodeFrom(bytes.substr(2), "utf-16le");
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return decodeFrom(bytes.substr(2), "utf-16be");
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // A letter the fetch cut in two at the end is no letter of the page, and never decides how
    // the rest is read.
    const std::string_view whole(bytes.data(), cutShort ? lengthWithoutCutCharacter(bytes) : bytes.size());
    std::optional<std::string> encoding;
    if (marked) encoding = "utf-8";
    if (!encoding) encoding = encodingOfLabel(charsetAfter(contentType, 0, contentType.size()));
    if (!encoding && prescan) encoding = prescannedEncoding(std::string_view(bytes).substr(0, kPrescannedBytes));
    if (!encoding) encoding = isUtf8(whole) ? "utf-8" : "windows-1252";
    if (*encoding == "utf-8") return decodeFrom(std::string(whole.substr(marked ? 3 : 0)), "utf-8");
    return decodeFrom(bytes, *encoding);
}
}  // namespace

std::string htmlToUtf8(const std::string& html, const std::string& contentType, bool cutShort) {
    return pageToUtf8(html, contentType, cutShort, true);
}

std::string plainTextToUtf8(const std::string& text, const std::string& contentType, bool cutShort) {
    return pageToUtf8(text, contentType, cutShort, false);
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
