#include "common/text_file.h"

#include "common/vortane_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstring>

namespace vortane {

namespace {

constexpr qint64 chunkSize = 1 << 20;

QString openError(const QString& path, const QFile& file) {
    if (!QFileInfo::exists(path))
        return QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified")
            .arg(QFileInfo(path).absoluteFilePath());
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
}

void openForReading(QFile& file, const QString& path) {
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw Error(openError(path, file));
}

QByteArray readChunk(QFile& file, const QString& path) {
    QByteArray chunk = file.read(chunkSize);
    if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return chunk;
}

// The system's 8-bit code page; on Unix Qt takes UTF-8 for it.
bool systemIsUtf8() {
    QStringEncoder probe(QStringConverter::System);
    return QByteArray(probe.name()).toLower().replace('-', "") == "utf8";
}

// Splits UTF-8 (or any ASCII-compatible) bytes into lines, carrying a CR across chunk ends.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<bool(std::string_view)>& onLine) : onLine_(onLine) {}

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
        constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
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
        if (pending_.empty())
            return onLine_(tail);
        pending_.append(tail);
        bool go = onLine_(pending_);
        pending_.clear();
        return go;
    }

    const std::function<bool(std::string_view)>& onLine_;
    std::string pending_;
    bool afterCR_ = false;
    bool hasOpenLine_ = false;
    bool ended_ = false;
};

} // namespace

void forEachTextLine(const QString& path, const std::function<bool(std::string_view)>& onLine) {
    QFile file(path);
    openForReading(file, path);
    QByteArray chunk = readChunk(file, path);

    // A UTF-16 text is decoded whole; it is rare and the mark says so at once.
    const bool utf16le = chunk.startsWith("\xFF\xFE");
    const bool utf16be = chunk.startsWith("\xFE\xFF");
    if (utf16le || utf16be) {
        QByteArray all = chunk;
        while (!file.atEnd()) {
            QByteArray more = readChunk(file, path);
            if (more.isEmpty())
                break;
            all += more;
        }
        QStringDecoder decoder(utf16le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        QString text = decoder(QByteArrayView(all).sliced(2));
        all.clear();
        for (const QString& line : splitTextLines(text)) {
            QByteArray utf8 = line.toUtf8();
            if (!onLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))))
                return;
        }
        return;
    }

    qsizetype skip = chunk.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const bool recode = skip == 0 && !systemIsUtf8();
    QStringDecoder systemDecoder(QStringConverter::System);
    LineSplitter splitter(onLine);
    while (!chunk.isEmpty()) {
        std::string_view data(chunk.constData() + skip,
                              static_cast<std::size_t>(chunk.size() - skip));
        skip = 0;
        bool go;
        if (recode) {
            QByteArray utf8 =
                QString(
                    systemDecoder(QByteArrayView(data.data(), static_cast<qsizetype>(data.size()))))
                    .toUtf8();
            go = splitter.feed(
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        } else {
            go = splitter.feed(data);
        }
        if (!go)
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
    : path_(path), file_(std::make_unique<QSaveFile>(path)), systemIsUtf8_(systemIsUtf8()) {
    if (QFileInfo(path).isDir() || !file_->open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file \"%1\". %2")
                        .arg(QFileInfo(path).absoluteFilePath(), file_->errorString()));
    buffer_.reserve(chunkSize + 4096);
}

TextFileWriter::~TextFileWriter() = default; // an uncommitted QSaveFile is discarded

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

void TextFileWriter::flushBuffer() {
    if (!buffer_.isEmpty() && file_->write(buffer_) != buffer_.size()) {
        QString reason = file_->errorString();
        file_->cancelWriting();
        throw Error(QStringLiteral("Cannot write file \"%1\". %2").arg(path_, reason));
    }
    buffer_.clear();
}

void TextFileWriter::commit() {
    flushBuffer();
    if (!file_->commit())
        throw Error(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path_, file_->errorString()));
}

} // namespace vortane
