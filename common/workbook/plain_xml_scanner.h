// Internal to the .ods reader: the rows of a sheet, as spreadsheet programs write them, are XML of
// a plain kind (ASCII names and numbers, no references, no comments), and the general parser
// spends most of a large sheet's read on what such text never holds. This scanner reads that kind
// only and gives up on anything else, for the XML parser to read from the start.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vortane::workbook {

/// Scans XML made of elements with ASCII names, attributes and text of printable characters,
/// tabs and line feeds, without references, comments, processing instructions, declarations or
/// CDATA, and calls the handler as the XML parser would: start(name, attributes), end(name),
/// text(bytes, size). The handler says through stopped() that it wants no more. Whatever leaves
/// that kind of text, or would not be well-formed, makes the scan give up without a judgement; so
/// does a stop.
template <typename Handler> class PlainXmlScanner {
public:
    /// A scanner that hands what it reads to `handler`.
    explicit PlainXmlScanner(Handler& handler) : handler_(handler) {}

    /// Scans the next piece of the text; a token does not run over into the next piece. False
    /// when the scan gives up (the handler may then have seen part of the text).
    bool feed(std::string_view text) {
        const char* s = text.data();
        const std::size_t n = text.size();
        std::size_t i = 0;
        while (i < n) {
            if (rootClosed_)
                return false; // nothing may follow the root element
            if (s[i] != '<') {
                if (names_.empty())
                    return false; // text outside the root element
                std::size_t j = i;
                for (; j < n; ++j) {
                    const unsigned char c = static_cast<unsigned char>(s[j]);
                    if (isText(c))
                        continue;
                    if (c >= 0x80) {
                        const std::size_t size = utf8Size(s, n, j);
                        if (size == 0)
                            break;
                        j += size - 1;
                        continue;
                    }
                    // "]]>" may not stand in text; near the piece's end it is not known yet.
                    if (c == ']' && j + 2 < n && !(s[j + 1] == ']' && s[j + 2] == '>'))
                        continue;
                    break;
                }
                if (j < n && s[j] != '<')
                    return false;
                handler_.text(s + i, static_cast<int>(j - i));
                if (handler_.stopped())
                    return false;
                i = j;
                continue;
            }
            if (i + 1 >= n)
                return false;
            if (s[i + 1] == '/') {
                if (!endTag(s, n, i))
                    return false;
            } else if (!startTag(s, n, i)) {
                return false;
            }
            if (handler_.stopped())
                return false;
        }
        return true;
    }

    /// Whether the root element has been closed.
    bool complete() const { return rootClosed_; }

private:
    enum Kind : unsigned char { kOther, kNameStart, kName };

    static Kind kind(unsigned char c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
            return kNameStart;
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':')
            return kName;
        return kOther;
    }
    /// Bytes text may hold as they are (']' is looked at apart).
    static bool isText(unsigned char c) {
        return (c >= 0x20 && c <= 0x7E && c != '<' && c != '&' && c != ']') || c == '\t' ||
               c == '\n';
    }
    static bool isName(unsigned char c) {
        const Kind k = kind(c);
        return k == kNameStart || k == kName;
    }
    /// The size of the UTF-8 sequence at `i` when it is a character XML allows, 0 otherwise
    /// (malformed, overlong, a surrogate, U+FFFE, U+FFFF, beyond U+10FFFF, or cut by the end).
    static std::size_t utf8Size(const char* text, std::size_t n, std::size_t i) {
        const auto* s = reinterpret_cast<const unsigned char*>(text) + i;
        const std::size_t left = n - i;
        auto tail = [&](std::size_t k) { return k < left && (s[k] & 0xC0) == 0x80; };
        const unsigned char c = s[0];
        if (c >= 0xC2 && c <= 0xDF)
            return tail(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!tail(1) || !tail(2))
                return 0;
            if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] > 0x9F) ||
                (c == 0xEF && s[1] == 0xBF && s[2] > 0xBD))
                return 0;
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!tail(1) || !tail(2) || !tail(3))
                return 0;
            if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] > 0x8F))
                return 0;
            return 4;
        }
        return 0;
    }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

    /// A name from `i` on; its end, or `i` when there is none.
    static std::size_t name(const char* s, std::size_t n, std::size_t i) {
        if (i >= n || kind(static_cast<unsigned char>(s[i])) != kNameStart)
            return i;
        std::size_t j = i + 1;
        while (j < n && isName(static_cast<unsigned char>(s[j])))
            ++j;
        return j;
    }

    bool endTag(const char* s, std::size_t n, std::size_t& i) {
        const std::size_t from = i + 2;
        const std::size_t to = name(s, n, from);
        if (to == from || names_.empty())
            return false;
        std::size_t k = to;
        while (k < n && isBlank(s[k]))
            ++k;
        if (k >= n || s[k] != '>')
            return false;
        const std::string_view closing(s + from, to - from);
        const std::size_t top = starts_.back();
        if (std::string_view(names_).substr(top) != closing)
            return false;
        tag_.assign(closing);
        handler_.end(tag_.c_str());
        names_.resize(top);
        starts_.pop_back();
        rootClosed_ = names_.empty();
        i = k + 1;
        return true;
    }

    bool startTag(const char* s, std::size_t n, std::size_t& i) {
        const std::size_t from = i + 1;
        const std::size_t to = name(s, n, from);
        if (to == from)
            return false;
        tag_.assign(s + from, to - from);
        tag_ += '\0';
        offsets_.clear();
        std::size_t k = to;
        bool empty = false;
        for (;;) {
            const std::size_t blanks = k;
            while (k < n && isBlank(s[k]))
                ++k;
            if (k >= n)
                return false;
            if (s[k] == '>') {
                ++k;
                break;
            }
            if (s[k] == '/') {
                if (k + 1 >= n || s[k + 1] != '>')
                    return false;
                k += 2;
                empty = true;
                break;
            }
            if (k == blanks)
                return false; // attributes are set apart by blanks
            const std::size_t attribute = k;
            k = name(s, n, k);
            if (k == attribute)
                return false;
            const std::string_view attributeName(s + attribute, k - attribute);
            while (k < n && isBlank(s[k]))
                ++k;
            if (k >= n || s[k] != '=')
                return false;
            ++k;
            while (k < n && isBlank(s[k]))
                ++k;
            if (k >= n || (s[k] != '"' && s[k] != '\''))
                return false;
            const char quote = s[k++];
            const std::size_t value = k;
            // Blanks other than the space are normalized in a value: left to the parser.
            while (k < n && s[k] != quote) {
                const unsigned char c = static_cast<unsigned char>(s[k]);
                if (c >= 0x80) {
                    const std::size_t size = utf8Size(s, n, k);
                    if (size == 0)
                        return false;
                    k += size;
                    continue;
                }
                if (c < 0x20 || c == 0x7F || c == '<' || c == '&')
                    return false;
                ++k;
            }
            if (k >= n)
                return false;
            for (std::size_t a = 0; a < offsets_.size(); a += 2)
                if (std::string_view(tag_.data() + offsets_[a]) == attributeName)
                    return false; // an attribute given twice
            offsets_.push_back(tag_.size());
            tag_.append(attributeName);
            tag_ += '\0';
            offsets_.push_back(tag_.size());
            tag_.append(s + value, k - value);
            tag_ += '\0';
            ++k; // the closing quote
        }
        atts_.clear();
        for (const std::size_t at : offsets_)
            atts_.push_back(tag_.data() + at);
        atts_.push_back(nullptr);
        handler_.start(tag_.data(), atts_.data());
        if (empty) {
            if (!handler_.stopped())
                handler_.end(tag_.data());
            rootClosed_ = names_.empty();
        } else {
            starts_.push_back(names_.size());
            names_.append(s + from, to - from);
        }
        i = k;
        return true;
    }

    Handler& handler_;
    std::string names_;               // the names of the open elements, one after another
    std::vector<std::size_t> starts_; // where each open element's name starts in names_
    std::string tag_;                 // the tag's name and attributes, each ended by a NUL
    std::vector<std::size_t> offsets_;
    std::vector<const char*> atts_;
    bool rootClosed_ = false;
};

} // namespace vortane::workbook
