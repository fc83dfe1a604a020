#include "common/ui/help_window.h"

#include "common/settings/settings_key.h"
#include "common/settings/settings_table.h"
#include "common/ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>

#include <exception>
#include <utility>

namespace vortane {

namespace {

// The pages are written for a column about 960 pixels wide; pictures wider than that are shown
// at that width, as a browser's "max-width: 100%" would.
constexpr int MaxPictureWidth = 900;
// The space around a page, as a browser's body padding leaves it.
constexpr int PageMargin = 20;

struct HelpTexts {
    const char16_t* back;
    const char16_t* forward;
    const char16_t* contents;
    const char16_t* browser;
    const char16_t* close;
    const char16_t* help;
    const char16_t* noBrowser;
    const char16_t* missing;
};

constexpr HelpTexts englishTexts{
    u"Back",
    u"Forward",
    u"Contents",
    u"Open in browser",
    u"Close",
    u"Help",
    u"No web browser could be started for %1. The help stays readable in this window.",
    u"The help page %1 is missing. Reinstall the program to restore it.",
};

constexpr HelpTexts russianTexts{
    u"Назад",
    u"Вперёд",
    u"Содержание",
    u"Открыть в браузере",
    u"Закрыть",
    u"Справка",
    u"Не удалось запустить веб-браузер для %1. Справку можно читать в этом окне.",
    u"Файл справки %1 не найден. Переустановите программу, чтобы восстановить его.",
};

const HelpTexts& textsOf(HelpLanguage language) {
    return language == HelpLanguage::Russian ? russianTexts : englishTexts;
}

QString text(const char16_t* t) {
    return QString::fromUtf16(t);
}

QPointer<HelpWindow>& theWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// The pages are written for web browsers; the view's rich-text engine reads a subset of HTML and
// CSS. Where the two part, the page and its style sheet are adjusted for the view alone (the files
// stay as they are):
// - the body's box (a maximum width, automatic margins, a padding) goes, and the view's own
//   margin frames the page: the engine knows the first two not and pads some blocks only;
// - the body's line height goes to the text blocks: on the body it would also stretch every
//   line that holds a picture to one and a half times the picture's height;
// - figure, figcaption and nav, which the engine does not know and would run into the heading
//   before them, become the div and p it knows.
/// The style text (a page's own or its style sheet) with the body's box and line height moved
/// as said above.
QString styleForView(QString page) {
    static const QRegularExpression bodyRule(QStringLiteral("body\\s*\\{[^}]*\\}"));
    static const QRegularExpression boxRules(
        QStringLiteral("(max-width|margin|padding)\\s*:[^;}]*;?"));
    static const QRegularExpression lineHeight(QStringLiteral("line-height\\s*:([^;}]*);?"));
    const QRegularExpressionMatch body = bodyRule.match(page);
    if (body.hasMatch()) {
        QString rule = body.captured();
        rule.remove(boxRules);
        const QRegularExpressionMatch height = lineHeight.match(rule);
        QString textRule;
        if (height.hasMatch()) {
            textRule = QStringLiteral("\n  p, li, td, th { line-height:%1; }").arg(height.captured(1));
            rule.remove(lineHeight);
        }
        page.replace(body.capturedStart(), body.capturedLength(), rule + textRule);
    }
    page.replace(QLatin1String("figcaption {"), QLatin1String("p.figcaption {"));
    return page;
}

/// The page with its own style adjusted as styleForView does, and the blocks the view does not
/// know turned into those it knows.
QString pageForView(QString page) {
    page = styleForView(std::move(page));
    static const QRegularExpression blocks(QStringLiteral("<(/?)(figure|nav)\\b"));
    page.replace(blocks, QStringLiteral("<\\1div"));
    page.replace(QLatin1String("</figcaption>"), QLatin1String("</p>"));
    page.replace(QLatin1String("<figcaption"), QLatin1String("<p class=\"figcaption\""));
    return page;
}

} // namespace

QString helpPageFile(const QString& programFolder, const QString& name, HelpLanguage language) {
    const bool russian = language == HelpLanguage::Russian;
    return QDir(programFolder)
        .filePath(QStringLiteral("Help/%1/%2 %3.htm")
                      .arg(russian ? QStringLiteral("Rus") : QStringLiteral("Eng"), name,
                           russian ? QStringLiteral("rus") : QStringLiteral("eng")));
}

HelpLanguage storedHelpLanguage() {
    try {
        const workstation::SettingsKey key;
        if (!key.exists())
            return HelpLanguage::English;
        const QString language =
            key.readString(QString::fromLatin1(workstation::languageValueName));
        return language.compare(QStringLiteral("Rus"), Qt::CaseInsensitive) == 0
                   ? HelpLanguage::Russian
                   : HelpLanguage::English;
    } catch (const std::exception&) {
        // A damaged key is the workstation's to report; help opens in English.
        return HelpLanguage::English;
    }
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(true);
    // Web addresses go to the desktop; the pages' own links are followed here.
    setOpenExternalLinks(true);
    document()->setDocumentMargin(PageMargin);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource) {
        QVariant page = QTextBrowser::loadResource(type, name);
        if (page.typeId() == QMetaType::QByteArray)
            return pageForView(QString::fromUtf8(page.toByteArray()));
        return page;
    }
    if (type == QTextDocument::StyleSheetResource) {
        // The pages' shared style sheet, linked from each page.
        QVariant sheet = QTextBrowser::loadResource(type, name);
        if (sheet.typeId() == QMetaType::QByteArray)
            return styleForView(QString::fromUtf8(sheet.toByteArray()));
        return sheet;
    }
    if (type == QTextDocument::ImageResource) {
        const QUrl url = source().resolved(name);
        if (url.isLocalFile()) {
            QImageReader reader(url.toLocalFile());
            QImage image = reader.read();
            if (!image.isNull()) {
                if (image.width() > MaxPictureWidth)
                    image = image.scaledToWidth(MaxPictureWidth, Qt::SmoothTransformation);
                return image;
            }
        }
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(HelpLanguage language, QWidget* parent)
    : QMainWindow(parent), language_(language) {
    setObjectName(QStringLiteral("HelpWindow"));
    // Help stays open beside the program's window but never keeps the program running alone.
    setAttribute(Qt::WA_QuitOnClose, false);

    HelpBrowser1 = new HelpBrowser(this);
    HelpBrowser1->setObjectName(QStringLiteral("HelpBrowser1"));
    setCentralWidget(HelpBrowser1);

    HelpToolBar = addToolBar(QString());
    HelpToolBar->setObjectName(QStringLiteral("HelpToolBar"));
    HelpToolBar->setMovable(false);
    HelpToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto action = [this](const char* name, QStyle::StandardPixmap icon, const QKeySequence& key) {
        auto* a = HelpToolBar->addAction(style()->standardIcon(icon), QString());
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        return a;
    };
    BackAction = action("BackAction", QStyle::SP_ArrowBack, QKeySequence::Back);
    ForwardAction = action("ForwardAction", QStyle::SP_ArrowForward, QKeySequence::Forward);
    ContentsAction = action("ContentsAction", QStyle::SP_DirHomeIcon, QKeySequence());
    HelpToolBar->addSeparator();
    BrowserAction = action("BrowserAction", QStyle::SP_DesktopIcon, QKeySequence());
    CloseAction = action("CloseAction", QStyle::SP_DialogCloseButton, QKeySequence::Close);
    // Esc closes help as it closes a dialog.
    CloseAction->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);

    connect(BackAction, &QAction::triggered, HelpBrowser1, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, HelpBrowser1, &QTextBrowser::forward);
    connect(ContentsAction, &QAction::triggered, this,
            [this] { HelpBrowser1->setSource(home_); });
    connect(BrowserAction, &QAction::triggered, this, &HelpWindow::openInBrowser);
    connect(CloseAction, &QAction::triggered, this, &QWidget::close);
    connect(HelpBrowser1, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(HelpBrowser1, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(HelpBrowser1, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    setLanguage(language);
    QSize size(1000, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

void HelpWindow::openPage(const QString& path) {
    home_ = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    HelpBrowser1->setSource(home_);
    updateTitle();
}

void HelpWindow::setLanguage(HelpLanguage language) {
    language_ = language;
    const HelpTexts& t = textsOf(language);
    BackAction->setText(text(t.back));
    ForwardAction->setText(text(t.forward));
    ContentsAction->setText(text(t.contents));
    BrowserAction->setText(text(t.browser));
    CloseAction->setText(text(t.close));
    for (QAction* a : {BackAction, ForwardAction, ContentsAction, BrowserAction, CloseAction}) {
        const QString key = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(key.isEmpty() ? a->text() : QStringLiteral("%1 (%2)").arg(a->text(), key));
    }
    updateTitle();
}

QUrl HelpWindow::source() const {
    return HelpBrowser1->source();
}

void HelpWindow::updateTitle() {
    const QString title = HelpBrowser1->documentTitle();
    setWindowTitle(title.isEmpty() ? text(textsOf(language_).help) : title);
}

void HelpWindow::openInBrowser() {
    // Some desktops' openers refuse a file address with a section: the page itself is opened.
    const QUrl page = HelpBrowser1->source().adjusted(QUrl::RemoveFragment);
    if (!QDesktopServices::openUrl(page))
        showMessage(this, MessageKind::Error, applicationTitle(),
                    text(textsOf(language_).noBrowser)
                        .arg(QDir::toNativeSeparators(page.toLocalFile())));
}

bool showHelpPage(const QString& path, HelpLanguage language) {
    if (!QFileInfo(path).isFile())
        return false;
    QPointer<HelpWindow>& window = theWindow();
    if (!window) {
        window = new HelpWindow(language);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The window has no parent: it goes when the program ends (the event loop that would
        // run a deleteLater is over by then).
        HelpWindow* made = window.data();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, made, [made] { delete made; });
    }
    window->setLanguage(language);
    window->openPage(path);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void showHelpPageOrSay(QWidget* parent, const QString& caption, const QString& path,
                       HelpLanguage language) {
    if (!showHelpPage(path, language))
        showMessage(parent, MessageKind::Error, caption,
                    text(textsOf(language).missing).arg(QDir::toNativeSeparators(path)));
}

HelpWindow* helpWindow() {
    return theWindow().data();
}

} // namespace vortane
