// FormResize: the plot pages' controls follow the page size by fixed integer rules. Controls are
// found by their design names, so a page applies its rules as soon as its charts exist.
#include "workstation/layout_rules.h"
#include "workstation/main_form.h"

#include <QLabel>
#include <QTabWidget>

namespace {

QWidget* part(const QWidget* page, const char* name) {
    return page ? page->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

void setLeft(QWidget* w, int left) {
    if (w)
        w->move(left, w->y());
}

void setTop(QWidget* w, int top) {
    if (w)
        w->move(w->x(), top);
}

/// One portrait page: chart, second chart along the bottom, their labels and property group.
void layoutPortraitPage(QWidget* page, const char* chartName, const char* secondName,
                        const char* curveLabel1, const char* curveLabel2, const char* groupName,
                        const char* axisLabelX, const char* axisLabelY) {
    QWidget* chart = part(page, chartName);
    if (!chart)
        return;
    QWidget* second = part(page, secondName);
    const bool secondShown = second && !second->isHidden();
    const auto l =
        vortane::ws::portraitLayout(page->width(), page->height(), chart->x(), secondShown);
    chart->resize(l.chartWidth, l.chartHeight);
    if (secondShown) {
        // The second chart is aligned to the bottom of the page across its whole width.
        second->setGeometry(0, page->height() - l.secondHeight, page->width(), l.secondHeight);
        setLeft(part(page, curveLabel1), l.curveLabelLeft);
        setLeft(part(page, curveLabel2), l.curveLabelLeft);
        setLeft(part(page, groupName), l.groupLeft);
    }
    setLeft(part(page, axisLabelX), l.axisLabelLeft);
    setTop(part(page, axisLabelY), l.axisLabelTop);
}

} // namespace

void TForm1::FormResize() {
    // Resize events can arrive while the pages are still being built.
    if (!TabSheet2 || !TabSheet3 || !TabSheet4 || !TabSheet5)
        return;

    if (QWidget* chart1 = part(TabSheet2, "Chart1"))
        chart1->resize(TabSheet2->width() - 140, TabSheet2->height());

    layoutPortraitPage(TabSheet3, "Chart2", "Chart9", "Label32", "Label33", "GroupBox10", "Label1",
                       "Label2");
    layoutPortraitPage(TabSheet4, "Chart3", "Chart10", "Label34", "Label35", "GroupBox11",
                       "Label22", "Label23");

    static const char* const charts[5] = {"Chart4", "Chart5", "Chart6", "Chart7", "Chart8"};
    QWidget* const labels[5][2] = {{Label6, Label7},
                                   {Label24, Label25},
                                   {Label26, Label27},
                                   {Label28, Label29},
                                   {Label30, Label31}};
    const auto places =
        vortane::ws::fiveChartsLayout(TabSheet5->width(), TabSheet5->height(), FiveChartsLeft);
    for (int k = 0; k < 5; ++k) {
        const auto& p = places[k];
        if (QWidget* chart = part(TabSheet5, charts[k])) {
            // The first chart keeps its design top.
            chart->setGeometry(p.left, k == 0 ? chart->y() : p.top, p.width, p.height);
        }
        QWidget* chart = part(TabSheet5, charts[k]);
        const int top = chart ? chart->y() : p.top;
        setTop(labels[k][0], top);
        setTop(labels[k][1], top + 25);
    }
}
