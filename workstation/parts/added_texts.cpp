// The added commands' texts: from a language file's lines 60 on.
#include "workstation/parts/added_texts.h"

#include <iterator>

namespace vortane::workstation {

AddedTexts AddedTexts::fromLines(const QStringList& lines) {
    AddedTexts t;
    QString* const fields[] = {&t.recentFiles, &t.copyChart, &t.pngFilter, &t.svgFilter,
                               &t.pdfFilter,   &t.csvFilter, &t.odsFilter, &t.trail};
    for (qsizetype k = 0; k < qsizetype(std::size(fields)); ++k) {
        const qsizetype index = firstLine - 1 + k;
        if (index < lines.size() && !lines.at(index).trimmed().isEmpty())
            *fields[k] = lines.at(index);
    }
    return t;
}

} // namespace vortane::workstation
