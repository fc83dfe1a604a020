// Bytes of a live stream into lines: a line ends at LF, CR or CR LF (also when the pair is split
// between two reads); a line longer than the cap is cut, its rest skipped up to the next line end,
// and it is reported as cut, so that whatever a sender sends, the reader holds at most the cap.
// Text is UTF-8 (a byte-order mark opening the stream is dropped); a line that is not valid UTF-8 is taken in the user's Windows code page, as the
// suite's text readers take old files.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vortane::live {

/// The longest line kept, in bytes (a line of numbers is far shorter).
inline constexpr std::size_t kDefaultLineCap = std::size_t{64} * 1024;

/// Splits bytes into lines.
class LineReader {
public:
    /// Called for each line, without its line end, with whether it was cut at the cap.
    using LineHandler = std::function<void(const QString& line, bool cut)>;

    /// Lines go to handler; lines longer than cap bytes are cut.
    explicit LineReader(LineHandler handler, std::size_t cap = kDefaultLineCap);

    /// Takes the next bytes of the stream.
    void feed(std::string_view bytes);
    /// The stream (or a datagram, whose end ends its last line) ends here: a line without a line
    /// end is handed on.
    void endOfText();
    /// Forgets a partial line (a followed file that was replaced).
    void reset();
    /// The bytes held for a partial line (never more than the cap).
    std::size_t heldBytes() const { return line_.size(); }

private:
    void emitLine();

    LineHandler handler_;
    std::size_t cap_;
    std::string line_;
    bool cut_ = false;     // the line went past the cap: the rest up to its end is skipped
    bool afterCR_ = false; // the last byte was a CR: an LF next belongs to it
    bool open_ = false;    // something of a line has been seen since its start
    bool first_ = true;    // the next line is the stream's first: a byte-order mark may open it
};

/// The text of a line's bytes: UTF-8, or the user's code page when they are not valid UTF-8.
QString lineText(std::string_view bytes);

} // namespace vortane::live
