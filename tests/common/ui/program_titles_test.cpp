// The programs' message boxes and busy dialog are captioned with the names the desktop shows:
// the desktop entries' Name, not the program files' names.
#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "tests/support/message_capture.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace {

/// The Name line of a desktop entry template of the packaging folder.
QString desktopName(const char* entry) {
    QFile file(QStringLiteral(VORTANE_TEST_DATA "/../../packaging/") + QLatin1String(entry));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << entry;
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Name=(.*)$"), QRegularExpression::MultilineOption)
            .match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

/// Gives the running program a title for one test and takes it back.
struct TitleScope {
    explicit TitleScope(const QString& title) { vortane::setApplicationTitle(title); }
    ~TitleScope() { vortane::setApplicationTitle({}); }
};

TEST(ProgramTitles, AreTheDesktopEntriesNames) {
    struct Program {
        const char* displayName;
        const char* entry;
    };
    const Program programs[] = {
        {vortane::workstationDisplayName, "vortane-system.desktop.in"},
        {vortane::curveMakerDisplayName, "vortane-curve-maker.desktop.in"},
        {vortane::converterDisplayName, "vortane-converter.desktop.in"},
    };
    for (const Program& p : programs)
        EXPECT_EQ(QString::fromUtf8(p.displayName), desktopName(p.entry)) << p.entry;
}

TEST(ProgramTitles, CaptionTheBoxesAndTheBusyDialog) {
    const QString fileTitle = vortane::applicationTitle();
    {
        const TitleScope scope(QString::fromUtf8(vortane::converterDisplayName));
        vortane::testing::MessageCapture boxes;
        vortane::showError(nullptr, QStringLiteral("It broke"));
        vortane::showMessage(nullptr, vortane::MessageKind::Plain, QStringLiteral("Ready"));
        ASSERT_EQ(boxes.shown.size(), 2U);
        for (const vortane::testing::ShownMessage& m : boxes.shown)
            EXPECT_EQ(m.caption, QStringLiteral("VORTANE converter"));

        QString dialogTitle;
        std::atomic<bool> seen{false};
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) {
                    dialogTitle = d->windowTitle();
                    seen.store(true);
                }
        });
        probe.start(5);
        // Work that lasts until the dialog was seen; the dialog shows at once.
        const QString failure = vortane::runBusyWork(nullptr, QStringLiteral("Working"), [&] {
            for (int i = 0; i < 2000 && !seen.load(); ++i)
                QThread::msleep(5);
        }, 0);
        EXPECT_TRUE(failure.isEmpty());
        EXPECT_EQ(dialogTitle, QStringLiteral("VORTANE converter"));
    }
    // Without a title of its own the program is named after its file, as before.
    EXPECT_EQ(vortane::applicationTitle(), fileTitle);
    EXPECT_EQ(fileTitle, vortane::applicationTitle(QCoreApplication::applicationFilePath()));
}

} // namespace
