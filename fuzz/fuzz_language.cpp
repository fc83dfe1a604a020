// libFuzzer target: the language-file reader on arbitrary bytes (marks, line breaks, NUL, code
// pages), then every line as the windows ask for it when the language changes.
#include "common/text_file.h"
#include "common/vortane_error.h"
#include "fuzz/fuzz_input.h"
#include "workstation/parts/language_lines.h"
#include "workstation/parts/language_text.h"

#include <QStringList>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = fuzz::inputPath(".ln");
    if (!fuzz::writeInput(path, reinterpret_cast<const char*>(data), size))
        return 0;
    using vortane::workstation::LanguageText;
    using vortane::workstation::Line;
    QStringList lines;
    try {
        // The bounds of the workstation's language files (TForm4's reader).
        lines = vortane::readSmallTextLines(
            path, vortane::SmallTextBounds{.maxBytes = 1 << 20, .maxLineLength = 4096});
    } catch (const vortane::Error&) {
        return 0; // an unreadable, too large or too long-lined file is refused with a message
    }
    for (const LanguageText::ShortFile mode :
         {LanguageText::ShortFile::RelabelsReceivers, LanguageText::ShortFile::RelabelsWhatItHas}) {
        try {
            const LanguageText text(lines, mode);
            qsizetype length = 0;
            for (int k = 1; k <= vortane::workstation::lineNumber(Line::LanguageNeedsKey); ++k) {
                const auto which = static_cast<Line>(k);
                if (const QString* receiver = text.forReceiver(which))
                    length += receiver->size();
                if (const QString* copy = text.forCopy(which))
                    length += copy->size();
            }
            (void)length;
            (void)text.isShort();
            text.throwAtMissingReceiver();
        } catch (const vortane::Error&) {
            // A short file relabels what it has and names the first line it lacks.
        }
    }
    return 0;
}
