#include "common/text_file.h"

#include "common/atomic_file.h"
#include "common/cancellation.h"
#include "common/code_pages.h"
#include "common/file_checks.h"
#include "common/interface_language.h"
#include "common/vortane_error.h"
#include "common/workbook/memory_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortane {

namespace {

constexpr qint64 chunkSize = 1 << 20;

QString openError(const QString& path, int code) {
    const QString shown = QFileInfo(path).absoluteFilePath();
    if (code == ENOENT)
        return QCoreApplication::translate(
                   "TextFile", "Cannot open file \"%1\". The system cannot find the file specified")
            .arg(shown);
    return QCoreApplication::translate("TextFile", "Cannot open file \"%1\". %2")
        .arg(shown, systemErrorText(code));
}

// The next piece of the file; a cancelled read ends here, a piece at a time.
QByteArray readChunk(QFile& file, const QString& path) {
    throwIfCancelled();
    QByteArray chunk = file.read(chunkSize);
    if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
        throw Error(QCoreApplication::translate("TextFile", "Cannot read file \"%1\". %2")
                        .arg(path, fileErrorText(file)));
    return chunk;
}

// Whether the system's 8-bit code page is UTF-8 (on Unix Qt takes UTF-8 for it). Told by what it
// makes of two characters beyond Latin-1: the converter calls itself "Locale", whatever it is.
bool systemIsUtf8() {
    static const bool utf8 = [] {
        QStringEncoder probe(QStringConverter::System);
        return probe(QStringView(u"\u0416\u20AC")) == QByteArray("\xD0\x96\xE2\x82\xAC");
    }();
    return utf8;
}

constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;

// Whether any of eight bytes is beyond ASCII or NUL.
bool anyHighOrNul(std::uint64_t word) {
    return ((word | ((word - ones) & ~word)) & highs) != 0;
}

// The index of the first byte beyond ASCII or NUL (data.size() when there is none).
std::size_t firstHighOrNul(std::string_view data) {
    std::size_t i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data.data() + i, sizeof word);
        if (anyHighOrNul(word))
            break;
    }
    while (i < data.size() && data[i] != '\0' && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

// Judges UTF-8 as it comes, chunk after chunk: the shortest forms only, no surrogates, nothing
// beyond U+10FFFF. A NUL ends the text, and with it what is judged.
class Utf8Check {
public:
    // Takes the next bytes; returns false once the verdict is in (invalid, or the text ended).
    bool feed(std::string_view data) {
        std::size_t i = 0;
        while (i < data.size()) {
            if (need_ == 0 && i + 8 <= data.size()) {
                std::uint64_t word;
                std::memcpy(&word, data.data() + i, sizeof word);
                if (!anyHighOrNul(word)) {
                    i += 8;
                    continue;
                }
            }
            const auto b = static_cast<unsigned char>(data[i++]);
            if (need_ > 0) {
                if (b < low_ || b > high_)
                    return fail();
                low_ = 0x80;
                high_ = 0xBF;
                --need_;
            } else if (b == 0) {
                ended_ = true;
                return false;
            } else if (b >= 0x80 && !lead(b)) {
                return fail();
            }
        }
        return true;
    }
    // The verdict once the text is over.
    bool valid() const { return valid_ && need_ == 0; }

private:
    bool lead(unsigned char b) {
        if (b >= 0xC2 && b <= 0xDF)
            need_ = 1;
        else if (b == 0xE0)
            need_ = 2, low_ = 0xA0;
        else if (b == 0xED)
            need_ = 2, high_ = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF)
            need_ = 2;
        else if (b == 0xF0)
            need_ = 3, low_ = 0x90;
        else if (b == 0xF4)
            need_ = 3, high_ = 0x8F;
        else if (b >= 0xF1 && b <= 0xF3)
            need_ = 3;
        else
            return false;
        return true;
    }
    bool fail() {
        valid_ = false;
        return false;
    }
    int need_ = 0; // continuation bytes still owed
    unsigned char low_ = 0x80, high_ = 0xBF;
    bool valid_ = true;
    bool ended_ = false;
};

// Whether the text from `tail` (the rest of the chunk in hand) to its end is UTF-8. The rest of
// the file is read ahead and the file put back where it was.
} // namespace

bool restIsUtf8(QFile& file, const QString& path, std::string_view tail) {
    Utf8Check check;
    if (check.feed(tail) && !file.isSequential()) {
        const qint64 back = file.pos();
        for (QByteArray more = readChunk(file, path); !more.isEmpty(); more = readChunk(file, path))
            if (!check.feed(
                    std::string_view(more.constData(), static_cast<std::size_t>(more.size()))))
                break;
        if (!file.seek(back))
            throw Error(QCoreApplication::translate("TextFile", "Cannot read file \"%1\". %2")
                            .arg(path, fileErrorText(file)));
    }
    return check.valid();
}

namespace {

// Splits UTF-8 (or any ASCII-compatible) bytes into lines, carrying a CR across chunk ends.
class LineSplitter {
public:
    LineSplitter(const std::function<bool(std::string_view)>& onLine, const QString& path,
                 std::size_t maxCharacters)
        : onLine_(onLine), path_(path), maxCharacters_(maxCharacters) {}

    // Returns false when the text ended (NUL) or the callback asked to stop.
    bool feed(std::string_view data) {
        std::size_t start = 0;
        for (std::size_t i = nextBreak(data, 0); i < data.size(); i = nextBreak(data, i + 1)) {
            char c = data[i];
            if (c == '\n' && afterCR_ && i == 0 && pending_.empty()) {
                afterCR_ = false; // LF of a CR LF split over two chunks
                start = i + 1;
                continue;
            }
            afterCR_ = false;
            if (c == '\0') {
                // The text ends here; what stands since the last break is its last line.
                ended_ = true;
                if (i > start || !pending_.empty())
                    emitLine(data.substr(start, i - start));
                return false;
            }
            if (!emitLine(data.substr(start, i - start)))
                return false;
            if (c == '\r') {
                if (i + 1 < data.size()) {
                    if (data[i + 1] == '\n')
                        ++i;
                } else {
                    afterCR_ = true;
                }
            }
            start = i + 1;
            hasOpenLine_ = false;
        }
        if (start < data.size()) {
            pending_.append(data.substr(start));
            hasOpenLine_ = true;
            // A character takes at most three bytes per UTF-16 unit: past that the line is too
            // long whatever follows, and no more of it is kept.
            if (maxCharacters_ > 0 && pending_.size() > 3 * maxCharacters_)
                throwTooLong();
        }
        return true;
    }

    void finish() {
        if (!ended_ && hasOpenLine_)
            emitLine({});
    }

private:
    // The index of the next CR, LF or NUL from `from` on (data.size() when there is none),
    // eight bytes at a time: lines of numbers are short, but there are millions of them.
    static std::size_t nextBreak(std::string_view data, std::size_t from) {
        std::size_t i = from;
        for (; i + 8 <= data.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data.data() + i, sizeof word);
            // A byte below 14 (CR is 13) sets its high bit here; only those are looked at.
            if (((word - ones * 14) & ~word & highs) != 0)
                break;
        }
        for (; i < data.size(); ++i) {
            const char c = data[i];
            if (c == '\r' || c == '\n' || c == '\0')
                return i;
        }
        return i;
    }

    bool emitLine(std::string_view tail) {
        hasOpenLine_ = false;
        ++lineNumber_;
        if (pending_.empty()) {
            checkLength(tail);
            return onLine_(tail);
        }
        pending_.append(tail);
        checkLength(pending_);
        bool go = onLine_(pending_);
        pending_.clear();
        return go;
    }

    void checkLength(std::string_view line) const {
        if (maxCharacters_ > 0 && line.size() > maxCharacters_ && utf16Units(line) > maxCharacters_)
            throwTooLong();
    }

    [[noreturn]] void throwTooLong() const {
        // The line being read is the one after those passed on, unless it was just counted.
        const qsizetype number = lineNumber_ + (hasOpenLine_ ? 1 : 0);
        throw Error(QCoreApplication::translate(
                        "TextFile", "Line %1 of file \"%2\" holds more than %3 characters")
                        .arg(number)
                        .arg(QFileInfo(path_).absoluteFilePath())
                        .arg(maxCharacters_));
    }

    static std::size_t utf16Units(std::string_view utf8) {
        std::size_t units = 0;
        for (const char c : utf8) {
            const auto b = static_cast<unsigned char>(c);
            units += ((b & 0xC0) != 0x80 ? 1 : 0) + (b >= 0xF0 ? 1 : 0);
        }
        return units;
    }

    const std::function<bool(std::string_view)>& onLine_;
    const QString& path_;
    std::size_t maxCharacters_;
    qsizetype lineNumber_ = 0;
    std::string pending_;
    bool afterCR_ = false;
    bool hasOpenLine_ = false;
    bool ended_ = false;
};

} // namespace

// Opened without waiting and then checked, so that a named pipe
// without a writer cannot hold the read, and a device that never ends is not read at all.
void openTextFile(QFile& file, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        struct stat st;
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw Error(
                notRegularFileMessage(path, st.st_mode)); // a socket cannot be opened at all
        throw Error(openError(path, code));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        throw Error(openError(path, code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error(notRegularFileMessage(path, st.st_mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(QCoreApplication::translate("TextFile", "Cannot open file \"%1\". %2")
                        .arg(QFileInfo(path).absoluteFilePath(), fileErrorText(file)));
    }
}

void forEachTextLine(const QString& path, const std::function<bool(std::string_view)>& onLine,
                     std::size_t maxLineCharacters) {
    QFile file(path);
    openTextFile(file, path);
    // A pipe cannot be read twice: it is taken whole, so that judging its text reads nothing ahead.
    QByteArray chunk = readChunk(file, path);
    if (file.isSequential())
        for (QByteArray more = readChunk(file, path); !more.isEmpty(); more = readChunk(file, path))
            chunk += more;
    LineSplitter splitter(onLine, path, maxLineCharacters);

    // UTF-16 text, told at once by its mark, is decoded a piece at a time: the decoder keeps a
    // character cut at a piece's end for the next one.
    const bool utf16le = chunk.startsWith("\xFF\xFE");
    const bool utf16be = chunk.startsWith("\xFE\xFF");
    if (utf16le || utf16be) {
        Utf16Pieces pieces(utf16le);
        std::size_t skip16 = 2;
        while (!chunk.isEmpty()) {
            const std::string_view bytes(chunk.constData() + skip16,
                                         static_cast<std::size_t>(chunk.size()) - skip16);
            skip16 = 0;
            if (!splitter.feed(pieces.decode(bytes, file.atEnd())))
                return;
            chunk = readChunk(file, path);
        }
        splitter.finish();
        return;
    }

    const bool marked = chunk.startsWith("\xEF\xBB\xBF");
    qsizetype skip = marked ? 3 : 0;
    // Without a mark the text is UTF-8 when all of it is. Otherwise the Windows programs wrote
    // it, in the code page of the user's language (or it comes from this system, whose own code
    // page is then not UTF-8). Up to the first byte beyond ASCII every reading is the same.
    enum class Decoding { Undecided, Utf8, System, CodePage };
    Decoding decoding = marked ? Decoding::Utf8 : Decoding::Undecided;
    CodePage page = CodePage::Windows1252;
    QStringDecoder systemDecoder(QStringConverter::System);
    std::string recoded;
    while (!chunk.isEmpty()) {
        const std::string_view data(chunk.constData() + skip,
                                    static_cast<std::size_t>(chunk.size() - skip));
        skip = 0;
        if (decoding == Decoding::Undecided) {
            const std::size_t high = firstHighOrNul(data);
            if (high < data.size()) {
                if (data[high] == '\0' || restIsUtf8(file, path, data.substr(high))) {
                    decoding = Decoding::Utf8;
                } else if (!systemIsUtf8()) {
                    decoding = Decoding::System;
                } else {
                    decoding = Decoding::CodePage;
                    page = userCodePage();
                }
            }
        }
        std::string_view text = data;
        if (decoding == Decoding::System) {
            const QByteArray utf8 =
                QString(
                    systemDecoder(QByteArrayView(data.data(), static_cast<qsizetype>(data.size()))))
                    .toUtf8();
            recoded.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
            text = recoded;
        } else if (decoding == Decoding::CodePage) {
            recoded.clear();
            appendCodePageAsUtf8(recoded, data, page);
            text = recoded;
        }
        if (!splitter.feed(text))
            return;
        chunk = readChunk(file, path);
    }
    splitter.finish();
}

QStringList readTextLines(const QString& path) {
    QStringList lines;
    forEachTextLine(path, [&lines](std::string_view line) {
        lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        return true;
    });
    return lines;
}

QStringList readSmallTextLines(const QString& path, const SmallTextBounds& bounds) {
    const QString shown = QFileInfo(path).absoluteFilePath();
    {
        QFile file(path);
        openTextFile(file, path);
        if (file.size() > bounds.maxBytes)
            throw Error(QCoreApplication::translate(
                            "TextFile", "The file \"%1\" is too large: %2, at most %3 are expected")
                            .arg(shown, workbook::memoryText(std::uint64_t(file.size())),
                                 workbook::memoryText(std::uint64_t(bounds.maxBytes))));
    }
    QStringList lines;
    qint64 bytes = 0;
    forEachTextLine(path, [&](std::string_view line) {
        // A file that grows while it is read is held to the same size.
        bytes += static_cast<qint64>(line.size()) + 1;
        if (bytes > bounds.maxBytes)
            throw Error(QCoreApplication::translate("TextFile",
                                                    "The file \"%1\" is too large: more than %2")
                            .arg(shown, workbook::memoryText(std::uint64_t(bounds.maxBytes))));
        QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        if (text.size() > bounds.maxLineLength)
            throw Error(QCoreApplication::translate(
                            "TextFile", "Line %1 of the file \"%2\" is too long: %3 characters, at "
                                        "most %4 are expected")
                            .arg(lines.size() + 1)
                            .arg(shown)
                            .arg(text.size())
                            .arg(bounds.maxLineLength));
        lines.append(std::move(text));
        return true;
    });
    return lines;
}

Utf16Pieces::Utf16Pieces(bool littleEndian)
    : decoder_(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE) {}

std::string_view Utf16Pieces::decode(std::string_view bytes, bool atEnd) {
    // The decoder keeps an odd byte; a high surrogate it has passed on is kept here, so that the
    // pair becomes one character instead of two replacement characters.
    text_ += decoder_(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QChar kept;
    if (!atEnd && !text_.isEmpty() && text_.back().isHighSurrogate()) {
        kept = text_.back();
        text_.chop(1);
    }
    utf8_ = text_.toUtf8();
    text_.clear();
    if (!kept.isNull())
        text_ += kept;
    return std::string_view(utf8_.constData(), static_cast<std::size_t>(utf8_.size()));
}

QStringList splitTextLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0, n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c != u'\r' && c != u'\n' && c != u'\0')
            continue;
        if (c == u'\0') {
            if (i > start)
                lines.append(text.mid(start, i - start).toString());
            return lines;
        }
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

void writeTextLines(const QString& path, const QStringList& lines) {
    TextFileWriter writer(path);
    for (const QString& line : lines)
        writer.writeLine(line);
    writer.commit();
}

TextFileWriter::TextFileWriter(const QString& path)
    : file_(std::make_unique<AtomicFile>(path)), systemIsUtf8_(systemIsUtf8()) {
    buffer_.reserve(chunkSize + 4096);
}

TextFileWriter::~TextFileWriter() = default; // an uncommitted file is removed

void TextFileWriter::writeLine(std::string_view utf8) {
    if (systemIsUtf8_) {
        buffer_.append(utf8.data(), static_cast<qsizetype>(utf8.size()));
    } else {
        QStringEncoder encoder(QStringConverter::System);
        buffer_.append(
            encoder(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))));
    }
    buffer_.append("\r\n", 2);
    if (buffer_.size() >= chunkSize)
        flushBuffer();
}

void TextFileWriter::writeLine(const QString& text) {
    if (systemIsUtf8_) {
        QByteArray utf8 = text.toUtf8();
        writeLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    } else {
        QStringEncoder encoder(QStringConverter::System);
        buffer_.append(encoder(text));
        buffer_.append("\r\n", 2);
        if (buffer_.size() >= chunkSize)
            flushBuffer();
    }
}

// A cancelled write ends here, a piece at a time, and leaves the target as it was.
void TextFileWriter::flushBuffer() {
    throwIfCancelled();
    file_->write(buffer_.constData(), static_cast<std::size_t>(buffer_.size()));
    buffer_.clear();
}

void TextFileWriter::commit() {
    flushBuffer();
    file_->commit();
}

} // namespace vortane
