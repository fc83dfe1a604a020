// "Follow live" on the portrait pages, in the real window offscreen with rows sent over UDP on
// localhost: the page shown decides what is drawn (the Phase portrait page the chosen column's
// smoothed values against their derivative, the Pseudo-phase page X(i) against Y(i + shift)), over
// the newest rows of the window, each coordinate scaled by its largest magnitude there; the fading
// trail as the page's setting says; Pause freezes the portrait while rows keep arriving; back on
// the Schedule page the Schedule curve follows again.
//
// The columns are polynomials of the row number k, so the expected portraits follow from algebra,
// not from the smoothing code: least squares of a degree at least the polynomial's reproduces it
// and its derivative, and the natural spline reproduces a straight line exactly.
#include "common/chart/chart.h"
#include "common/live/live_source.h"
#include "common/live/ring_table.h"
#include "common/ui/up_down.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/live/live_follow.h"
#include "workstation/live/live_portrait.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using vortane::testing::control;
using vortane::testing::MessageCapture;
using vortane::workstation::LivePortrait;
using vortane::workstation::Page;
using vortane::workstation::TForm1;

namespace {

/// The stream's columns at row k: the row itself, a parabola, and a line falling through zero.
double ramp(double k) {
    return k;
}
double parabola(double k) {
    return (k - 200.0) * (k - 200.0) / 100.0;
}
double parabolaSlope(double k) {
    return 2.0 * (k - 200.0) / 100.0;
}
double falling(double k) {
    return 300.0 - 2.0 * k;
}

using Column = std::function<double(double)>;
const std::vector<Column> kColumns = {ramp, parabola, falling};

quint16 freePort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

class LivePortraitTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->resize(1000, 700);
        form->show();
        port = freePort();
        ASSERT_TRUE(form->startLive(QStringLiteral("udp:%1").arg(port)));
        sender.writeDatagram("Ramp,Parabola,Falling\n", QHostAddress::LocalHost, port);
    }
    /// Sends rows first .. last - 1, a datagram each.
    void send(int first, int last) {
        for (int k = first; k < last; ++k) {
            QByteArray line;
            for (const Column& c : kColumns)
                line += (line.isEmpty() ? "" : ",") + QByteArray::number(c(k), 'g', 17);
            sender.writeDatagram(line + "\n", QHostAddress::LocalHost, port);
        }
    }
    bool waitForRows(qsizetype rows) {
        return QTest::qWaitFor([&] { return form->liveSource()->table().appendedCount() >= rows; },
                               10000);
    }
    QAction* action(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }

    MessageCapture boxes;
    std::unique_ptr<TForm1> form;
    QUdpSocket sender;
    quint16 port = 0;
};

/// A portrait point expected at index p of the drawn curve, before scaling.
using Expected = std::function<QPointF(std::size_t p)>;

/// Waits until series shows count points, each the expected one scaled by the largest magnitude
/// of its coordinate over the curve; then checks every point.
void expectPortrait(const vortane::LineSeries& series, std::size_t count, const Expected& at) {
    double xLargest = 0, yLargest = 0;
    for (std::size_t p = 0; p < count; ++p) {
        xLargest = std::max(xLargest, std::abs(at(p).x()));
        yLargest = std::max(yLargest, std::abs(at(p).y()));
    }
    auto scaled = [&](std::size_t p) {
        return QPointF(at(p).x() / xLargest, at(p).y() / yLargest);
    };
    auto close = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return series.count() == count && close(series.point(0), scaled(0)) &&
                   close(series.point(count - 1), scaled(count - 1));
        },
        5000))
        << "points " << series.count() << " of " << count;
    for (std::size_t p = 0; p < count; ++p) {
        ASSERT_NEAR(series.point(p).x(), scaled(p).x(), 1e-6) << "point " << p;
        ASSERT_NEAR(series.point(p).y(), scaled(p).y(), 1e-6) << "point " << p;
    }
}

/// Sub-point p of the spline's 50 per interval over rows first, first + 1, ...: row
/// first + i + (m + 1) / 50 for p = 50 i + m.
double subRow(qsizetype first, std::size_t p) {
    return double(first) + double(p / 50) + double(p % 50 + 1) / 50.0;
}

} // namespace

TEST_F(LivePortraitTest, ThePageShownDrawsItsPortraitOfTheNewestRows) {
    send(0, 400);
    ASSERT_TRUE(waitForRows(400));
    action("FollowLiveAction")->setChecked(true);
    auto* window = control<QSpinBox>(form.get(), "LiveWindow");
    auto* phase = form->phasePage();
    auto* pseudo = form->pseudoPhasePage();

    struct Case {
        const char* what;
        Page page;
        int x, y; // columns (y unused on the Phase portrait page)
        bool spline;
        int degree; // of least squares
        int shift;  // of the Pseudo-phase page
        int window;
        const char* xCaption; // of the portrait's axes, as Construct would write them
        const char* yCaption;
    };
    const Case cases[] = {
        {"phase, LSM of a parabola", Page::Phase, 1, -1, false, 3, 0, 120, "Parabola-LSM",
         "d(Parabola-LSM)"},
        {"phase, spline of a line", Page::Phase, 0, -1, true, 0, 0, 60, "Ramp-Spline",
         "d(Ramp-Spline)"},
        {"phase, LSM over a window through the vertex", Page::Phase, 1, -1, false, 2, 0, 350,
         "Parabola-LSM", "d(Parabola-LSM)"},
        {"pseudo, LSM, parabola against the ramp, shifted", Page::PseudoPhase, 0, 1, false, 2, 7,
         100, "Ramp-LSM", "Parabola-LSM, shift 7"},
        {"pseudo, LSM, no shift", Page::PseudoPhase, 2, 1, false, 4, 0, 80, "Falling-LSM",
         "Parabola-LSM"},
        {"pseudo, spline, the ramp against itself, shifted", Page::PseudoPhase, 0, 0, true, 0, 3,
         40, "Ramp-Spline", "Ramp-Spline, shift 3"},
        {"pseudo, spline, a line against the ramp", Page::PseudoPhase, 2, 0, true, 0, 10, 50,
         "Falling-Spline", "Ramp-Spline, shift 10"},
    };
    const qsizetype rows = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->showPage(c.page);
        window->setValue(c.window);
        const qsizetype first = rows - c.window;
        if (c.page == Page::Phase) {
            control<QComboBox>(phase, "ComboBox2")->setCurrentIndex(c.x);
            control<QRadioButton>(phase, c.spline ? "RadioButton5" : "RadioButton4")
                ->setChecked(true);
            if (!c.spline)
                control<vortane::UpDown>(phase, "UpDown3")->setPosition(c.degree);
            ASSERT_TRUE(form->livePhase()->isActive());
            EXPECT_FALSE(form->livePseudo()->isActive());
            EXPECT_FALSE(form->liveFollow()->isActive());
            const Column& column = kColumns[std::size_t(c.x)];
            // The derivative per row: 2 (k - 200) / 100 for the parabola, 1 for the ramp.
            if (c.spline)
                expectPortrait(
                    *phase->portraitSeries(), 50u * std::size_t(c.window - 1),
                    [&](std::size_t p) { return QPointF(column(subRow(first, p)), 1.0); });
            else
                expectPortrait(*phase->portraitSeries(), std::size_t(c.window), [&](std::size_t p) {
                    const double k = double(first) + double(p);
                    return QPointF(column(k), parabolaSlope(k));
                });
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return control<QLabel>(phase, "Label2")->text() == c.xCaption; }, 5000))
                << control<QLabel>(phase, "Label2")->text().toStdString();
            EXPECT_EQ(control<QLabel>(phase, "Label1")->text(), c.yCaption);
        } else {
            control<QComboBox>(pseudo, "ComboBox3")->setCurrentIndex(c.x);
            control<QComboBox>(pseudo, "ComboBox4")->setCurrentIndex(c.y);
            control<QRadioButton>(pseudo, c.spline ? "RadioButton7" : "RadioButton6")
                ->setChecked(true);
            if (!c.spline)
                control<vortane::UpDown>(pseudo, "UpDown1")->setPosition(c.degree);
            auto* shift = control<QSpinBox>(pseudo, "ShiftUpDown");
            shift->setValue(c.shift);
            ASSERT_EQ(shift->value(), c.shift) << "the shift is bounded by half the window";
            ASSERT_TRUE(form->livePseudo()->isActive());
            EXPECT_FALSE(form->livePhase()->isActive());
            const Column& x = kColumns[std::size_t(c.x)];
            const Column& y = kColumns[std::size_t(c.y)];
            if (c.spline)
                expectPortrait(*pseudo->portraitSeries(), 50u * std::size_t(c.window - 1 - c.shift),
                               [&](std::size_t p) {
                                   const double k = subRow(first, p);
                                   return QPointF(x(k), y(k + c.shift));
                               });
            else
                expectPortrait(*pseudo->portraitSeries(), std::size_t(c.window - c.shift),
                               [&](std::size_t p) {
                                   const double k = double(first) + double(p);
                                   return QPointF(x(k), y(k + c.shift));
                               });
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return control<QLabel>(pseudo, "Label22")->text() == c.yCaption; }, 5000))
                << control<QLabel>(pseudo, "Label22")->text().toStdString();
            EXPECT_EQ(control<QLabel>(pseudo, "Label23")->text(), c.xCaption);
        }
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
}

TEST_F(LivePortraitTest, TheTrailPauseAndTheWayBackToTheSchedule) {
    send(0, 100);
    ASSERT_TRUE(waitForRows(100));
    auto* phase = form->phasePage();
    auto* series = phase->portraitSeries();
    control<QComboBox>(phase, "ComboBox2")->setCurrentIndex(1);
    control<QRadioButton>(phase, "RadioButton4")->setChecked(true);
    control<vortane::UpDown>(phase, "UpDown3")->setPosition(2);
    control<QSpinBox>(form.get(), "LiveWindow")->setValue(50);
    phase->setTrail(true);
    // Followed from the portrait page shown, the page stays and draws its portrait.
    form->showPage(Page::Phase);
    action("FollowLiveAction")->setChecked(true);
    EXPECT_EQ(form->currentPage(), Page::Phase);
    auto lastRow = [&] {
        // The portrait's last point is the newest row: its derivative 2 (k - 200) / 100 over the
        // window's largest, which is the oldest row's on this falling side of the parabola.
        return series->count() == 50u ? series->point(49).y() : 0.0;
    };
    auto expectedLast = [](int newest) {
        return parabolaSlope(newest) / std::abs(parabolaSlope(newest - 49));
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(lastRow() - expectedLast(99)) < 1e-9; }, 5000));
    EXPECT_TRUE(series->fadingTrail());
    phase->setTrail(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !series->fadingTrail(); }, 5000));
    phase->setTrail(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return series->fadingTrail(); }, 5000));

    // Paused, the portrait stays while rows arrive; resumed, it shows the newest.
    action("PauseLiveAction")->setChecked(true);
    send(100, 150);
    ASSERT_TRUE(waitForRows(150));
    QTest::qWait(200);
    EXPECT_NEAR(lastRow(), expectedLast(99), 1e-9);
    action("PauseLiveAction")->setChecked(false);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(lastRow() - expectedLast(149)) < 1e-9; }, 5000));

    // Back on the Schedule page, the Schedule curve follows and the portrait rests, untrailed.
    control<QComboBox>(form->schedulePage(), "ComboBox1")->setCurrentIndex(0);
    control<QRadioButton>(form->schedulePage(), "RadioButton3")->setChecked(true);
    form->showPage(Page::Schedule);
    EXPECT_FALSE(form->livePhase()->isActive());
    EXPECT_FALSE(series->fadingTrail());
    EXPECT_TRUE(form->liveFollow()->isActive());
    auto* curve = form->schedulePage()->firstSeries();
    ASSERT_TRUE(QTest::qWaitFor([&] { return curve->count() == 50u; }, 5000));
    EXPECT_EQ(curve->point(49).x(), 149.0);
    send(150, 160);
    ASSERT_TRUE(waitForRows(160));
    ASSERT_TRUE(QTest::qWaitFor([&] { return curve->point(49).x() == 159.0; }, 5000));
    EXPECT_NEAR(lastRow(), expectedLast(149), 1e-9); // the portrait page is not followed now
    // The status line counts every row that arrived, not only those before its last change.
    auto* status = control<QLabel>(form.get(), "LiveStatus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("160 rows"); }, 5000))
        << status->text().toStdString();

    // Stop ends following everywhere; the rows become the table.
    form->stopLive(false);
    EXPECT_FALSE(form->liveFollow()->isActive());
    EXPECT_FALSE(form->livePhase()->isActive());
    EXPECT_FALSE(form->livePseudo()->isActive());
    EXPECT_EQ(form->session().table().rowCount(), 161);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
}

TEST_F(LivePortraitTest, TheShiftIsBoundedByHalfTheFollowedWindow) {
    send(0, 60);
    ASSERT_TRUE(waitForRows(60));
    auto* pseudo = form->pseudoPhasePage();
    auto* window = control<QSpinBox>(form.get(), "LiveWindow");
    window->setValue(40);
    form->showPage(Page::PseudoPhase);
    action("FollowLiveAction")->setChecked(true);
    // The table holds only the stream's names: the shift's range comes from the window.
    auto* shift = control<QSpinBox>(pseudo, "ShiftUpDown");
    EXPECT_EQ(shift->maximum(), 20);
    shift->setValue(20);
    control<QComboBox>(pseudo, "ComboBox3")->setCurrentIndex(0);
    control<QComboBox>(pseudo, "ComboBox4")->setCurrentIndex(2);
    control<QRadioButton>(pseudo, "RadioButton6")->setChecked(true);
    control<vortane::UpDown>(pseudo, "UpDown1")->setPosition(1);
    expectPortrait(*pseudo->portraitSeries(), 20, [](std::size_t p) {
        const double k = 20.0 + double(p);
        return QPointF(ramp(k), falling(k + 20));
    });
    // A narrower window takes the shift down with it, and the portrait pairs what remains.
    window->setValue(30);
    EXPECT_EQ(shift->value(), 15);
    expectPortrait(*pseudo->portraitSeries(), 15, [](std::size_t p) {
        const double k = 30.0 + double(p);
        return QPointF(ramp(k), falling(k + 15));
    });
    EXPECT_TRUE(form->livePseudo()->problem().isEmpty())
        << form->livePseudo()->problem().toStdString();
    // Suggest reads the table, which holds none of the stream's rows until Stop.
    auto* suggest = control<QPushButton>(pseudo, "SuggestButton");
    EXPECT_FALSE(suggest->isEnabled());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();

    // Stopped, the rows are the table: the shift and Suggest go by its Y column again.
    form->stopLive(false);
    control<QComboBox>(pseudo, "ComboBox4")->setCurrentIndex(2);
    EXPECT_EQ(shift->maximum(), 30);
    EXPECT_TRUE(suggest->isEnabled());
}
