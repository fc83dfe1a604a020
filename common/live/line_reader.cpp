/*
 * Cuts bytes arriving in pieces of any size into lines and hands each to the handler as text. feed
 * gathers a line in line_, up to cap_ bytes, until a CR, LF or CR LF, and emitLine decodes it and
 * passes it on. endOfText delivers a last line that has no break, whereas reset drops it.
 */
#include "common/live/line_reader.h"

#include "common/code_pages.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace vortane::live {

QString lineText(std::string_view bytes) {
    // Stateless makes a sequence left incomplete at the end an error too, which sends the whole
    // line to the code page.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    std::string converted;
    appendCodePageAsUtf8(converted, bytes, userCodePage());
    return QString::fromUtf8(converted.data(), qsizetype(converted.size()));
}

LineReader::LineReader(LineHandler handler, std::size_t cap)
    : handler_(std::move(handler)), cap_(std::max<std::size_t>(cap, 1)) {}

void LineReader::emitLine() {
    // A line cut in the middle of a UTF-8 sequence would read as another code page: the cut
    // goes back to the sequence's start.
    if (cut_) {
        std::size_t end = line_.size();
        std::size_t back = 0;
        while (end > 0 && back < 4 && (static_cast<unsigned char>(line_[end - 1]) & 0xC0) == 0x80) {
            --end;
            ++back;
        }
        // The lead byte goes with its continuation bytes: 41 D0 9F shrinks to 41, while a line
        // ending in ASCII keeps its length.
        if (end > 0 && static_cast<unsigned char>(line_[end - 1]) >= 0xC0)
            line_.resize(end - 1);
    }
    std::string_view bytes = line_;
    if (first_ && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    first_ = false;
    const QString text = lineText(bytes);
    const bool cut = cut_;
    line_.clear();
    cut_ = false;
    open_ = false;
    // Called last, with the state already cleared for the next line.
    handler_(text, cut);
}

void LineReader::feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // The LF of a CR LF may open the next piece, so the pair is remembered in a flag.
        if (afterCR_) {
            afterCR_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        const char* brk = p;
        while (brk < end && *brk != '\n' && *brk != '\r')
            ++brk;
        if (brk > p) {
            open_ = true;
            if (!cut_) {
                // line_ never exceeds cap_, so this cannot wrap. With a cap of 4, "abcd" is whole
                // and "abcde" is cut.
                const std::size_t room = cap_ - line_.size();
                const std::size_t take = std::min<std::size_t>(room, std::size_t(brk - p));
                line_.append(p, take);
                if (take < std::size_t(brk - p))
                    cut_ = true;
            }
        }
        if (brk == end)
            return;
        afterCR_ = *brk == '\r';
        p = brk + 1;
        emitLine();
    }
}

void LineReader::endOfText() {
    afterCR_ = false;
    if (open_)
        emitLine();
}

void LineReader::reset() {
    first_ = true;
    line_.clear();
    cut_ = false;
    afterCR_ = false;
    open_ = false;
}

} // namespace vortane::live
