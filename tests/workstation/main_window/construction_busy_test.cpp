// A long construction on the main window: the busy cursor from the click on, the window keeping
// its events going while the columns are smoothed, and the busy dialog once it lasts.
#include "common/chart/chart.h"
#include "tests/support/message_capture.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/support/write_file.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

namespace {

/// What a timer saw while a construction ran: the cursor, the busy dialog.
struct Watch {
    int ticks = 0;
    bool waitCursorAtFirst = false;
    bool dialogSeen = false;
    bool dialogHasButton = false;
    QString dialogLabel;
    qint64 firstTick = -1;
    qint64 lastTick = -1;
    QElapsedTimer clock;

    void tick() {
        const qint64 now = clock.elapsed();
        if (ticks++ == 0) {
            firstTick = now;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waitCursorAtFirst = cursor && cursor->shape() == Qt::WaitCursor;
        }
        lastTick = now;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            dialogSeen = true;
            dialogHasButton = !dialog->findChildren<QPushButton*>().isEmpty();
            if (auto* label = dialog->findChild<QLabel*>())
                dialogLabel = label->text();
        }
    }
};

/// A data base of one column of count values.
QString writeColumn(const QString& path, int count) {
    QByteArray bytes = "1\r\n" + QByteArray::number(count + 1) + "\r\nSignal\r\n";
    bytes.reserve(count * 12);
    for (int k = 0; k < count; ++k)
        bytes += QByteArray::number(((k * 37) % 1009) / 1009.0 + 3.0 * k / count, 'g', 15) + "\r\n";
    return vortane::testing::writeFile(path, bytes);
}

TEST(ConstructionBusy, ASplineOfAMillionValuesShowsTheBusyCursorAndKeepsTheWindowGoing) {
    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
    constexpr int count = 1'000'000;
    const QString path = writeColumn(dir.filePath(QStringLiteral("long.vsdb")), count);
    TForm1 f;
    f.show();
    ASSERT_TRUE(f.openDataBase(path, vortane::TableKind::DataBase));
    control<QRadioButton>(schedulePage(f), "RadioButton2")->setChecked(true); // spline
    ASSERT_FALSE(control<QCheckBox>(schedulePage(f), "CheckBox1")->isChecked());

    Watch watch;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&watch] { watch.tick(); });
    watch.clock.start();
    probe.start(10);
    control<QPushButton>(schedulePage(f), "consGraph")->click();
    const int ticksDuring = watch.ticks;
    probe.stop();

    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // The curve is there: 50 sub-points per interval.
    EXPECT_EQ(lineSeries(schedulePage(f), "Series1")->count(), std::size_t(50) * (count - 1));
    // The window went on with its events while the spline was computed, under the busy cursor.
    ASSERT_GT(ticksDuring, 0);
    EXPECT_TRUE(watch.waitCursorAtFirst);
    // And gave the cursor back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Once the work lasted, the busy dialog said what it was doing; nothing can stop it.
    if (watch.lastTick - watch.firstTick > 1500) {
        EXPECT_TRUE(watch.dialogSeen);
    }
    if (watch.dialogSeen) {
        EXPECT_FALSE(watch.dialogHasButton);
        EXPECT_EQ(watch.dialogLabel, QStringLiteral("Constructing ..."));
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(w)) {
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

TEST(ConstructionBusy, ARefusedConstructionStillShowsItsMessageAndGivesTheCursorBack) {
    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
    // One value is too few for a spline: the refusal comes from the work away from the window.
    const QString path = vortane::testing::writeFile(dir.filePath(QStringLiteral("one.vsdb")),
                                                     "1\r\n2\r\nA\r\n5\r\n");
    TForm1 f;
    f.show();
    ASSERT_TRUE(f.openDataBase(path, vortane::TableKind::DataBase));
    control<QRadioButton>(phasePage(f), "RadioButton5")->setChecked(true); // spline
    control<QPushButton>(phasePage(f), "Button5")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_FALSE(boxes.lastText().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(control<QPushButton>(phasePage(f), "Button5")->isEnabled());
}

} // namespace
