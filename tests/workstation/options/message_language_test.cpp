// The messages of failing actions in the interface language: in English the texts the window
// has always shown, byte for byte; in Russian no Latin word but the file's name, with the
// Russian plural forms of counts; and both ways again when the language is switched while the
// program runs.
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/text_file.h"
#include "common/ui/suite_translations.h"
#include "tests/support/qstring_print.h"
#include "tests/support/window_access.h"
#include "tests/workstation/options/options_fixture.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/window_texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>
#include <span>

using vortane::testing::control;
using vortane::testing::schedulePage;

using namespace vortane::workstation;
using vortane::workstation::testing::OptionsTest;

namespace {

/// A failing action: what it does to the window, and the file it names (empty for none).
struct FailingAction {
    const char* what;
    std::function<QString(TForm1&, const QDir&)> act; ///< returns the file the message may name
    QString english; ///< today's English message (%1 the file it names)
};

/// A project file of the given first lines, the rest of the header empty, and a table of two
/// columns of three values.
QString projectFile(const QDir& dir, const QString& name, const QStringList& firstLines) {
    QStringList lines = firstLines;
    while (lines.size() < 33)
        lines << QStringLiteral("-1");
    lines << QStringList{"T", "1", "2", "4"} << QStringList{"U", "3", "5", "6"};
    const QString path = dir.filePath(name);
    vortane::writeTextLines(path, lines);
    return path;
}

// What fails in the shared libraries' reading and construction, and in the project reader.
const FailingAction readingActions[] = {
    {"a file that holds no table",
     [](TForm1& form, const QDir& dir) {
         const QString path = dir.filePath(QStringLiteral("blank lines.csv"));
         vortane::writeTextLines(path, {QString(), QStringLiteral("   "), QString()});
         EXPECT_FALSE(form.openDataBase(path, vortane::TableKind::Csv));
         return QStringLiteral("blank lines.csv");
     },
     QStringLiteral("\"%1\" holds no table: the file is empty, or none of its cells "
                    "has text. Nothing was opened; choose a file with a header row and values.")},
    {"a column without numbers",
     [](TForm1& form, const QDir& dir) {
         vortane::TableStore t;
         const QStringList column = {"Name", "one", "two", "three"};
         for (int r = 0; r < column.size(); ++r)
             t.setCell(0, r, column.at(r));
         const QString path = dir.filePath(QStringLiteral("words.vsdb"));
         vortane::writeDataBase(path, t);
         EXPECT_TRUE(form.openDataBase(path, vortane::TableKind::DataBase));
         control<QPushButton>(schedulePage(form), "consGraph")->click();
         return QString();
     },
     QStringLiteral("There is no number in column!")},
    {"a data base that is not there",
     [](TForm1& form, const QDir& dir) {
         const QString path = dir.filePath(QStringLiteral("gone.vsdb"));
         EXPECT_FALSE(form.openDataBase(path, vortane::TableKind::DataBase));
         return path;
     },
     QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified")},
};
const FailingAction projectActions[] = {
    {"a damaged project line",
     [](TForm1& form, const QDir& dir) {
         EXPECT_FALSE(form.openProject(
             projectFile(dir, QStringLiteral("damaged.vsp"), {"2", "4", "0", "2", "x"})));
         return QString();
     },
     QStringLiteral("Line 5 of the project file: 'x' is not a valid integer value")},
    {"a project smoothing code outside the defined ones",
     [](TForm1& form, const QDir& dir) {
         EXPECT_FALSE(form.openProject(
             projectFile(dir, QStringLiteral("code.vsp"), {"2", "4", "0", "40", "0", "7"})));
         return QString();
     },
     QStringLiteral("Line 4 of the project file: the smoothing code 40 is none of 1 (none), 2 "
                    "(least squares), 3 (spline)")},
    {"a project cut short",
     [](TForm1& form, const QDir& dir) {
         const QString path = dir.filePath(QStringLiteral("short.vsp"));
         vortane::writeTextLines(path, {"2", "4", "-1"});
         EXPECT_FALSE(form.openProject(path));
         return QString();
     },
     QStringLiteral("Line 4 of the project file: missing, the file is cut short (a project has "
                    "at least 33 lines)")},
    {"a project of more columns than a table holds",
     [](TForm1& form, const QDir& dir) {
         EXPECT_FALSE(
             form.openProject(projectFile(dir, QStringLiteral("wide.vsp"), {"2147483647", "4"})));
         return QString();
     },
     QStringLiteral("Line 1 of the project file: 2147483647 columns are more than a table can "
                    "hold (16384)")},
};

/// The Latin words of a message once the file's name is taken out of it.
QStringList latinWords(QString text, const QString& fileName) {
    if (!fileName.isEmpty())
        text.remove(fileName);
    QStringList words;
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    for (auto it = latin.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));

class MessageLanguageTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // The translations are the program's: a test before this one may have left Russian in.
        vortane::useInterfaceLanguage(vortane::InterfaceLanguage::English,
                                      {QStringLiteral("vortane_system")});
    }
    /// Starts with the key holding every value and the language.
    void startIn(const QString& language) {
        writeFullKey(language);
        start();
        ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    }

    /// Runs the action on the window and returns the one box it showed.
    QString messageOf(const FailingAction& a, QString* fileName = nullptr) {
        boxes.clear();
        const QString named = a.act(*form, QDir(dir.path()));
        if (fileName)
            *fileName = named;
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.lastIsError());
        return boxes.lastText();
    }

    /// Checks that a message is Russian: Cyrillic, and no Latin word but the file's name.
    static void expectRussian(const QString& message, const QString& fileName) {
        EXPECT_TRUE(message.contains(cyrillic)) << message.toStdString();
        EXPECT_EQ(latinWords(message, fileName), QStringList()) << message.toStdString();
        if (!fileName.isEmpty()) {
            EXPECT_TRUE(message.contains(fileName)) << message.toStdString();
        }
    }
};

TEST_F(MessageLanguageTest, TheEnglishInterfaceShowsTodaysMessages) {
    startIn(QStringLiteral("Eng"));
    for (std::span<const FailingAction> table : {std::span<const FailingAction>(readingActions),
                                                 std::span<const FailingAction>(projectActions)})
        for (const FailingAction& a : table) {
            SCOPED_TRACE(a.what);
            QString fileName;
            const QString message = messageOf(a, &fileName);
            EXPECT_EQ(message, a.english.contains(QLatin1String("%1")) ? a.english.arg(fileName)
                                                                       : a.english);
        }
}

TEST_F(MessageLanguageTest, TheRussianInterfaceShowsNoLatinWordButTheFileName) {
    startIn(QStringLiteral("Rus"));
    for (std::span<const FailingAction> table : {std::span<const FailingAction>(readingActions),
                                                 std::span<const FailingAction>(projectActions)})
        for (const FailingAction& a : table) {
            SCOPED_TRACE(a.what);
            QString fileName;
            const QString message = messageOf(a, &fileName);
            expectRussian(message, fileName);
            // The numbers of the English message are all there.
            static const QRegularExpression number(QStringLiteral("\\d+"));
            for (auto it = number.globalMatch(QString(a.english).remove(QLatin1String("%1")));
                 it.hasNext();) {
                const QString n = it.next().captured();
                EXPECT_TRUE(message.contains(n))
                    << n.toStdString() << " in " << message.toStdString();
            }
        }
}

TEST_F(MessageLanguageTest, ACountInARussianMessageTakesItsPluralForm) {
    startIn(QStringLiteral("Rus"));
    // The table a project names has that many columns; its line 3 names one past them.
    struct Case {
        int columns;
        const char* form; // the word after the count
    };
    const Case cases[] = {{1, "столбец"},   {2, "столбца"},  {5, "столбцов"},
                          {11, "столбцов"}, {21, "столбец"}, {24, "столбца"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        QStringList lines = {QString::number(c.columns), QStringLiteral("3"),
                             QString::number(c.columns), QStringLiteral("1")};
        while (lines.size() < 33)
            lines << QStringLiteral("-1");
        for (int k = 0; k < c.columns; ++k)
            lines << QStringLiteral("C%1").arg(k) << QStringLiteral("1") << QStringLiteral("2");
        const QString path = dir.filePath(QStringLiteral("columns.vsp"));
        vortane::writeTextLines(path, lines);
        boxes.clear();
        EXPECT_FALSE(form->openProject(path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString message = boxes.lastText();
        expectRussian(message, QString());
        EXPECT_TRUE(
            message.contains(QStringLiteral("%1 ").arg(c.columns) + QString::fromUtf8(c.form)))
            << message.toStdString();
    }
}

TEST_F(MessageLanguageTest, TheWindowsOwnTextsFollowTheTranslationsInstalled) {
    // The busy window's label and button, the stopped work, the greyed kinds and printers: what
    // the window and its pages take from the translations whenever the language is switched.
    auto fields = [](const WindowTexts& t) {
        return QStringList{WindowTexts::label(t.reading, QStringLiteral("/data/big table.vsdb")),
                           WindowTexts::label(t.saving, QStringLiteral("p.vsp")),
                           t.busy.cancel,
                           t.busy.cancelling,
                           t.busy.cancelled,
                           t.constructing,
                           t.unknownKind,
                           t.noPrinter,
                           t.maximum};
    };
    const QStringList english = fields(WindowTexts::from(LanguageText({})));
    ASSERT_TRUE(vortane::useInterfaceLanguage(vortane::InterfaceLanguage::Russian,
                                              {QStringLiteral("vortane_system")}));
    const QStringList russian = fields(WindowTexts::from(LanguageText({})));
    ASSERT_EQ(russian.size(), english.size());
    for (qsizetype i = 0; i < russian.size(); ++i) {
        SCOPED_TRACE(english.at(i).toStdString());
        EXPECT_NE(russian.at(i), english.at(i));
        expectRussian(russian.at(i), i == 0   ? QStringLiteral("big table.vsdb")
                                     : i == 1 ? QStringLiteral("p.vsp")
                                              : QString());
    }
    vortane::useInterfaceLanguage(vortane::InterfaceLanguage::English,
                                  {QStringLiteral("vortane_system")});
    EXPECT_EQ(fields(WindowTexts::from(LanguageText({}))), english);
}

TEST_F(MessageLanguageTest, SwitchingTheLanguageWhileRunningSwitchesTheMessagesAndLabels) {
    startIn(QStringLiteral("Eng"));
    // A column that stops at an empty cell with a value below it: the Schedule page's info says
    // so beside the name and maximum.
    const QString csv = dir.filePath(QStringLiteral("gap.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A,B\n1,1\n4,1\n2,1\n8,1\n5,1\n,1\n3,1\n");
    }
    ASSERT_TRUE(form->openDataBase(csv, vortane::TableKind::Csv));
    control<QRadioButton>(schedulePage(form), "RadioButton3")->click(); // no smoothing
    control<QPushButton>(schedulePage(form), "consGraph")->click();
    ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    auto info = [this] {
        return control<QLabel>(schedulePage(form), "Label4")->text() + QLatin1Char('|') +
               control<QLabel>(schedulePage(form), "ColumnStopLabel")->text();
    };
    EXPECT_EQ(info(), "A max= 8|5 numbers (column stops at row 7)");
    const QString english = info();
    const FailingAction& damaged = projectActions[0];

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        boxes.clear();
        control<QRadioButton>(options(), "RadioButton4")->click();
        ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
        // The curve drawn before the switch is described in the new language, with its numbers.
        const QStringList russian = info().split(QLatin1Char('|'));
        ASSERT_EQ(russian.size(), 2);
        for (const QString& line : russian) {
            expectRussian(line, QString());
        }
        EXPECT_TRUE(russian.at(0).startsWith(QStringLiteral("A "))) << russian.at(0).toStdString();
        EXPECT_TRUE(russian.at(0).endsWith(QStringLiteral("8"))) << russian.at(0).toStdString();
        EXPECT_TRUE(russian.at(1).contains(QStringLiteral("5"))) << russian.at(1).toStdString();
        EXPECT_TRUE(russian.at(1).contains(QStringLiteral("7"))) << russian.at(1).toStdString();
        expectRussian(messageOf(damaged), QString());

        boxes.clear();
        control<QRadioButton>(options(), "RadioButton3")->click();
        ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
        EXPECT_EQ(info(), english);
        EXPECT_EQ(messageOf(damaged), damaged.english);
    }
}

} // namespace
