// How the tests read the programs' help window: its page view, the pictures a page shows and its
// links, which they follow with a mouse click as a user does.
#pragma once

#include "common/ui/help_window.h"

#include <QApplication>
#include <QPoint>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace vortane::testing {

/// The page view of the help window.
inline QTextBrowser* helpBrowser(const HelpWindow* window) {
    return window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser1"));
}

/// The names of the pictures the page shows, in their order.
inline QStringList pagePictures(const QTextBrowser* browser) {
    QStringList names;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

/// The position (in the document) of the first link to href; -1 when the page has none.
inline int linkPosition(const QTextBrowser* browser, const QString& href) {
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && format.anchorHref() == href)
                return it.fragment().position();
        }
    }
    return -1;
}

/// Clicks the first link to href where the page shows it (scrolled into view first); false when
/// the page has no such link.
inline bool clickLink(QTextBrowser* browser, const QString& href) {
    const int at = linkPosition(browser, href);
    if (at < 0)
        return false;
    // The view lays a long page out in pieces while the program is idle; all of it first.
    QTextDocument* document = browser->document();
    (void)document->documentLayout()->blockBoundingRect(document->lastBlock());
    QTextCursor cursor(document);
    cursor.setPosition(at + 1);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    QApplication::processEvents();
    const QPoint point = browser->cursorRect(cursor).center() - QPoint(2, 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QApplication::processEvents();
    return true;
}

/// Closes the help window, if one is open, and lets it go.
inline void closeHelpWindow() {
    if (HelpWindow* w = helpWindow()) {
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace vortane::testing
