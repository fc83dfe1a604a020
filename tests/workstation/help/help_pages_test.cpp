// The help pages beside the program against the program itself: every command of the main
// window (its action list, its menus and its chart's pop-up menu) is named in the page of its
// interface language with its shortcut, so is every button, box and group of the pages and the
// Options dialog, every kind of file the open dialogs read with its filter and extensions, and
// every picture format the picture dialog writes; both pages have the same sections. The names
// come from the windows, as a user meets them, never from a list here.
#include "common/table_kind.h"
#include "converter/main_form.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/auxiliary_files.h"
#include "workstation/main_window/main_form.h"
#include "workstation/options/options_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::optionsDialog;
using vortane::workstation::TForm1;

namespace {

/// The text of a page as a reader sees it: tags gone, entities decoded, blanks and line breaks
/// made single blanks.
QString plainText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

/// A help page beside the program, whole and by its sections (the text from a heading's id to
/// the next heading of the same level).
struct HelpPage {
    QString html;
    QString text;

    static HelpPage read(bool russian) {
        QFile file(vortane::workstation::helpPagePath(QCoreApplication::applicationDirPath(),
                                                      russian));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        HelpPage page;
        page.html = QString::fromUtf8(file.readAll());
        page.text = plainText(page.html);
        return page;
    }

    QString section(const char* id) const {
        const qsizetype start = html.indexOf(QStringLiteral("<h2 id=\"%1\"").arg(id));
        if (start < 0)
            return {};
        const qsizetype end = html.indexOf(QStringLiteral("<h2"), start + 1);
        return plainText(html.mid(start, end < 0 ? -1 : end - start));
    }

    /// The rows of the tables of a section, each as its text.
    QStringList rows(const char* id) const {
        const qsizetype start = html.indexOf(QStringLiteral("<h2 id=\"%1\"").arg(id));
        if (start < 0)
            return {};
        const qsizetype end = html.indexOf(QStringLiteral("<h2"), start + 1);
        const QString part = html.mid(start, end < 0 ? -1 : end - start);
        QStringList found;
        for (const QString& row : part.split(QStringLiteral("<tr>")).mid(1))
            found << plainText(row.left(row.indexOf(QStringLiteral("</tr>"))));
        return found;
    }

    /// The ids of the page's headings, in order.
    QStringList headingIds() const {
        static const QRegularExpression heading(QStringLiteral("<h[1-6] id=\"([^\"]+)\""));
        QStringList ids;
        for (const QRegularExpressionMatch& m : heading.globalMatch(html))
            ids << m.captured(1);
        return ids;
    }
};

/// A command's name as the page writes it: without the mnemonic marker and without the dots
/// that say a dialog follows (the page may write them or not).
QString commandName(QString caption) {
    caption.remove(QLatin1Char('&'));
    caption.replace(u'\n', u' '); // a caption broken over two lines names one command
    caption = caption.trimmed();
    for (const QString& dots : {QStringLiteral("..."), QStringLiteral("…")})
        if (caption.endsWith(dots))
            caption.chop(dots.size());
    return caption.trimmed();
}

/// Whether text names name: as written, as a whole word (a caption "No" is not found in
/// "Note", nor "Graph" in "paragraph").
bool names(const QString& text, const QString& name) {
    const bool wordStart = name.front().isLetterOrNumber();
    const bool wordEnd = name.back().isLetterOrNumber();
    const QRegularExpression word(
        (wordStart ? QStringLiteral("(?<!\\w)") : QString()) +
            QRegularExpression::escape(name) + (wordEnd ? QStringLiteral("(?!\\w)") : QString()),
        QRegularExpression::UseUnicodePropertiesOption);
    return word.match(text).hasMatch();
}

/// What a user meets of one command: the name, and where it was met (for the failure message).
struct Command {
    QString name;
    QString where;
    QKeySequence shortcut;
};

/// The window's commands: each action of the action list by the hint its tool bar button and
/// status line show (by its caption when it has none), then every menu and menu item of the menu
/// bar and of the Schedule chart's pop-up menu by the caption shown. The files listed under
/// Recent files are the user's, not commands.
std::vector<Command> commandsOf(const TForm1& form) {
    std::vector<Command> commands;
    for (const QAction* action : form.actions()) {
        const QString hint = action->toolTip().trimmed();
        commands.push_back({commandName(hint.isEmpty() ? action->text() : hint),
                            action->objectName(), action->shortcut()});
    }
    auto items = [&](const QMenu& menu) {
        for (const QAction* item : menu.actions()) {
            if (item->isSeparator())
                continue;
            const QString where = menu.objectName() + QLatin1Char('/') + item->objectName();
            if (const QMenu* sub = item->menu())
                commands.push_back({commandName(sub->title()), where, {}});
            else
                commands.push_back({commandName(item->text()), where, item->shortcut()});
        }
    };
    for (const QAction* entry : form.menuBar()->actions()) {
        if (const QMenu* menu = entry->menu()) {
            commands.push_back({commandName(menu->title()), menu->objectName(), {}});
            items(*menu);
        }
    }
    items(*control<QMenu>(form, "PopupMenu1"));
    return commands;
}

/// The filters of a file dialog that the window makes when its command first runs.
QStringList openDialogFilters(TForm1& form) {
    QStringList filters;
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = control<QFileDialog>(form, "OpenDialog1");
        filters = dialog->nameFilters();
        dialog->reject();
    });
    form.ActionList1.OpenAction->trigger();
    return filters;
}

/// The name a filter shows before its patterns ("CSV files" of "CSV files (*.csv)").
QString filterName(const QString& filter) {
    return filter.left(filter.indexOf(QLatin1Char('('))).trimmed();
}

/// The extensions a filter's patterns name, with their dots (".xls", ".xlsx").
QStringList filterExtensions(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z0-9]+)"));
    QStringList extensions;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(filter))
        extensions << m.captured(1);
    return extensions;
}

class HelpPagesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        russian = GetParam();
        form = std::make_unique<TForm1>();
        if (russian)
            optionsDialog(form)->landvibor(QStringLiteral("Rus"));
        ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
        page = HelpPage::read(russian);
        ASSERT_FALSE(page.text.isEmpty());
    }

    bool russian = false;
    vortane::testing::MessageCapture boxes;
    std::unique_ptr<TForm1> form;
    HelpPage page;
};

TEST_P(HelpPagesTest, EveryCommandIsNamedWithItsShortcut) {
    const std::vector<Command> commands = commandsOf(*form);
    ASSERT_GE(static_cast<qsizetype>(commands.size()), form->actions().size());
    for (const Command& c : commands) {
        ASSERT_FALSE(c.name.isEmpty()) << c.where.toStdString();
        EXPECT_TRUE(names(page.text, c.name))
            << c.where.toStdString() << " \"" << c.name.toStdString() << "\" is not named";
        if (c.shortcut.isEmpty())
            continue;
        // The keyboard table gives the keys and the command on one row.
        const QString keys = c.shortcut.toString(QKeySequence::PortableText);
        bool listed = false;
        for (const QString& row : page.rows("keys"))
            listed = listed || (names(row, keys) && names(row, c.name));
        EXPECT_TRUE(listed) << c.where.toStdString() << ": no row of the keyboard table gives "
                            << keys.toStdString() << " for \"" << c.name.toStdString() << "\"";
    }
}

TEST_P(HelpPagesTest, EveryControlOfThePagesAndTheOptionsIsNamed) {
    // Buttons, boxes and groups by the caption shown; a tool button shows a picture, its name is
    // its command's (checked above).
    std::vector<std::pair<QString, QString>> captions;
    auto collect = [&](const QWidget& root) {
        for (const QGroupBox* group : root.findChildren<QGroupBox*>())
            captions.emplace_back(group->objectName(), group->title());
        for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
            if (!qobject_cast<const QToolButton*>(button) && !button->objectName().isEmpty() &&
                !button->objectName().startsWith(QLatin1String("qt_")))
                captions.emplace_back(button->objectName(), button->text());
    };
    for (int tab = 0; tab < control<QTabWidget>(*form, "PageControl1")->count(); ++tab) {
        const QString caption = control<QTabWidget>(*form, "PageControl1")->tabText(tab);
        captions.emplace_back(QStringLiteral("tab %1").arg(tab), caption);
        collect(*control<QTabWidget>(*form, "PageControl1")->widget(tab));
    }
    collect(*optionsDialog(form));
    ASSERT_FALSE(captions.empty());
    for (const auto& [where, caption] : captions) {
        const QString name = commandName(caption);
        if (name.isEmpty())
            continue;
        EXPECT_TRUE(names(page.text, name))
            << where.toStdString() << " \"" << name.toStdString() << "\" is not named";
    }
}

TEST_P(HelpPagesTest, EveryKindTheOpenDialogReadsIsNamedWithItsFilterAndExtensions) {
    const QStringList filters = openDialogFilters(*form);
    ASSERT_GE(filters.size(), static_cast<qsizetype>(vortane::TableKinds.size()));
    // Every filter the dialog offers, the added ones too, is named as it shows.
    for (const QString& filter : filters)
        EXPECT_TRUE(names(page.text, filterName(filter)))
            << "the filter \"" << filter.toStdString() << "\" is not named";

    const QString files = page.section("files");
    for (TableKind kind : vortane::TableKinds) {
        const QString filter = filters.value(vortane::openFilterIndex(kind) - 1);
        const QStringList extensions = filterExtensions(filter);
        ASSERT_FALSE(extensions.isEmpty()) << filter.toStdString();
        for (const QString& extension : extensions) {
            // The filter's extensions are the kind's own, as a drop or the command line tells it.
            EXPECT_EQ(vortane::tableKindOfExtension(QStringLiteral("a") + extension), kind)
                << extension.toStdString();
            EXPECT_TRUE(files.contains(extension))
                << "the files section does not name " << extension.toStdString();
        }
    }
}

TEST_P(HelpPagesTest, TheConverterSectionNamesEveryKindTheConverterReads) {
    vortane::converter::TForm1 converter;
    const QStringList filters = control<QFileDialog>(converter, "OpenDialog1")->nameFilters();
    const QString section = page.section("converter");
    ASSERT_FALSE(section.isEmpty());
    std::set<QString> named;
    for (const QString& filter : filters)
        for (const QString& extension : filterExtensions(filter)) {
            named.insert(extension);
            EXPECT_TRUE(section.contains(extension))
                << "the converter section does not name " << extension.toStdString();
        }
    // Every kind the readers know has its filter there.
    for (TableKind kind : vortane::TableKinds) {
        bool found = false;
        for (const QString& extension : named)
            found = found || vortane::tableKindOfExtension(QStringLiteral("a") + extension) == kind;
        EXPECT_TRUE(found) << "no converter filter for kind " << static_cast<int>(kind);
    }
}

TEST_P(HelpPagesTest, ThePicturesSectionNamesEveryFormatThePictureDialogWrites) {
    const QStringList filters = control<QFileDialog>(*form, "SaveDialog1")->nameFilters();
    const QString section = page.section("pictures");
    ASSERT_FALSE(section.isEmpty());
    ASSERT_FALSE(filters.isEmpty());
    for (const QString& filter : filters) {
        const QStringList extensions = filterExtensions(filter);
        ASSERT_FALSE(extensions.isEmpty()) << filter.toStdString();
        for (const QString& extension : extensions)
            EXPECT_TRUE(section.contains(extension))
                << "the pictures section does not name " << extension.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpPagesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Russian" : "English");
                         });

TEST(HelpPages, BothPagesHaveTheSameSectionsAndPictures) {
    const HelpPage english = HelpPage::read(false);
    const HelpPage russian = HelpPage::read(true);
    EXPECT_EQ(english.headingIds(), russian.headingIds());
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    auto pictures = [](const HelpPage& page) {
        QStringList sources;
        for (const QRegularExpressionMatch& m : picture.globalMatch(page.html))
            sources << m.captured(1);
        return sources;
    };
    EXPECT_EQ(pictures(english), pictures(russian));
    EXPECT_FALSE(pictures(english).isEmpty());
}

} // namespace
