// The added commands' texts into the window's menus and file dialogs.
#include "workstation/main_window/main_form.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace vortane::workstation {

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
