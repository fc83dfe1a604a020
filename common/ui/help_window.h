// The programs' help window: the help pages (the same HTML files a web browser shows) in a window
// of the program's own, so that help works where no browser is installed or none can be started.
// Links between the pages and to their sections are followed inside it, pictures are shown, and
// "Open in browser" hands the page to the desktop when the user prefers that.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

class QAction;
class QToolBar;

namespace vortane {

/// The language of the help window's own texts and of the page it picks.
enum class HelpLanguage {
    English, ///< "Eng" pages and texts
    Russian, ///< "Rus" pages and texts
};

/// The help page of a program beside it: PROGRAM_FOLDER/Help/Eng/<name> eng.htm, or
/// .../Help/Rus/<name> rus.htm for the Russian language.
QString helpPageFile(const QString& programFolder, const QString& name, HelpLanguage language);

/// The interface language kept in the workstation's settings key ("Rus" there is Russian); English
/// when the key is missing, unreadable or names no language.
HelpLanguage storedHelpLanguage();

/// The page view of the help window: a text browser whose pictures are made no wider than a page
/// reads well at, so that screenshots fit the window.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    /// An empty view; setSource shows a page.
    explicit HelpBrowser(QWidget* parent = nullptr);
    /// Pictures from the page's folder, scaled down to the widest a page shows them at.
    QVariant loadResource(int type, const QUrl& name) override;
};

/// The help window: a tool bar (Back, Forward, Contents, Open in browser, Close) over the page.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    /// An empty window with its texts in language.
    explicit HelpWindow(HelpLanguage language, QWidget* parent = nullptr);

    /// Shows the page at path (a local file) and makes it the page Contents returns to.
    void openPage(const QString& path);
    /// Sets the language of the window's own texts.
    void setLanguage(HelpLanguage language);
    /// The page shown, as a file URL (with its section, when a link named one).
    QUrl source() const;

private:
    void updateTitle();
    void openInBrowser();

    HelpLanguage language_;
    QToolBar* HelpToolBar;
    QAction* BackAction;
    QAction* ForwardAction;
    QAction* ContentsAction;
    QAction* BrowserAction;
    QAction* CloseAction;
    HelpBrowser* HelpBrowser1;
    QUrl home_;
};

/// Shows the help page at path in the program's help window, which is made on first use and
/// raised when it is open already. Returns false, showing nothing, when there is no such file.
bool showHelpPage(const QString& path, HelpLanguage language);

/// Shows the help page at path, or an error box (parent, caption) naming the missing file.
void showHelpPageOrSay(QWidget* parent, const QString& caption, const QString& path,
                       HelpLanguage language);

/// The program's help window; null until showHelpPage made it, and again once it was closed.
HelpWindow* helpWindow();

} // namespace vortane
