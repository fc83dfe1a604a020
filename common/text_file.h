// Text files as lists of lines: byte-order marks, the three line breaks, NUL ends the text;
// writing in the system code page, no mark, CR LF after every line, all or nothing. Reads and
// writes stop with Cancelled when the work on their thread is cancelled (common/cancellation.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

class QFile;

namespace vortane {

class AtomicFile;

/// Reads a text file as lines. Throws Error when the file cannot be opened or read, and when
/// it is a folder or not a regular file (a named pipe or a device could keep a read waiting or
/// never end).
QStringList readTextLines(const QString& path);

/// The most a small text file read whole (a language file) may hold: more is damage.
struct SmallTextBounds {
    qint64 maxBytes = 1 << 20;       ///< the file's size
    qsizetype maxLineLength = 4096; ///< characters in one line
};

/// readTextLines for a file that must be small: a file larger than bounds.maxBytes is refused
/// before any of it is read, and a line longer than bounds.maxLineLength as soon as it is met.
/// Throws Error for those as readTextLines does for a missing file.
QStringList readSmallTextLines(const QString& path, const SmallTextBounds& bounds);

/// Opens a text file for reading when it is a regular file (links followed); throws Error for
/// a missing or unreadable file, a folder ("is a folder"), and a named pipe, a socket or a
/// device ("is not a regular file"), none of which keeps the caller waiting.
void openTextFile(QFile& file, const QString& path);

/// Whether tail (bytes just read) and the rest of file after its position are UTF-8, up to a NUL
/// that ends the text; the file's position is kept. Text without a mark is UTF-8 when all of it
/// is, otherwise it is in the code page of the user's language.
bool restIsUtf8(QFile& file, const QString& path, std::string_view tail);

/// Streams the lines of a text file as UTF-8, without holding the whole file in memory (UTF-16
/// text is decoded a piece at a time). The view passed to the callback is valid only during the
/// call; return false to stop. Throws Error when the file cannot be opened or read, and, when
/// maxLineCharacters is not 0, at a line of more characters (UTF-16 units) than that, naming the
/// file and the line, before more of that line than a few times the limit is held.
void forEachTextLine(const QString& path, const std::function<bool(std::string_view)>& onLine,
                     std::size_t maxLineCharacters = 0);

/// Decodes UTF-16 text, given a piece at a time, into UTF-8: a byte or a surrogate pair cut at a
/// piece's end waits for the next piece.
class Utf16Pieces {
public:
    /// For little-endian (the mark FF FE) or big-endian text, without its mark.
    explicit Utf16Pieces(bool littleEndian);
    /// The UTF-8 of the next piece; valid until the next call. The last piece passes atEnd.
    std::string_view decode(std::string_view bytes, bool atEnd = false);

private:
    QStringDecoder decoder_;
    QString text_;
    QByteArray utf8_;
};

/// Splits already decoded text into lines by the same rules (CR, LF, CR LF; NUL ends the text).
QStringList splitTextLines(QStringView text);

/// Writes lines in the system code page, no byte-order mark, CR LF after every line.
/// The file is replaced only when everything was written, by the rules of AtomicFile (a
/// read-only file is refused, a link is followed, the permissions are kept); a failure or a
/// cancel throws and leaves an existing file as it was.
void writeTextLines(const QString& path, const QStringList& lines);

/// Line-by-line writer with the same guarantees as writeTextLines, for long files.
class TextFileWriter {
public:
    /// Opens a temporary file beside path (AtomicFile); throws Error when that is not possible.
    explicit TextFileWriter(const QString& path);
    ~TextFileWriter();
    /// Appends one line (UTF-8 text) and CR LF.
    void writeLine(std::string_view utf8);
    void writeLine(const QString& text);
    /// Replaces the target with what was written; throws Error on failure.
    void commit();

private:
    void flushBuffer();
    std::unique_ptr<AtomicFile> file_;
    QByteArray buffer_;
    bool systemIsUtf8_ = true;
};

} // namespace vortane
