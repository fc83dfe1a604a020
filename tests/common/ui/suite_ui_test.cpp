// The suite's shared window helpers: the message box hook, the shared icons, the busy dialog, the
// up-down control and menu items bound to actions.
#include "common/cancellation.h"
#include "common/ui/action_binding.h"
#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "common/ui/suite_icons.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <set>
#include <vector>

namespace {

using vortane::MessageKind;

// One box as a presenter received it, copied so that the checks can run after the boxes have all
// been raised.
struct Shown {
    MessageKind kind;
    QString caption;
    QString text;
};

// Setting a presenter hands back the one it displaces, so presenters can be nested and unwound.
// Here the boxes go to the first, the second, then the first again, which leaves three entries in
// one list and one in the other.
TEST(SuiteMessageBox, PresenterReceivesEveryBoxAndHandsBackThePreviousOne) {
    std::vector<Shown> first;
    std::vector<Shown> second;
    // Keeps whatever was installed before the test. It has to be put back at the end, because the
    // lambdas refer to vectors that die with this function.
    const vortane::MessagePresenter none = vortane::setMessagePresenter(
        [&](MessageKind kind, const QString& caption, const QString& text) {
            first.push_back({kind, caption, text});
        });
    vortane::showMessage(nullptr, MessageKind::Warning, "Caption", "Careful");
    vortane::showError(nullptr, "It broke");

    vortane::MessagePresenter previous = vortane::setMessagePresenter(
        [&](MessageKind kind, const QString& caption, const QString& text) {
            second.push_back({kind, caption, text});
        });
    vortane::showMessage(nullptr, MessageKind::Plain, "Ready");
    // Reinstalls the first presenter from the returned value, so "Back" becomes the third entry of
    // the first list and the second list stays at one.
    vortane::setMessagePresenter(std::move(previous));
    vortane::showMessage(nullptr, MessageKind::Information, "Back");
    vortane::setMessagePresenter(none);

    // The sizes are asserted, not just expected, because the lines below index into the vectors.
    ASSERT_EQ(first.size(), 3U);
    EXPECT_EQ(first[0].kind, MessageKind::Warning);
    EXPECT_EQ(first[0].caption, "Caption");
    EXPECT_EQ(first[0].text, "Careful");
    EXPECT_EQ(first[1].kind, MessageKind::Error);
    // showError is given no caption, so the box takes the program's title.
    EXPECT_EQ(first[1].caption, vortane::applicationTitle());
    EXPECT_EQ(first[1].text, "It broke");
    EXPECT_EQ(first[2].text, "Back");
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].kind, MessageKind::Plain);
    EXPECT_EQ(second[0].text, "Ready");
}

// The title is the file name without its folder and last suffix, with every letter after the first
// in lower case.
TEST(SuiteMessageBox, TitleOfTheProgramFile) {
    // The first letter stays as it is.
    EXPECT_EQ(vortane::applicationTitle("/usr/bin/vortane_system"), "vortane_system");
    // The suffix goes whatever its case, and "VORTANE_CONVERTER" keeps its capital V while the
    // rest is lowered.
    EXPECT_EQ(vortane::applicationTitle("C:/P/VORTANE_CONVERTER.EXE"), "Vortane_converter");
    // Just the last suffix is cut, so ".y" goes and ".x" stays; the dot in the folder's name plays
    // no part.
    EXPECT_EQ(vortane::applicationTitle("/a.b/Curve_maker.x.y"), "Curve_maker.x");
    const QString self = vortane::applicationTitle();
    ASSERT_FALSE(self.isEmpty());
    // The test program's own name is not spelled out here, so the lower-case rule is checked on
    // whatever follows its first letter.
    EXPECT_EQ(self.mid(1), self.mid(1).toLower());
}

// showMessage does not return until its modal box is closed. Each case therefore queues the code
// that reads and closes the box before raising it, and checks the values it read afterwards.
TEST(SuiteMessageBox, WithoutPresenterARealModalBoxShowsKindCaptionAndText) {
    struct Case {
        MessageKind kind;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {{MessageKind::Error, QMessageBox::Critical},
                          {MessageKind::Warning, QMessageBox::Warning},
                          {MessageKind::Information, QMessageBox::Information},
                          {MessageKind::Plain, QMessageBox::NoIcon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Starts as an icon that no case expects, so a value that was never read from a box cannot
        // pass.
        QMessageBox::Icon icon = QMessageBox::Question;
        QString caption;
        QString text;
        // Stays empty unless a label holds the box's text in plain text format, so the comparison
        // with the text at the end also checks the format.
        QString shown;
        // Read the box once it is up, then press its OK button.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            caption = box->windowTitle();
            text = box->text();
            // What the box's label shows: markup in a file's name is not taken as markup.
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == text && label->textFormat() == Qt::PlainText)
                    shown = label->text();
            // Closing the box ends its event loop and lets showMessage return, so everything has
            // to be read before this click.
            box->button(QMessageBox::Ok)->click();
        });
        // The text holds tags on purpose: a label left to detect the format itself could take them
        // as rich text and show a bold x without them.
        vortane::showMessage(nullptr, c.kind, "The caption", "Cannot read \"<b>x</b>.csv\"");
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(caption, "The caption");
        EXPECT_EQ(text, "Cannot read \"<b>x</b>.csv\"");
        EXPECT_EQ(shown, text);
    }
}

// Pixels that are not fully transparent.
int inkedPixels(const QImage& image) {
    // The comparison adds one for any alpha above zero, so a faint edge pixel counts as much as a
    // solid one.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(SuiteIcons, EveryIconIsDrawnAtEverySizeAndDiffersFromTheOthers) {
    using vortane::icons::SuiteIcon;
    const SuiteIcon all[] = {SuiteIcon::OpenDataBase, SuiteIcon::Save,   SuiteIcon::SaveAs,
                             SuiteIcon::Exit,         SuiteIcon::About,  SuiteIcon::Help,
                             SuiteIcon::Clear,        SuiteIcon::Convert};
    // Holds the raw pixels of each icon at side 48; inserting bytes that are already there reports
    // false, which reveals two identical drawings.
    std::set<QByteArray> seen;
    for (SuiteIcon which : all) {
        SCOPED_TRACE(int(which));
        const QIcon icon = vortane::icons::suiteIcon(which);
        for (int side : {16, 24, 32, 48}) {
            SCOPED_TRACE(side);
            // Each size is drawn for itself, not scaled from another one.
            EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
            const QImage image = icon.pixmap(side, side).toImage();
            ASSERT_EQ(image.size(), QSize(side, side));
            const int inked = inkedPixels(image);
            // The bounds rule out a nearly empty picture and a completely filled square. At side
            // 16 the integer division gives 42, so at least 43 and at most 255 of the 256 pixels
            // must be inked.
            EXPECT_GT(inked, side * side / 6);
            EXPECT_LT(inked, side * side);
        }
        const QImage big = vortane::icons::suitePixmap(which, 48).toImage();
        EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(big.constBits()),
                                           big.sizeInBytes()))
                        .second);
    }
}

} // namespace

// Steps through the arrow buttons, the keys and the property in turn, and counts the announcements
// to show that a position that stays the same is not announced.
TEST(UpDown, ArrowsKeysAndThePositionPropertyStepWithinTheRange) {
    vortane::UpDown upDown;
    upDown.setRange(1, 10);
    upDown.setPosition(7);
    // Created after the range and the starting position are set, so those two calls are not in the
    // count.
    QSignalSpy changes(&upDown, &vortane::UpDown::positionChanged);

    upDown.upButton()->click();
    EXPECT_EQ(upDown.position(), 8);
    upDown.downButton()->click();
    upDown.downButton()->click();
    EXPECT_EQ(upDown.position(), 6);
    QTest::keyClick(&upDown, Qt::Key_End);
    EXPECT_EQ(upDown.position(), 10);
    upDown.upButton()->click(); // at the top nothing moves and nothing is announced
    QTest::keyClick(&upDown, Qt::Key_Home);
    EXPECT_EQ(upDown.position(), 1);
    // Five moves are announced: 7 to 8, 8 to 7, 7 to 6, 6 to 10 with End and 10 to 1 with Home.
    // The click at 10 adds none.
    EXPECT_EQ(changes.count(), 5);

    // The property is what scripts and accessibility tools see.
    EXPECT_TRUE(upDown.setProperty("position", 4));
    EXPECT_EQ(upDown.property("position").toInt(), 4);
    // A position outside the range is brought to the nearest end, here 99 to 10, and not refused.
    upDown.setPosition(99);
    EXPECT_EQ(upDown.position(), 10);
    // Narrowing the range pulls the position along, from 10 to 5, and announces it like any other
    // move.
    upDown.setRange(1, 5);
    EXPECT_EQ(upDown.position(), 5);
    EXPECT_EQ(changes.last().at(0).toInt(), 5);
    // Arrows only: the control shows no number of its own.
    EXPECT_TRUE(upDown.findChildren<QLineEdit*>().isEmpty());
}

// One item follows the action's text and the other has its own from the start. Giving a caption
// later turns the follower into the second kind for its text, while its enabled state still
// follows the action.
TEST(MenuItemBinding, AnOwnCaptionGivenLaterSurvivesTheActionsChanges) {
    QAction action(QStringLiteral("&Save to file"));
    QAction follower;
    QAction own;
    vortane::bindMenuItem(&follower, &action);
    vortane::bindMenuItem(&own, &action, QStringLiteral("&Save as a picture"));
    EXPECT_EQ(follower.text(), "&Save to file");
    EXPECT_EQ(own.text(), "&Save as a picture");

    // A caption of its own, given after binding, is kept when the action changes later...
    vortane::setMenuItemCaption(&follower, QString::fromUtf8("&Сохранить как рисунок"));
    // Changing the hint or the enabled state makes the action signal a change, which is when a
    // binding that copied the text again would overwrite the caption.
    action.setToolTip(QStringLiteral("another hint"));
    action.setEnabled(false);
    EXPECT_EQ(follower.text(), QString::fromUtf8("&Сохранить как рисунок"));
    EXPECT_FALSE(follower.isEnabled());
    // ... also an empty one, which is shown empty rather than as the action's caption.
    vortane::setMenuItemCaption(&own, QString());
    // Both items now have captions of their own, so the new text must reach neither of them.
    action.setText(QStringLiteral("Renamed"));
    EXPECT_EQ(own.text(), "");
    EXPECT_EQ(follower.text(), QString::fromUtf8("&Сохранить как рисунок"));
}

// The work runs on a worker thread while this thread keeps handling events, which is how the timer
// below can find the dialog and press its button in the middle of the work.
TEST(BusyWork, CancelStopsTheWorkThroughItsFlagAndOtherInputWaits) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    int clicksOnWindow = 0;
    QPushButton other(&window);
    QObject::connect(&other, &QPushButton::clicked, [&] { ++clicksOnWindow; });

    // Atomic because the worker sets it and the timer's handler reads it on this thread.
    std::atomic<bool> started{false};
    QTimer press;
    press.setInterval(5);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* busy = window.findChild<QProgressDialog*>("BusyDialog");
        // Until the work has begun and its dialog is visible, the handler just returns and tries
        // again 5 ms later.
        if (!started || !busy || !busy->isVisible())
            return;
        // Stopped before the clicks so that a later tick cannot press a second time.
        press.stop();
        QTest::mouseClick(&other, Qt::LeftButton); // held back: another command must not start
        auto* cancel = busy->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), "Cancel");
        cancel->click();
    });
    press.start();
    const vortane::BusyResult r = vortane::runCancellableWork(
        &window, "Reading big.txt...",
        [&] {
            started = true;
            // A reader's loop: it polls the flag between its rows.
            for (int i = 0; i < 20'000; ++i) {
                // Throws once cancelling has been requested, which is how the loop is left early.
                vortane::throwIfCancelled();
                QThread::msleep(1);
            }
            // Reached after at least 20 seconds without a cancel. It turns a lost cancel into a
            // reported failure instead of a test that never ends.
            throw vortane::Error("the work was never cancelled");
        },
        0);
    // A cancel is an outcome of its own: the failure text stays empty, yet the work does not count
    // as succeeded.
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(clicksOnWindow, 0);
    EXPECT_FALSE(vortane::cancelRequested()); // the flag belonged to the worker thread

    // Work that ends by itself; work that fails.
    EXPECT_TRUE(vortane::runCancellableWork(&window, "x", [] {}).succeeded());
    const vortane::BusyResult failed =
        vortane::runCancellableWork(&window, "x", [] { throw vortane::Error("bad"); });
    // The opposite case: an error thrown by the work gives its text as the failure and leaves the
    // cancelled mark unset.
    EXPECT_FALSE(failed.cancelled);
    EXPECT_EQ(failed.failure, "bad");
}

// This form returns a single string, so a stopped work is told apart by its text: the caller gets
// the window's own word for it where a failure's message would otherwise be.
TEST(BusyWork, TheDialogAndAStoppedWorkSayWhatTheWindowsTextsSay) {
    QWidget window;
    window.show();
    const vortane::BusyTexts texts{QStringLiteral("Stop it"), QStringLiteral("Stopping"),
                                   QStringLiteral("Stopped")};
    std::atomic<bool> started{false};
    QString button, labelAfter;
    QTimer press;
    press.setInterval(5);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* busy = window.findChild<QProgressDialog*>("BusyDialog");
        if (!started || !busy || !busy->isVisible())
            return;
        press.stop();
        auto* cancel = busy->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        button = cancel->text();
        cancel->click();
        // Read straight after the click, while the dialog is still there: the label changes within
        // the click itself, without waiting for the worker to notice.
        labelAfter = busy->labelText();
    });
    press.start();
    const QString failure = vortane::runBusyWork(
        &window, "Reading big.txt...", texts,
        [&] {
            started = true;
            for (int i = 0; i < 20'000; ++i) {
                vortane::throwIfCancelled();
                QThread::msleep(1);
            }
            throw vortane::Error("the work was never cancelled");
        },
        0);
    EXPECT_EQ(button, "Stop it");
    EXPECT_EQ(labelAfter, "Stopping");
    EXPECT_EQ(failure, "Stopped");
    // The English defaults.
    EXPECT_EQ(vortane::BusyTexts().cancel, "Cancel");
    EXPECT_EQ(vortane::BusyTexts().cancelling, "Cancelling...");
    EXPECT_EQ(vortane::BusyTexts().cancelled, "Cancelled");
}

namespace {

// The timer's handler inspects the cursor and the dialog while the work waits for it. The flags
// start at the values that would fail, so a handler that never ran cannot pass.
TEST(UnstoppableWork, ShowsTheBusyCursorAtOnceAndADialogWithNothingToPress) {
    std::atomic<bool> seen{false};
    bool waitCursor = false;
    bool button = true;
    bool escapeIgnored = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Taken anew at each tick, before the dialog is looked for, so the cursor is checked
        // independently of the dialog.
        waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QProgressDialog*>(w);
            if (!d || !d->isVisible() || seen.load())
                continue;
            button = !d->findChildren<QPushButton*>().isEmpty();
            // Escape does not close it: the work goes on to its end.
            QTest::keyClick(d, Qt::Key_Escape);
            // Read after the key press, so it tells whether the dialog outlived Escape.
            escapeIgnored = d->isVisible();
            // Set last because it releases the worker: the readings above are all made while the
            // work is still running.
            seen.store(true);
        }
    });
    probe.start(5);
    int steps = 0;
    const QString failure = vortane::runUnstoppableWork(nullptr, QStringLiteral("Constructing"), [&] {
        // Waits for the handler, but for no more than 2000 sleeps of 5 ms, about 10 seconds, so a
        // dialog that never shows fails the checks instead of hanging the test.
        for (int i = 0; i < 2000 && !seen.load(); ++i)
            QThread::msleep(5);
        // Comes after the wait, so a value of 1 shows that Escape did not cut the work short.
        steps = 1;
    }, 0);
    probe.stop();
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(seen.load());
    EXPECT_TRUE(waitCursor);
    EXPECT_FALSE(button);
    EXPECT_TRUE(escapeIgnored);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// An exception does not leave the call but comes back as text: the suite's own error gives its
// message, and a failed allocation gives a fixed sentence.
TEST(UnstoppableWork, GivesTheFailureOfTheWork) {
    EXPECT_EQ(vortane::runUnstoppableWork(nullptr, QStringLiteral("x"),
                                          [] { throw vortane::Error(QStringLiteral("Too few")); }),
              QStringLiteral("Too few"));
    EXPECT_EQ(vortane::runUnstoppableWork(nullptr, QStringLiteral("x"),
                                          [] { throw std::bad_alloc(); }),
              QStringLiteral("Out of memory"));
    // The override cursor must also be gone when the work ended by throwing.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(UnstoppableWork, BusyCursorHoldsWhileItLives) {
    {
        // The cursor is tied to this object's scope, so leaving the block, and nothing else, has
        // to restore the previous one.
        const vortane::BusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
