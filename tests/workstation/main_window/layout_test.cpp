// The integer layout rules of the plot pages: the worked examples, and FormResize applying them to
// the controls of a real window.
#include "plots/layout_rules.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::phasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

namespace {

using vortane::plots::fiveChartsLayout;
using vortane::plots::portraitLayout;

// The expected values follow one rule: 503 / 5 gives a height of 100, and each top lies 101 below
// the last, starting at -1. The fifth chart therefore ends at 403 + 100 = 503, exactly the page's
// bottom. The width is what remains right of the chart's left edge, 1000 - 204 = 796.
TEST(LayoutRules, FiveChartsOnA503PixelPage) {
    const auto places = fiveChartsLayout(1000, 503, 204);
    const int tops[5] = {-1, 100, 201, 302, 403};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(places[k].height, 100) << k;
        EXPECT_EQ(places[k].top, tops[k]) << k;
        EXPECT_EQ(places[k].left, 204) << k;
        EXPECT_EQ(places[k].width, 796) << k;
        EXPECT_EQ(places[k].firstLabelTop, tops[k]) << k;
        EXPECT_EQ(places[k].secondLabelTop, tops[k] + 25) << k;
    }
}

// With the second chart, a height of 410 gives 410 / 3 = 136 for it and 2 * 136 = 272 for the
// portrait, whose width is 272 + 100 = 372. The axis label sits at half the width plus 20 and half
// the height minus 30, so 206 and 106. Without it the portrait takes 798 - 139 = 659 by 410.
TEST(LayoutRules, PortraitWithAndWithoutTheSecondChart) {
    struct Case {
        int pageWidth, pageHeight, chartLeft;
        bool second;
        int width, height, secondHeight, curveLeft, groupLeft, axisLeft, axisTop;
    };
    const Case cases[] = {
        // Page of a window at its 800 x 500 minimum; page heights not divisible by 3 round down.
        {798, 410, 139, true, 372, 272, 136, 139 + 372 + 20, 139 + 372 + 10, 206, 106},
        {798, 412, 139, true, 374, 274, 137, 139 + 374 + 20, 139 + 374 + 10, 207, 107},
        {798, 410, 139, false, 659, 410, 0, 0, 0, 349, 175},
        {139, 1, 139, false, 0, 1, 0, 0, 0, 20, -30},
    };
    for (const Case& c : cases) {
        const auto l = portraitLayout(c.pageWidth, c.pageHeight, c.chartLeft, c.second);
        EXPECT_EQ(l.chartWidth, c.width);
        EXPECT_EQ(l.chartHeight, c.height);
        // These three places have a meaning just when there is a second chart; the zeros in the
        // other rows of the table are not compared.
        if (c.second) {
            EXPECT_EQ(l.secondHeight, c.secondHeight);
            EXPECT_EQ(l.curveLabelLeft, c.curveLeft);
            EXPECT_EQ(l.groupLeft, c.groupLeft);
        }
        EXPECT_EQ(l.axisLabelLeft, c.axisLeft);
        EXPECT_EQ(l.axisLabelTop, c.axisTop);
    }
}

/// The named widget of the page, or a stand-in with that name when the page does not build it.
QWidget* partOrStandIn(QWidget* page, const char* name, QWidget* parent = nullptr) {
    if (auto* w = page->findChild<QWidget*>(QLatin1String(name)))
        return w;
    auto* w = new QWidget(parent ? parent : page);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(139, -1, 100, 100);
    return w;
}

TEST(FormResize, MinimumWindowWithTheSecondPortraitChart) {
    TForm1 f;
    // Label1 and Label2 get the chart as parent because their expected places are relative to it:
    // x() and y() are coordinates within the parent. Label32 and GroupBox10 are measured on the
    // page itself.
    QWidget* chart2 = partOrStandIn(phasePage(f), "Chart2");
    QWidget* chart9 = partOrStandIn(phasePage(f), "Chart9");
    QWidget* label1 = partOrStandIn(phasePage(f), "Label1", chart2);
    QWidget* label2 = partOrStandIn(phasePage(f), "Label2", chart2);
    QWidget* label32 = partOrStandIn(phasePage(f), "Label32");
    QWidget* group10 = partOrStandIn(phasePage(f), "GroupBox10");
    // Whether Chart9 is hidden decides between the two layouts, so it is shown explicitly here and
    // hidden for the second half of the test.
    chart9->show();
    group10->show();
    f.show();
    f.resize(800, 500);
    f.FormResize();

    const int h = phasePage(f)->height();
    // Guards against a page that was not laid out: with a height near zero the integer formulas
    // below would hold without showing anything.
    ASSERT_GT(h, 100);
    EXPECT_EQ(chart2->height(), (h / 3) * 2);
    EXPECT_EQ(chart2->width(), chart2->height() + 100);
    EXPECT_EQ(chart9->height(), chart2->height() / 2);
    EXPECT_EQ(label32->x(), chart2->x() + chart2->width() + 20);
    EXPECT_EQ(group10->x(), chart2->x() + chart2->width() + 10);
    EXPECT_EQ(label1->x(), chart2->width() / 2 + 20);
    EXPECT_EQ(label2->y(), chart2->height() / 2 - 30);

    // Hidden second chart: the portrait fills the page beside the control column.
    chart9->hide();
    f.FormResize();
    EXPECT_EQ(chart2->height(), phasePage(f)->height());
    EXPECT_EQ(chart2->width(), phasePage(f)->width() - 139);
}

TEST(FormResize, FiveChartsFollowThePageAndFiveChartsLeft) {
    TForm1 f;
    QWidget* charts[5];
    for (int k = 0; k < 5; ++k)
        charts[k] =
            partOrStandIn(fiveSchedulesPage(f), QStringLiteral("Chart%1").arg(4 + k).toLatin1());
    charts[0]->move(204, -1);
    f.show();
    // A tab widget lays out its current page, so this page must be current before its height is
    // measured.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(4);
    // Make the page exactly 503 pixels high, whatever the frame and tab bar take.
    f.resize(1000, 600);
    // Frame and tab bar take the same height at both sizes. If the page is 510 high in a window of
    // 600, the window becomes 593 and the page 503.
    f.resize(1000, 600 + 503 - fiveSchedulesPage(f)->height());
    ASSERT_EQ(fiveSchedulesPage(f)->height(), 503);
    f.FormResize();

    const int tops[5] = {-1, 100, 201, 302, 403};
    QLabel* labels[5][2] = {{control<QLabel>(fiveSchedulesPage(f), "Label6"),
                             control<QLabel>(fiveSchedulesPage(f), "Label7")},
                            {control<QLabel>(fiveSchedulesPage(f), "Label24"),
                             control<QLabel>(fiveSchedulesPage(f), "Label25")},
                            {control<QLabel>(fiveSchedulesPage(f), "Label26"),
                             control<QLabel>(fiveSchedulesPage(f), "Label27")},
                            {control<QLabel>(fiveSchedulesPage(f), "Label28"),
                             control<QLabel>(fiveSchedulesPage(f), "Label29")},
                            {control<QLabel>(fiveSchedulesPage(f), "Label30"),
                             control<QLabel>(fiveSchedulesPage(f), "Label31")}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(charts[k]->geometry(),
                  QRect(204, tops[k], fiveSchedulesPage(f)->width() - 204, 100))
            << k;
        EXPECT_EQ(labels[k][0]->y(), tops[k]) << k;
        EXPECT_EQ(labels[k][1]->y(), tops[k] + 25) << k;
    }
    // The new left edge takes effect at the next FormResize; the charts then gain 204 - 142 = 62
    // pixels of width.
    fiveSchedulesPage(f)->FiveChartsLeft = 142;
    f.FormResize();
    EXPECT_EQ(charts[2]->x(), 142);
    EXPECT_EQ(charts[2]->width(), fiveSchedulesPage(f)->width() - 142);
}

TEST(FormResize, ScheduleChartFillsThePageRightOfTheControls) {
    TForm1 f;
    QWidget* chart1 = partOrStandIn(schedulePage(f), "Chart1");
    f.show();
    f.resize(1100, 700);
    f.FormResize();
    // The width kept free here is 140, while the phase portrait leaves 139.
    EXPECT_EQ(chart1->width(), schedulePage(f)->width() - 140);
    EXPECT_EQ(chart1->height(), schedulePage(f)->height());
}

} // namespace
