#include "workstation/pages/plot_page.h"

#include "analysis/column_values.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "common/ui/busy_work.h"
#include "common/ui/fitted_label.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "plots/layout_rules.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/session.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace vortane::workstation {

namespace an = vortane::analysis;

PlotPage::PlotPage(Session& session, const ActionList& actions, const char* objectName,
                   QWidget* parent)
    : QWidget(parent), session_(session), actions_(actions) {
    setObjectName(QLatin1String(objectName));
    setAutoFillBackground(true);
}

void PlotPage::setLanguageGroupEnabled(bool enabled) {
    session_.Guard.setLanguageGroupEnabled(enabled);
}

void PlotPage::layOutPortrait(const PortraitParts& p) {
    const bool secondShown = !p.second->isHidden();
    const plots::PortraitLayout l =
        plots::portraitLayout(width(), height(), p.chart->x(), secondShown);
    p.chart->resize(l.chartWidth, l.chartHeight);
    if (secondShown) {
        p.second->setGeometry(0, height() - l.secondHeight, width(), l.secondHeight);
        p.curveLabel1->move(l.curveLabelLeft, p.curveLabel1->y());
        p.curveLabel2->move(l.curveLabelLeft, p.curveLabel2->y());
        p.group->move(l.groupLeft, p.group->y());
    }
    p.axisLabelX->move(l.axisLabelLeft, p.axisLabelX->y());
    p.axisLabelY->move(p.axisLabelY->x(), l.axisLabelTop);
}

void PlotPage::retranslate(const LanguageText& text) {
    windowTexts_ = WindowTexts::from(text);
    addedTexts_ = AddedTexts::from(text);
    relabel(text);
    updateConstructTip();
}

void PlotPage::showColumnInfo(const ColumnInfo& info, vortane::FittedLabel* label,
                              vortane::FittedLabel* note) {
    columnInfo_ = info;
    showInfoLabel(label);
    // A column that stopped at an empty cell with more below it is not the whole column.
    note->setText(an::columnStopNote(session_.table(), info.column, info.count));
}

void PlotPage::showInfoLabel(vortane::FittedLabel* label) const {
    const QString maximum = QCoreApplication::translate("PlotPage", " max= ") + columnInfo_.maximum;
    label->setText(columnInfo_.name + maximum);
    label->setKeptTail(maximum.size());
}

void PlotPage::reshowColumnInfo(vortane::FittedLabel* label, vortane::FittedLabel* note) {
    if (columnInfo_.column < 0)
        return;
    // Each only while it still shows: the pages empty the note (and the label) with the curve
    // it describes, and the table goes only with it, so a note shown is of the table read.
    if (!label->text().isEmpty())
        showInfoLabel(label);
    if (!note->text().isEmpty())
        note->setText(an::columnStopNote(session_.table(), columnInfo_.column, columnInfo_.count));
}

void PlotPage::explainGreyedConstruct() {
    constructButton()->installEventFilter(this);
    // The guard restores the buttons before it says the construction ended: a button that stays
    // greyed for another reason gets that reason then.
    connect(&session_.Guard, &ConstructionGuard::runningChanged, this,
            &PlotPage::updateConstructTip);
    updateConstructTip();
}

bool PlotPage::eventFilter(QObject* watched, QEvent* event) {
    // The reason is looked at again when the tip is about to show: the columns may have gone
    // after the button was greyed.
    if (watched == constructButton() &&
        (event->type() == QEvent::EnabledChange || event->type() == QEvent::ToolTip))
        updateConstructTip();
    return QWidget::eventFilter(watched, event);
}

QString PlotPage::whyConstructIsGreyed() const {
    // The reasons that outlast a running animation come first.
    const QList<QComboBox*> boxes = columnChoosers();
    const int noColumn = choosersOfferNoColumn() ? 1 : 0;
    if (boxes.isEmpty() || boxes.first()->count() <= noColumn)
        return addedTexts_.constructNoBase;
    if (constructionsFull())
        return addedTexts_.constructFull;
    if (session_.Guard.running())
        return addedTexts_.constructWaits;
    return {};
}

void PlotPage::updateConstructTip() {
    QPushButton* button = constructButton();
    button->setToolTip(button->isEnabled() ? QString() : whyConstructIsGreyed());
}

namespace {

/// How long a construction computes before its busy dialog shows.
constexpr int constructionDialogAfterMs = 500;

} // namespace

void PlotPage::computeAway(const std::function<void()>& work) {
    const QString failure =
        runUnstoppableWork(window(), windowTexts_.constructing, work, constructionDialogAfterMs);
    if (!failure.isEmpty())
        throw Error(failure);
}

bool PlotPage::CM(int Combo) {
    setLanguageGroupEnabled(false);
    try {
        bool numbers = false;
        computeAway([&] { numbers = an::CM(session_.Analysis, session_.table(), Combo); });
        if (numbers)
            return true;
    } catch (const Error& e) {
        showError(this, e.message());
        return false;
    }
    showMessage(this, MessageKind::Error, an::noNumberMessage());
    return false;
}

bool PlotPage::mnk(int m) {
    try {
        computeAway([&] { an::mnk(session_.Analysis, m); });
        return true;
    } catch (const Error& e) {
        showMessage(this, MessageKind::Error, e.message());
        return false;
    }
}

bool PlotPage::spline() {
    try {
        computeAway([&] { an::spline(session_.Analysis); });
        return true;
    } catch (const Error& e) {
        showMessage(this, MessageKind::Error, e.message());
        return false;
    }
}

void PlotPage::graphspostr(TArray& mas, const TArray& rarray, std::size_t n) {
    // The smallest size wins: with n = 100 and room for 80 in mas, 80 values are copied and
    // PointIndex becomes 80.
    const std::size_t count = std::min({n, mas.size(), rarray.size()});
    std::copy_n(rarray.begin(), count, mas.begin());
    session_.Analysis.PointIndex = count;
}

} // namespace vortane::workstation
