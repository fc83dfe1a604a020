// The added commands' texts: from a language file's lines 60 on, and into the window.
#include "workstation/added_texts.h"

#include "workstation/main_form.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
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

void TForm1::setAddedTexts(const AddedTexts& texts) {
    addedTexts_ = texts;
    RecentFiles1->setTitle(texts.recentFiles);
    CopyChartAction->setText(texts.copyChart);
    // A dialog keeps its place in the list of filters, which tells the kind.
    auto refilter = [](QFileDialog* dialog, const QStringList& filters) {
        if (!dialog)
            return;
        const qsizetype chosen = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
        dialog->setNameFilters(filters);
        if (chosen >= 0 && chosen < filters.size())
            dialog->selectNameFilter(filters.at(chosen));
    };
    refilter(SaveDialog1, pictureFilters());
    refilter(OpenDialog1, openFilters());
}

} // namespace vortane::workstation
