// Curve_maker speaks the workstation's interface language: the "Languages" value of the settings
// key, read at start (Russian for "Rus", English for no key or anything else). Its captions come
// from its own catalog, and a failing action in the Russian interface tells what went wrong in
// Russian, Latin letters left only in file names and formulas.
#include "common/settings/settings_key.h"
#include "common/ui/suite_translations.h"
#include "common/vortane_error.h"
#include "curve_maker/about_box.h"
#include "curve_maker/main_form.h"
#include "tests/support/message_capture.h"
#include "tests/support/qstring_print.h"
#include "tests/support/separator_scope.h"
#include "tests/support/window_access.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <optional>

using vortane::curve_maker::TForm1;
using vortane::testing::control;

namespace {

// Both the start and the return to English pass this same list, so they act on the same catalog.
const QStringList CurveMakerCatalog{QStringLiteral("Curve_maker")};

// The settings key as the workstation leaves it (no key when language is empty), and the
// language the program follows at start from it; English again, and no key, afterwards.
class StoredLanguage {
public:
    // A key left by an earlier test is removed first, so that an empty language really means no
    // key. The new value must be written before followStoredLanguage, which reads it.
    explicit StoredLanguage(const QString& language) {
        QFile::remove(vortane::workstation::SettingsKey().location());
        if (!language.isEmpty()) {
            vortane::workstation::SettingsKey key;
            vortane::workstation::writeInstalledValues(key, language);
        }
        vortane::followStoredLanguage(CurveMakerCatalog);
    }
    // Both the stored key and the language in force are put back. Removing the key alone would
    // leave Russian texts to later tests in the same process.
    ~StoredLanguage() {
        QFile::remove(vortane::workstation::SettingsKey().location());
        vortane::useInterfaceLanguage(vortane::InterfaceLanguage::English, CurveMakerCatalog);
    }
    // A copy would run the destructor a second time and reset the language while the other object
    // is still in use.
    StoredLanguage(const StoredLanguage&) = delete;
    StoredLanguage& operator=(const StoredLanguage&) = delete;
};

// A started program: the language followed first, then the window made and shown.
struct Started {
    // The form is made in the body, when the members language and boxes already exist: its
    // captions need the language in force, and a box shown while it is being made is captured.
    // Inside the parentheses of the initializer, language is the parameter, not the member.
    explicit Started(const QString& language) : language(language) {
        form.emplace();
        form->show();
        QApplication::processEvents();
    }
    // Members are destroyed in reverse order, so the form goes first, then the message capture,
    // and the language returns to English when the window is gone. Keep this order of declaration.
    StoredLanguage language;
    vortane::testing::MessageCapture boxes;
    std::optional<TForm1> form;
};

// English and Russian below fill this struct by position. A field added or moved here must be
// added or moved at the same place in both tables, because the compiler accepts two exchanged
// QStrings and leaves missing ones at the end empty.
struct Captions {
    QString title, drawing, digitizing, creation, file, close, edit, clear, help, helpItem, about;
    QString saveHint, openPictureHint, digitize, graphColor, graph, function, interval, to, step;
    // hintStart is compared only with the beginning of the formula hint; the other fields are
    // compared whole.
    QString construct, saveAs, openTitle, saveTitle, bitmapFilter, textFilter, hintStart;
};

// Equal texts are kept as separate fields when they belong to different controls: "Save as..."
// stands for a tool button's tip, a push button and a dialog title, which a translation may word
// differently.
const Captions English{"Curve maker",
                       "Drawing",
                       "Digitizing",
                       "Creation",
                       "File",
                       "Close",
                       "Edit",
                       "Clear",
                       "Help",
                       "Curve maker help",
                       "About",
                       "Save as...",
                       "Open picture",
                       "Digitize",
                       "Graph color",
                       "Graph",
                       "Function",
                       "Interval",
                       "to",
                       "Step",
                       "Construct",
                       "Save as...",
                       "Open picture",
                       "Save as...",
                       "Bitmap file (*.bmp)",
                       "TXT (*.txt)",
                       "Functions: sin, cos, tan, ctg, log, sinh, cosh"};

// Here the three differ indeed: the two buttons end in an ellipsis and the dialog title does not.
// The interval's label is the word for "from", as it is followed by the first end, the word for
// "to" and the second end.
const Captions Russian{"Построитель кривых",
                       "Рисование",
                       "Оцифровка",
                       "Создание",
                       "Файл",
                       "Закрыть",
                       "Правка",
                       "Очистить",
                       "Справка",
                       "Справка Curve maker",
                       "О программе",
                       "Сохранить как…",
                       "Открыть картинку",
                       "Оцифровать",
                       "Цвет графика",
                       "График",
                       "Функция",
                       "От",
                       "до",
                       "Шаг",
                       "Построить",
                       "Сохранить как…",
                       "Открыть картинку",
                       "Сохранить как",
                       "Точечные рисунки (*.bmp)",
                       "Текстовые файлы (*.txt)",
                       "Функции: sin, cos, tan, ctg, log, sinh, cosh"};

// Only EXPECT checks are used, so one wrong caption does not hide the others. The tabs are found
// by index, which fixes their order as well as their names.
void expectCaptions(TForm1& f, const Captions& c) {
    EXPECT_EQ(f.windowTitle(), c.title);
    auto* tabs = control<QTabWidget>(&f, "PageControl1");
    EXPECT_EQ(tabs->tabText(0), c.drawing);
    EXPECT_EQ(tabs->tabText(1), c.digitizing);
    EXPECT_EQ(tabs->tabText(2), c.creation);
    EXPECT_EQ(control<QMenu>(&f, "File1")->title(), c.file);
    EXPECT_EQ(control<QAction>(&f, "Close1")->text(), c.close);
    EXPECT_EQ(control<QMenu>(&f, "Edit1")->title(), c.edit);
    EXPECT_EQ(control<QAction>(&f, "Clear1")->text(), c.clear);
    EXPECT_EQ(control<QMenu>(&f, "Help1")->title(), c.help);
    EXPECT_EQ(control<QAction>(&f, "Curvemakerhelp1")->text(), c.helpItem);
    // The key's name in parentheses is the same in both languages; only the text before it is
    // translated.
    EXPECT_EQ(control<QAction>(&f, "Curvemakerhelp1")->toolTip(), c.helpItem + " (F1)");
    EXPECT_EQ(control<QAction>(&f, "About1")->text(), c.about);
    EXPECT_EQ(control<QToolButton>(&f, "save1")->toolTip(), c.saveHint);
    // The caption for clearing serves three controls: the menu item, this tool button and Button2.
    EXPECT_EQ(control<QToolButton>(&f, "ToolButton8")->toolTip(), c.clear);
    EXPECT_EQ(control<QToolButton>(&f, "ToolButton1")->toolTip(), c.openPictureHint);
    EXPECT_EQ(control<QToolButton>(&f, "ToolButton4")->toolTip(), c.digitize);
    EXPECT_EQ(control<QFrame>(&f, "Panel1")->toolTip(), c.graphColor);
    EXPECT_EQ(control<QGroupBox>(&f, "GroupBox1")->title(), c.graph);
    EXPECT_EQ(control<QLabel>(&f, "Label1")->text(), c.function);
    EXPECT_EQ(control<QLabel>(&f, "Label2")->text(), c.interval);
    EXPECT_EQ(control<QLabel>(&f, "Label3")->text(), c.to);
    EXPECT_EQ(control<QLabel>(&f, "Label4")->text(), c.step);
    EXPECT_EQ(control<QPushButton>(&f, "Button1")->text(), c.construct);
    EXPECT_EQ(control<QPushButton>(&f, "Button2")->text(), c.clear);
    EXPECT_EQ(control<QPushButton>(&f, "Button3")->text(), c.saveAs);
    EXPECT_EQ(control<QFileDialog>(&f, "OpenDialog1")->windowTitle(), c.openTitle);
    EXPECT_EQ(control<QFileDialog>(&f, "OpenDialog1")->nameFilters(), QStringList{c.bitmapFilter});
    EXPECT_EQ(control<QFileDialog>(&f, "SaveDialog2")->windowTitle(), c.saveTitle);
    EXPECT_EQ(control<QFileDialog>(&f, "SaveDialog2")->nameFilters(), QStringList{c.textFilter});
    EXPECT_EQ(control<QFileDialog>(&f, "SaveDialog1")->nameFilters(), QStringList{c.textFilter});
    EXPECT_TRUE(control<QLabel>(&f, "FormulaHint")->text().startsWith(c.hintStart))
        << control<QLabel>(&f, "FormulaHint")->text().toStdString();
}

// Words of Latin letters in text that are none of allowed.
QStringList latinWords(const QString& text, const QStringList& allowed) {
    // Digits and signs end a word, so "sqrt1" in a message gives "sqrt" and matches the bare word
    // of the formula. The comparison with allowed is case-sensitive: "SIN" passes only if the
    // formula itself holds "SIN".
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList found;
    // The iterator moves on through next() in the body, so the loop has no third part.
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (!allowed.contains(w))
            found << w;
    }
    return found;
}

// Whether text holds a Cyrillic letter: a Russian message, not an empty or English one.
bool hasCyrillic(const QString& text) {
    // One letter is enough. This check belongs with latinWords, which finds nothing in an empty
    // text and would let a missing message pass.
    for (QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

// The words a formula message may quote: the variable, the functions and the formula's own words.
QStringList formulaWords(const QString& formula) {
    // The variable and the function names are allowed for each formula, because a message may list
    // them all. For "sqrt(x)" the result is these eight words plus "sqrt" and "x"; the repeated
    // "x" does no harm, as the list is only searched.
    QStringList words{"x", "sin", "cos", "tan", "ctg", "log", "sinh", "cosh"};
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    for (auto it = word.globalMatch(formula); it.hasNext();)
        words << it.next().captured();
    return words;
}

} // namespace

TEST(CurveMakerLanguage, CaptionsFollowTheKeyAtEveryStart) {
    // One start after another, the key changed in between: each start reads it anew.
    const struct {
        const char* language;
        const Captions* captions;
    } starts[] = {
        {"Rus", &Russian}, {"Eng", &English}, {"", &English}, {"Rus", &Russian}, {"Ukr", &English}};
    for (const auto& s : starts) {
        SCOPED_TRACE(std::string("Languages = ") + s.language);
        // The object lives for one pass, and its destructor removes the key and puts English back.
        // Russian captions in a pass can therefore come only from the key written in that pass.
        Started program(QString::fromLatin1(s.language));
        expectCaptions(*program.form, *s.captions);
    }
}

TEST(CurveMakerLanguage, TheHintsAndTheAboutBoxSpeakRussian) {
    // The comma is in place before the window is made, since the formula field's tip names the
    // separator.
    vortane::testing::SeparatorScope comma(u',');
    Started program(QStringLiteral("Rus"));
    TForm1& f = *program.form;
    const QString tip = control<QLineEdit>(&f, "Edit2")->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Формула от x, например 2sin x+1")))
        << tip.toStdString();
    // The separator of the user's settings is still named in the translated tip.
    EXPECT_TRUE(tip.contains(QStringLiteral("Десятичный разделитель чисел — «,»")))
        << tip.toStdString();
    EXPECT_EQ(control<QLabel>(&f, "Label1")->toolTip(), tip);
    for (const QString& text : {tip, control<QLabel>(&f, "FormulaHint")->text()}) {
        EXPECT_TRUE(hasCyrillic(text));
        // The example's words, "sin" and "x", are the only ones it could add, and both are in the
        // fixed list already, so another Latin word is a piece left untranslated. Joining the
        // words makes a failure print them.
        EXPECT_EQ(latinWords(text, formulaWords(QStringLiteral("2sin x+1"))).join(u' '), QString())
            << text.toStdString();
    }

    // The box the program makes at start, after the main window.
    vortane::curve_maker::TAboutBox box;
    QDialog* about = &box;
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
    EXPECT_TRUE(
        control<QLabel>(about, "Comments")->text().startsWith(QStringLiteral("Версия 1.0")));
    // The expected caption is written with Cyrillic letters. They look like the Latin ones in the
    // control's name but do not compare equal to them.
    EXPECT_EQ(control<QPushButton>(about, "OKButton")->text(), QStringLiteral("ОК"));
}

TEST(CurveMakerLanguage, FailingActionsAreToldInRussian) {
    // The fields below hold texts such as "0.1" and "0.0001", which are numbers only while the
    // point is the separator.
    vortane::testing::SeparatorScope point(u'.');
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Started program(QStringLiteral("Rus"));
    TForm1& f = *program.form;

    // Constructions that stop: the fields and the message box (when it is the evaluator's own).
    const struct {
        // The formulas fail at different points: 1/x from -2 by 1 fails at the third, x = 0, and
        // log (x-1) at the first, where the argument is -1. At x = 0.1, x^(-4940) is 10^4940,
        // above the largest value of the 80-bit extended format, about 1.19 * 10^4932.
        const char* formula;
        const char* from;
        const char* to;
        // A step of 0 stops the construction before a point is calculated. A step of 0.0001 over 0
        // to 1000000000 would give about 10^13 points, far above the 10000000 named in the
        // message.
        const char* step;
        // Null where no exact text is compared. The checks common to all cases still apply: one
        // error box, Cyrillic letters, and no Latin words but the allowed ones.
        const char* message;
    } constructions[] = {
        {"1/x", "-2", "2", "1", "Деление на ноль."},
        {"x^2", "-10", "10", "0", "Деление на ноль."},
        {"log (x-1)", "0", "2", "1", "Недопустимая операция при вычислениях с плавающей точкой."},
        {"x^(-4940)", "0.1", "1", "0.1", "Переполнение при вычислениях с плавающей точкой."},
        {"x", "0", "1000000000", "0.0001",
         "Слишком много точек: при таком шаге получается больше 10000000 точек; выберите шаг "
         "больше."},
        // The number reader's message, and the word the evaluator cannot read on its own line.
        {"x^2", "-10", "ten", "1", "«ten» не является допустимым числом с плавающей точкой."},
        {"sqrt(x)", "1", "2", "1",
         "«sqrt1» не является допустимым числом с плавающей точкой.\n«sqrt» — не x и не функция. "
         "Функции: sin, cos, tan, ctg, log, sinh и cosh; после имени функции ставится пробел, "
         "например 2sin x+1."},
        {"sin(x)", "1", "2", "1",
         "«sin1» не является допустимым числом с плавающей точкой.\nПосле имени функции «sin» "
         "нужен пробел: пишите sin x или sin (x+1)."},
        {"SIN x", "1", "2", "1",
         "«SIN 1» не является допустимым числом с плавающей точкой.\n«SIN» — не функция: имена "
         "функций пишутся строчными буквами, например sin x."},
        {"\u0445+1", "1", "2", "1", nullptr},
    };
    for (const auto& c : constructions) {
        SCOPED_TRACE(std::string(c.formula) + " " + c.from + ".." + c.to + " step " + c.step);
        // Emptied in each pass, so that the count of one below covers this construction alone.
        program.boxes.clear();
        control<QLineEdit>(&f, "Edit2")->setText(QString::fromUtf8(c.formula));
        control<QLineEdit>(&f, "Edit3")->setText(c.from);
        control<QLineEdit>(&f, "Edit4")->setText(c.to);
        control<QLineEdit>(&f, "Edit5")->setText(c.step);
        control<QPushButton>(&f, "Button1")->click();
        // An assertion, because the checks after it read the last box and need one to exist.
        ASSERT_EQ(program.boxes.shown.size(), 1U);
        EXPECT_TRUE(program.boxes.lastIsError());
        const QString text = program.boxes.lastText();
        if (c.message) {
            EXPECT_EQ(text, QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(hasCyrillic(text)) << text.toStdString();
        // The fields' own texts may be quoted as the formula is.
        const QStringList allowed =
            formulaWords(QString::fromUtf8(c.formula) + ' ' + c.from + ' ' + c.to + ' ' + c.step);
        // The fields count as well as the formula: "ten" comes from the end of the interval and
        // may be quoted, while an English word from the message itself would be reported.
        EXPECT_EQ(latinWords(text, allowed).join(u' '), QString()) << text.toStdString();
    }

    // Files that cannot be written or read: the message quotes the file, otherwise Russian.
    const QString missingFolder = dir.filePath(QStringLiteral("no such folder"));
    const QString notPicture = dir.filePath(QStringLiteral("notes.bmp"));
    {
        // The block ends the file's life, which closes it and writes its contents out before
        // openPicture reads it.
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture\n");
    }
    const struct {
        const char* what;
        // The form's methods are called directly, without a dialog. The lambdas hold the form and
        // the paths by reference, which works because these outlive the table.
        std::function<void()> action;
        // The path that the message may quote; it is cut out before Latin words are looked for.
        QString file;
    } files[] = {
        {"creation saved into a missing folder",
         [&] { f.saveCreation(missingFolder + QStringLiteral("/curve.txt")); },
         missingFolder + QStringLiteral("/curve.txt")},
        {"drawing saved into a missing folder",
         [&] { f.saveDrawing(missingFolder + QStringLiteral("/drawing.txt")); },
         missingFolder + QStringLiteral("/drawing.txt")},
        {"picture that is no bitmap", [&] { f.openPicture(notPicture); }, notPicture},
        {"missing picture", [&] { f.openPicture(missingFolder + QStringLiteral("/graph.bmp")); },
         missingFolder + QStringLiteral("/graph.bmp")},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.what);
        program.boxes.clear();
        try {
            // Whether the method shows its box itself or throws an error that is then passed to
            // showError, exactly one box must be there afterwards.
            c.action();
        } catch (const vortane::Error& e) {
            f.showError(e.message());
        }
        ASSERT_EQ(program.boxes.shown.size(), 1U);
        const QString text = program.boxes.lastText();
        EXPECT_TRUE(program.boxes.lastIsError());
        EXPECT_TRUE(hasCyrillic(text)) << text.toStdString();
        // The whole path has to be removed before its folder. Taking the folder out first would
        // break up the path and leave "/curve.txt", whose two Latin words would then be reported.
        // Each name is also removed in the form with native separators.
        QString withoutFiles = text;
        // The file, and its folder when the message names the folder that is missing.
        for (const QString& name : {c.file, QFileInfo(c.file).path()})
            for (const QString& shown : {name, QDir::toNativeSeparators(name)})
                withoutFiles.remove(shown);
        // Nothing is allowed here, unlike in the formula messages: once the paths are gone, no
        // Latin word may remain.
        EXPECT_EQ(latinWords(withoutFiles, {}).join(u' '), QString()) << text.toStdString();
    }
}

TEST(CurveMakerLanguage, TheEnglishInterfaceShowsTodaysMessages) {
    vortane::testing::SeparatorScope point(u'.');
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A stored "Eng" and a missing key must lead to the same English messages.
    for (const char* language : {"Eng", ""}) {
        SCOPED_TRACE(std::string("Languages = ") + language);
        Started program(QString::fromLatin1(language));
        TForm1& f = *program.form;
        control<QLineEdit>(&f, "Edit2")->setText("sqrt(x)");
        control<QLineEdit>(&f, "Edit3")->setText("1");
        control<QLineEdit>(&f, "Edit4")->setText("2");
        control<QLineEdit>(&f, "Edit5")->setText("1");
        control<QPushButton>(&f, "Button1")->click();
        // The first point is x = 1, so the evaluator's line quotes 'sqrt1', while the second line
        // names the word as it stands in the formula.
        EXPECT_EQ(program.boxes.lastText(),
                  "'sqrt1' is not a valid floating point value.\n'sqrt' is neither x nor a "
                  "function. The functions are sin, cos, tan, ctg, log, sinh and cosh, each with "
                  "a blank after its name, as in 2sin x+1.");
        // The failed construction leaves no points. This one, over the same 1 to 2 by 1, gives
        // saveCreation values to write.
        control<QLineEdit>(&f, "Edit2")->setText("x");
        control<QPushButton>(&f, "Button1")->click();
        // Without this, the message of the failed formula could still be the last text when saving
        // is checked.
        program.boxes.clear();
        const QString target = dir.filePath(QStringLiteral("no such folder/curve.txt"));
        try {
            f.saveCreation(target);
        } catch (const vortane::Error& e) {
            f.showError(e.message());
        }
        // Only the beginning with the quoted path is compared; the reason after the colon is left
        // open.
        EXPECT_TRUE(program.boxes.lastText().startsWith("Cannot write \"" +
                                                        QDir::toNativeSeparators(target) + "\": "))
            << program.boxes.lastText().toStdString();
        // This call stands outside the try block, so an error from it would fail the test. The
        // folder is shared by both passes, so the second pass writes over the file that the first
        // one made.
        f.saveCreation(dir.filePath(QStringLiteral("curve.txt")));
        EXPECT_EQ(program.boxes.lastText(), "Ready");
    }
}
