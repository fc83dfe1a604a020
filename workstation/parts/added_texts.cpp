// The added commands' texts: from a language file's lines after the design's.
#include "workstation/parts/added_texts.h"

#include "workstation/parts/language_text.h"

#include <utility>

namespace vortane::workstation {

// Starts from the English defaults of a fresh AddedTexts and overwrites the fields for which the
// language file has a usable line.
AddedTexts AddedTexts::from(const LanguageText& text) {
    AddedTexts t;
    // The pointers refer to fields of the local t, so writing through them fills the object that
    // is returned.
    const std::pair<Line, QString*> fields[] = {{Line::RecentFiles, &t.recentFiles},
                                                {Line::CopyChart, &t.copyChart},
                                                {Line::PngFilter, &t.pngFilter},
                                                {Line::SvgFilter, &t.svgFilter},
                                                {Line::PdfFilter, &t.pdfFilter},
                                                {Line::CsvFilter, &t.csvFilter},
                                                {Line::OdsFilter, &t.odsFilter},
                                                {Line::Trail, &t.trail},
                                                {Line::AllSupportedFilter, &t.allSupportedFilter},
                                                {Line::AllFilesFilter, &t.allFilesFilter},
                                                {Line::ConstructFull, &t.constructFull},
                                                {Line::ConstructWaits, &t.constructWaits},
                                                {Line::ConstructNoBase, &t.constructNoBase}};
    // has() is asked before line() is read. Trimming serves just the test for emptiness: a line of
    // blanks keeps the English text, while a line with blanks around its words is stored with
    // them.
    for (const auto& [line, field] : fields)
        if (text.has(line) && !text.line(line).trimmed().isEmpty())
            *field = text.line(line);
    return t;
}

} // namespace vortane::workstation
