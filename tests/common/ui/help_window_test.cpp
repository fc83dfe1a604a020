// The programs' help window: where the pages are found, the language it picks, how a page written
// for web browsers reads in it, and that every page of the three programs, with its pictures and
// links, is where the build puts it.
#include "common/settings/settings_key.h"
#include "common/ui/help_window.h"
#include "tests/support/help_links.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

using vortane::HelpLanguage;

namespace {

void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toUtf8());
}

QString readText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(HelpWindow, PagesAreFoundBesideTheProgramByLanguage) {
    EXPECT_EQ(vortane::helpPageFile("/opt/vortane", "Curve maker help", HelpLanguage::English),
              "/opt/vortane/Help/Eng/Curve maker help eng.htm");
    EXPECT_EQ(vortane::helpPageFile("/opt/vortane", "VORTANE converter help",
                                    HelpLanguage::Russian),
              "/opt/vortane/Help/Rus/VORTANE converter help rus.htm");
}

TEST(HelpWindow, TheLanguageIsTheWorkstationsStoredOne) {
    const QString keyFile = vortane::workstation::SettingsKey().location();
    QFile::remove(keyFile);
    EXPECT_EQ(vortane::storedHelpLanguage(), HelpLanguage::English); // no key
    for (const auto& [stored, language] :
         {std::pair{"Rus", HelpLanguage::Russian}, std::pair{"Eng", HelpLanguage::English}}) {
        vortane::workstation::SettingsKey key;
        vortane::workstation::writeInstalledValues(key, QString::fromLatin1(stored));
        EXPECT_EQ(vortane::storedHelpLanguage(), language) << stored;
    }
    // A key whose language value is missing reads as English.
    writeText(keyFile, "[General]\nThin=1\n");
    EXPECT_EQ(vortane::storedHelpLanguage(), HelpLanguage::English);
    QFile::remove(keyFile);
}

TEST(HelpWindow, APageWrittenForBrowsersReadsAsOne) {
    // The pages' own style: a centred body with a line height, a heading, then a figure whose
    // picture is wider than a page shows it. The style is the page's own, or a style sheet it
    // links (as the suite's pages share one).
    const QString style = QStringLiteral(
        "body { line-height: 1.5; max-width: 960px; margin: 0 auto; padding: 16px 28px 48px; } "
        "figcaption { color: #4a5868; }");
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked style sheet" : "the page's own style");
        QTemporaryDir dir;
        QImage wide(1800, 200, QImage::Format_RGB32);
        wide.fill(Qt::darkBlue);
        ASSERT_TRUE(QDir().mkpath(dir.filePath("images")));
        ASSERT_TRUE(wide.save(dir.filePath("images/wide.png")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Eng")));
        writeText(dir.filePath("help.css"), style);
        const QString page = dir.filePath("Eng/page.htm");
        const QString head = linked ? QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"../help.css\">")
                                    : QStringLiteral("<style>") + style + QStringLiteral("</style>");
        writeText(page, QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                        "<title>Wide</title>") + head + QStringLiteral("</head><body><nav><h2>Contents</h2></nav>"
                        "<h2 id=\"w\">The heading</h2><figure><img src=\"../images/wide.png\" "
                        "alt=\"wide\"><figcaption>The caption</figcaption></figure><p>After "
                        "it.</p></body></html>"));
        ASSERT_TRUE(vortane::showHelpPage(page, HelpLanguage::English));
        vortane::HelpWindow* window = vortane::helpWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Wide");
        QTextBrowser* browser = vortane::testing::helpBrowser(window);
        QTextDocument* document = browser->document();

        // The picture is shown at the widest a page reads well at, on a line of its own height.
        const QImage shown = document->resource(QTextDocument::ImageResource,
                                                QUrl("../images/wide.png")).value<QImage>();
        EXPECT_EQ(shown.size(), QSize(900, 100));
        QStringList blocks;
        double pictureLine = 0;
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            blocks << b.text().trimmed();
            if (b.text().contains(QChar::ObjectReplacementCharacter))
                pictureLine = document->documentLayout()->blockBoundingRect(b).height();
        }
        // The heading, the picture and the caption are blocks of their own.
        EXPECT_EQ(blocks, (QStringList{"Contents", "The heading",
                                       QString(QChar::ObjectReplacementCharacter), "The caption",
                                       "After it."}));
        EXPECT_GE(pictureLine, 100);
        EXPECT_LT(pictureLine, 120);
        // The caption takes its rule.
        QTextBlock caption = document->begin();
        while (caption.isValid() && caption.text() != "The caption")
            caption = caption.next();
        ASSERT_TRUE(caption.isValid());
        EXPECT_EQ(caption.charFormat().foreground().color(), QColor("#4a5868"));
        // The files themselves are left as they are.
        EXPECT_TRUE(readText(page).contains("<figure>"));
        EXPECT_TRUE(readText(dir.filePath("help.css")).contains("max-width"));
        vortane::testing::closeHelpWindow();
        EXPECT_EQ(vortane::helpWindow(), nullptr);
    }
    QTemporaryDir dir;
    EXPECT_FALSE(vortane::showHelpPage(dir.filePath("none.htm"), HelpLanguage::English));
    EXPECT_EQ(vortane::helpWindow(), nullptr);
}

TEST(HelpWindow, AnOpenHelpWindowDoesNotKeepTheProgramRunning) {
    QTemporaryDir dir;
    const QString page = dir.filePath("page.htm");
    writeText(page, "<!DOCTYPE html><title>Page</title><p>Text</p>");
    QWidget program;
    program.show();
    ASSERT_TRUE(vortane::showHelpPage(page, HelpLanguage::English));
    ASSERT_TRUE(vortane::helpWindow()->isVisible());
    // The program's window closes while help is open: the program ends as it would without it.
    // (Were help to keep it running, the guard would end the loop with 1 instead.)
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &program, &QWidget::close);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(60'000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(lastClosed.count(), 1);
    vortane::testing::closeHelpWindow();
    EXPECT_EQ(vortane::helpWindow(), nullptr);
}

TEST(HelpPages, EveryPageOfTheThreeProgramsWithItsPicturesAndLinksIsBesideThem) {
    const QString folder = QCoreApplication::applicationDirPath();
    static const QRegularExpression reference(QStringLiteral("(src|href)=\"([^\"]*)\""));
    for (const char* name : {"VORTANE system help", "Curve maker help", "VORTANE converter help"}) {
        for (HelpLanguage language : {HelpLanguage::English, HelpLanguage::Russian}) {
            const QString path = vortane::helpPageFile(folder, QString::fromLatin1(name), language);
            SCOPED_TRACE(path.toStdString());
            const QString text = readText(path);
            EXPECT_TRUE(text.startsWith("<!DOCTYPE html>"));
            EXPECT_TRUE(text.contains(language == HelpLanguage::Russian ? "lang=\"ru\""
                                                                        : "lang=\"en\""));
            auto it = reference.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QUrl url(m.captured(2));
                if (!url.scheme().isEmpty())
                    continue; // a web address
                const QString target =
                    url.path().isEmpty()
                        ? path
                        : QFileInfo(path).dir().filePath(QUrl::fromPercentEncoding(url.path().toUtf8()));
                ASSERT_TRUE(QFileInfo(target).isFile()) << m.captured(2).toStdString();
                if (url.hasFragment()) {
                    EXPECT_TRUE(readText(target).contains("id=\"" + url.fragment() + "\""))
                        << m.captured(2).toStdString();
                }
            }
        }
    }
}
