// The converter speaks the workstation's interface language: the "Languages" value of the
// settings key, read at start (Russian for "Rus", English for no key or anything else). Its
// captions come from its own catalog, and a failing action in the Russian interface tells what
// went wrong in Russian, Latin letters left only in file names and the formats' names.
#include "common/settings/settings_key.h"
#include "common/ui/help_window.h"
#include "common/ui/suite_translations.h"
#include "tests/converter/converter_test_support.h"
#include "tests/support/help_links.h"
#include "tests/support/qstring_print.h"
#include "tests/support/window_access.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

using vortane::TableKind;
using vortane::testing::control;
using namespace vortane::converter;
using namespace vortane::converter::testing;

namespace {

// Handed over both when the stored language is followed and when English is put back, so the two
// calls act on the same catalog.
const QStringList ConverterCatalog{QStringLiteral("vortane_converter")};

// The settings key as the workstation leaves it (none when language is empty) and the language
// followed from it, as the program does at start; the window is made afterwards.
class ConverterLanguageTest : public ConverterTest {
protected:
    // Acts out one start of the program. The old window is destroyed before the language changes
    // and the new one is built after it, so the captions compared are those a window gets when it
    // is made, not those of a window translated while open. Boxes raised up to then are dropped,
    // and a test counts only its own.
    void start(const QString& language) {
        form.reset();
        // Removing the stored key first makes each start independent of the one before; for an
        // empty language nothing is written again, which gives the case of no key at all.
        QFile::remove(vortane::workstation::SettingsKey().location());
        if (!language.isEmpty()) {
            // The key object ends with this block, and the language is then read from what was
            // stored.
            vortane::workstation::SettingsKey key;
            vortane::workstation::writeInstalledValues(key, language);
        }
        vortane::followStoredLanguage(ConverterCatalog);
        form = std::make_unique<TForm1>();
        boxes.clear();
    }
    // The interface language belongs to the whole process, not to the window, so it is set back to
    // English and the key is removed. Otherwise a test run later could meet Russian captions. This
    // is done after the base class has destroyed the form.
    void TearDown() override {
        vortane::testing::closeHelpWindow();
        ConverterTest::TearDown();
        QFile::remove(vortane::workstation::SettingsKey().location());
        vortane::useInterfaceLanguage(vortane::InterfaceLanguage::English, ConverterCatalog);
    }
};

// Filled by position from the brace lists of englishCaptions() and russianCaptions(). Nearly all
// the fields are of one type, so two swapped values still compile: keep the order of the fields
// and both lists in step.
struct Captions {
    QString title;
    QStringList menus;
    QString open, save, recent, exit, convert, hideToolbar, help, about;
    // Hints and dialog titles have their own fields because they can differ in one language only:
    // in Russian the hint for saving ends in an ellipsis and the dialog's title does not, while in
    // English both are the same.
    QString openHint, saveHint, convertHint, openTitle, saveTitle;
    QStringList openFilters, saveFilters;
};

// Titles of the menu bar in the order shown, so a menu in the wrong place fails as well as a wrong
// text.
QStringList menuTitles(const TForm1& f) {
    QStringList titles;
    for (QAction* a : control<QMenuBar>(f, "MainMenu1")->actions())
        titles << a->text();
    return titles;
}

// Compares with EXPECT throughout, so one run reports every caption that is wrong and not just the
// first.
void expectCaptions(const TForm1& f, const Captions& c) {
    EXPECT_EQ(f.windowTitle(), c.title);
    EXPECT_EQ(menuTitles(f), c.menus);
    EXPECT_EQ(control<QAction>(f, "Open1")->text(), c.open);
    EXPECT_EQ(control<QAction>(f, "Browse1")->text(), c.save);
    EXPECT_EQ(control<QMenu>(f, "RecentFiles1")->title(), c.recent);
    EXPECT_EQ(control<QAction>(f, "Exit1")->text(), c.exit);
    EXPECT_EQ(control<QAction>(f, "Conver1")->text(), c.convert);
    EXPECT_EQ(control<QAction>(f, "Hidetoolbar1")->text(), c.hideToolbar);
    EXPECT_EQ(control<QAction>(f, "Converterhelp1")->text(), c.help);
    EXPECT_EQ(control<QAction>(f, "About1")->text(), c.about);
    EXPECT_EQ(control<QToolButton>(f, "ToolButton1")->toolTip(), c.openHint);
    EXPECT_EQ(control<QToolButton>(f, "ToolButton2")->toolTip(), c.saveHint);
    EXPECT_EQ(control<QToolButton>(f, "ToolButton6")->toolTip(), c.convertHint);
    EXPECT_EQ(control<QFileDialog>(f, "OpenDialog1")->windowTitle(), c.openTitle);
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->windowTitle(), c.saveTitle);
    EXPECT_EQ(control<QFileDialog>(f, "OpenDialog1")->nameFilters(), c.openFilters);
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->nameFilters(), c.saveFilters);
}

// The file patterns come from the functions the program shares, so this list checks the wording
// and order of the filters; main_form_test.cpp spells the patterns out.
Captions englishCaptions() {
    return {"\"VORTANE\" Converter",
            {"File", "Tools", "Service", "Help"},
            "Open data base",
            "Save as...",
            "Recent files",
            "Exit",
            "Convert",
            "Hide toolbar",
            "VORTANE converter help",
            "About",
            "Open data base",
            "Save as...",
            "Convert",
            "Open data base",
            "Save as...",
            {"Excel files (" + vortane::workbookFilePatterns() + ")",
             "VORTANE system data base (*.vsdb)", "Txt files (*.txt)", "CSV files (*.csv)",
             "OpenDocument spreadsheets (*.ods)",
             "All supported files (" + vortane::supportedFilePatterns() + ")", "All files (*)"},
            {"VORTANE system data base (*.vsdb)", "Excel files (*.xls *.xlsx)"}};
}

// The menu's item for opening ends in an ellipsis, but its hint and the dialog's title do not, so
// the three texts may not be merged.
Captions russianCaptions() {
    return {QStringLiteral("Конвертер \"VORTANE\""),
            {QStringLiteral("Файл"), QStringLiteral("Инструменты"), QStringLiteral("Сервис"),
             QStringLiteral("Справка")},
            QStringLiteral("Открыть базу данных…"),
            QStringLiteral("Сохранить как…"),
            QStringLiteral("Недавние файлы"),
            QStringLiteral("Выход"),
            QStringLiteral("Преобразовать"),
            QStringLiteral("Скрыть панель инструментов"),
            QStringLiteral("Справка конвертера VORTANE"),
            QStringLiteral("О программе"),
            QStringLiteral("Открыть базу данных"),
            QStringLiteral("Сохранить как…"),
            QStringLiteral("Преобразовать"),
            QStringLiteral("Открыть базу данных"),
            QStringLiteral("Сохранить как"),
            {QStringLiteral("Книги Excel (") + vortane::workbookFilePatterns() + ")",
             QStringLiteral("Базы данных VORTANE system (*.vsdb)"),
             QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Таблицы CSV (*.csv)"),
             QStringLiteral("Таблицы OpenDocument (*.ods)"),
             QStringLiteral("Все поддерживаемые файлы (") + vortane::supportedFilePatterns() + ")",
             QStringLiteral("Все файлы (*)")},
            {QStringLiteral("Базы данных VORTANE system (*.vsdb)"),
             QStringLiteral("Книги Excel (*.xls *.xlsx)")}};
}

// Words of Latin letters left in text once the files named are taken out of it; the suite's and
// the formats' names are names, not English.
QStringList latinWords(QString text, const QStringList& files) {
    // The file as the message names it (path or name), and its folder when that is missing.
    for (const QString& file : files)
        for (const QString& name : {file, QFileInfo(file).path(), QFileInfo(file).fileName()})
            for (const QString& shown : {QDir::toNativeSeparators(name), name})
                text.remove(shown);
    // Compared as whole words and with case: "xlsx" is let through, "XLSX" would be reported.
    static const QStringList names{"VORTANE", "Excel", "CSV",  "OpenDocument", "vsdb",
                                   "xls",     "xlsx",  "xlsm", "xltx",         "xltm",
                                   "ods",     "txt",   "csv"};
    // Digits and punctuation end a word. If "read.xlsx" were left in a text, it would give "read"
    // and "xlsx", and only "read" would be returned.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (!names.contains(w))
            found << w;
    }
    return found;
}

// Needed beside latinWords(): a message that is empty or only a file name has no English words
// either, so a test for Russian must also find at least one Cyrillic letter.
bool hasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

} // namespace

TEST_F(ConverterLanguageTest, CaptionsFollowTheKeyAtEveryStart) {
    // One start after another, the key changed in between: each start reads it anew.
    const struct {
        const char* language;
        // The order matters: English is expected straight after Russian and Russian again after
        // two English starts, so a language that stuck from the start before would show. "Ukr"
        // stands for a value that is neither of the two known ones.
        bool russian;
    } starts[] = {{"Rus", true}, {"Eng", false}, {"", false}, {"Rus", true}, {"Ukr", false}};
    for (const auto& s : starts) {
        SCOPED_TRACE(std::string("Languages = ") + s.language);
        start(QString::fromLatin1(s.language));
        expectCaptions(*form, s.russian ? russianCaptions() : englishCaptions());
    }
}

TEST_F(ConverterLanguageTest, TheAboutBoxAndTheHelpPageAreRussian) {
    start(QStringLiteral("Rus"));
    // The box is a child of the form from the beginning, so its texts can be read without showing
    // it, which would mean answering a dialog.
    auto* about = form->findChild<QDialog*>(QStringLiteral("AboutBox"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(control<QLabel>(about, "Label1")->text(),
              QStringLiteral("Конвертер баз данных VORTANE"));
    // Only the beginning is compared, so the test does not change with the version number.
    EXPECT_TRUE(control<QLabel>(about, "Label3")->text().startsWith(QStringLiteral("Версия ")));
    EXPECT_EQ(control<QPushButton>(about, "OKButton")->text(), QStringLiteral("ОК"));

    control<QAction>(form, "Converterhelp1")->trigger();
    vortane::HelpWindow* window = vortane::helpWindow();
    ASSERT_NE(window, nullptr);
    // The page's file name depends on the language too: it ends in "rus" here and in "eng" in the
    // English interface.
    EXPECT_EQ(QFileInfo(window->source().toLocalFile()).fileName(),
              "VORTANE converter help rus.htm");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Справка конвертера VORTANE"));
    EXPECT_TRUE(boxes.errors().isEmpty());
}

TEST_F(ConverterLanguageTest, FailingActionsAreToldInRussian) {
    start(QStringLiteral("Rus"));
    const QString good = writeFile("good.txt", "a\r\n1\r\n");
    const QString empty = writeFile("empty.csv", "");
    const QString strange = writeFile("table.strange", "\x01\x02");
    // Neither the folder nor the file exists, so both conversions below fail when they write.
    const QString missing = path("no such folder/run1");
    // The actions run in the order listed and share one form: the workbook case opens nothing
    // itself and converts the table the case before it loaded. Moved to the front, it would start
    // without one.
    const struct {
        const char* what;
        std::function<void()> action;
        QStringList files;
    } failures[] = {
        {"a file of no table", [&] { form->openDataBase(empty, TableKind::Csv); }, {empty}},
        {"a data base written into a missing folder",
         [&] {
             // ASSERT_TRUE leaves only this lambda when it fails; the loop then goes on to count
             // the error boxes.
             ASSERT_TRUE(form->openDataBase(good, TableKind::Text));
             boxes.clear();
             // The target has no extension. The message names the file with ".vsdb" added, and for
             // that reason the list of files to take out carries the extension as well.
             form->chooseTarget(missing, TForm1::SaveDataBaseFile);
             form->ConvertActionExecute();
         },
         {missing + ".vsdb"}},
        {"a workbook written into a missing folder",
         [&] {
             // Only the bare name is listed for this case; an "xls" or "xlsx" still standing after
             // it counts as a format's name in latinWords().
             form->chooseTarget(missing, TForm1::SaveWorkbook);
             form->ConvertActionExecute();
         },
         {missing}},
        {"a recent file of no kind read", [&] { form->openRecentFile(strange); }, {strange}},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        boxes.clear();
        f.action();
        // Exactly one box for each failure. When the count is wrong, the texts of the other boxes
        // are printed, to show what came up instead.
        ASSERT_EQ(boxes.errors().size(), 1) << boxes.messages().join('\n').toStdString();
        const QString text = boxes.errors()[0];
        EXPECT_TRUE(hasCyrillic(text)) << text.toStdString();
        // Joined into one string so that a failure lists the English words still in the message;
        // none gives an empty string.
        EXPECT_EQ(latinWords(text, f.files).join(u' '), QString()) << text.toStdString();
    }
}

TEST_F(ConverterLanguageTest, ASuccessfulConversionSaysSoInRussian) {
    start(QStringLiteral("Rus"));
    ASSERT_TRUE(form->openDataBase(writeFile("good.txt", "a\r\n1\r\n"), TableKind::Text));
    boxes.clear();
    form->chooseTarget(path("run2"), TForm1::SaveDataBaseFile);
    form->ConvertActionExecute();
    EXPECT_EQ(boxes.messages(), QStringList{QStringLiteral("Преобразование завершено")});
    EXPECT_TRUE(boxes.errors().isEmpty());
    // A data base file holds the number of columns, the number of rows, then the cells column by
    // column. One column with the header "a" and the value 1 therefore gives 1, 2, a, 1. The name
    // was chosen without an extension and the file has ".vsdb".
    EXPECT_EQ(linesOf(path("run2.vsdb")), QStringList({"1", "2", "a", "1"}));
}

TEST_F(ConverterLanguageTest, TheEnglishInterfaceShowsTodaysMessages) {
    // "Eng" and no key at all must lead to the same texts, word for word.
    for (const char* language : {"Eng", ""}) {
        SCOPED_TRACE(std::string("Languages = ") + language);
        start(QString::fromLatin1(language));
        const QString empty = writeFile("empty.csv", "");
        EXPECT_FALSE(form->openDataBase(empty, TableKind::Csv));
        // The message names the file without its folder, so the whole text can be compared
        // although the temporary folder changes with each run.
        EXPECT_EQ(boxes.errors(),
                  QStringList{"\"empty.csv\" holds no table: the file is empty, or none of its "
                              "cells has text. Nothing was opened; choose a file with a header "
                              "row and values."});
        ASSERT_TRUE(form->openDataBase(writeFile("good.txt", "a\r\n1\r\n"), TableKind::Text));
        boxes.clear();
        form->chooseTarget(path("run1"), TForm1::SaveDataBaseFile);
        form->ConvertActionExecute();
        EXPECT_EQ(boxes.messages(), QStringList{"Converting completed"});
    }
}
