// The language switch on the whole main window: the two language files, every receiver and copy
// of the line table relabelled both ways and nothing else, the four phases a short file stops in,
// files with extra lines or without a byte-order mark, the file errors, Qt's own texts and the
// pause captions of the pages.
#include "common/text_file.h"
#include "tests/support/window_access.h"
#include "tests/workstation/options/options_fixture.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/parts/about_box.h"
#include "workstation/parts/language_lines.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <set>

using vortane::testing::aboutBox;
using vortane::testing::control;
using vortane::testing::controlIfMade;
using vortane::testing::phasePage;
using vortane::testing::schedulePage;

using namespace vortane::workstation;
using vortane::workstation::testing::OptionsTest;

namespace {

/// Every text a user can see of a window and its dialog, by "container/objectName:property".
using Texts = std::map<QString, QString>;

// Gives the nearest enclosing page or window. The search starts at the parent, so a control on a
// page is filed under its TabSheet and not under Form1. This keeps equal names apart: CheckBox3
// exists both on TabSheet4 and on Form4.
QString containerOf(const QObject* o) {
    for (const QObject* p = o->parent(); p; p = p->parent()) {
        QString n = p->objectName();
        if (n.startsWith(QLatin1String("TabSheet")) || n == QLatin1String("Form1") ||
            n == QLatin1String("Form4") || n == QLatin1String("AboutBox"))
            return n;
    }
    return QStringLiteral("?");
}

// Adds to the map it is given, so several windows can be gathered in one. The root's own title
// gets a key without a slash, such as "Form4:title", while everything below it is filed as
// "container/name:property".
void collect(const QObject* root, Texts& texts) {
    const QString rootName = root->objectName();
    if (auto* w = qobject_cast<const QWidget*>(root))
        texts[rootName + QStringLiteral(":title")] = w->windowTitle();
    // findChildren searches the whole tree, not just direct children, so controls nested in group
    // boxes are found too.
    for (const QObject* o : root->findChildren<const QObject*>()) {
        const QString name = o->objectName();
        // Qt's own parts of a widget (tab bar buttons, menu bar extension) have no design name.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString id = containerOf(o) + QLatin1Char('/') + name;
        // The first matching type decides which property is read. Objects of other types add
        // nothing. Tool tips are read just for names ending in "Action", as a QAction without a
        // tool tip of its own returns one derived from its text, which would merely repeat the
        // menu item's caption.
        if (auto* a = qobject_cast<const QAction*>(o)) {
            texts[id + QStringLiteral(":text")] = a->text();
            if (name.endsWith(QLatin1String("Action")))
                texts[id + QStringLiteral(":hint")] = a->toolTip();
        } else if (auto* m = qobject_cast<const QMenu*>(o)) {
            texts[id + QStringLiteral(":title")] = withoutMnemonic(m->title()); // as shown
        } else if (auto* t = qobject_cast<const QTabWidget*>(o)) {
            // Tabs are counted from zero, so "PageControl1:tab4" is the fifth page.
            for (int i = 0; i < t->count(); ++i)
                texts[id + QStringLiteral(":tab%1").arg(i)] = t->tabText(i);
        } else if (auto* g = qobject_cast<const QGroupBox*>(o)) {
            texts[id + QStringLiteral(":title")] = g->title();
        } else if (auto* l = qobject_cast<const QLabel*>(o)) {
            texts[id + QStringLiteral(":text")] = l->text();
        } else if (auto* b = qobject_cast<const QAbstractButton*>(o)) {
            // Tool buttons show pictures; their tool tips are their actions' hints.
            // A caption the dialog broke over two lines reads as its one line of the file.
            if (!qobject_cast<const QToolButton*>(b))
                texts[id + QStringLiteral(":text")] = QString(b->text()).replace(u'\n', u' ');
        }
    }
}

// Ties one line of a language file to one visible text. A line has as many entries as there are
// places showing it.
struct Entry {
    // Counted from one, so the lists of lines are read at line - 1.
    int line;
    // Has to match a key built by collect exactly, the property after the colon included; present
    // reports an id that matches nothing unless the entry is pending.
    const char* id;
    bool receiver; ///< the control receiving the line (phase a of the main window)
    bool pending;  ///< a control that may not exist yet (its page is being completed)
};

// The line table: every receiver and copy, and the buttons and menu items bound to an action
// whose caption a line sets (they show what the action shows).
const Entry table[] = {
    {1, "TabSheet2/GroupBox3:title", true, false},
    {2, "Form1/SaveProjectasAction:hint", true, false},
    {2, "Form1/SaveProjectasAction:text", false, false},
    {2, "Form1/Saveproject1:text", false, false},
    {3, "Form1/SaveProjectAction:hint", true, false},
    {3, "Form1/SaveProjectAction:text", false, false},
    {3, "Form1/Saveproject2:text", false, false},
    {4, "TabSheet3/CheckBox2:text", true, false},
    {4, "TabSheet2/CheckBox1:text", false, false},
    {4, "TabSheet5/Label18:text", false, false},
    {4, "TabSheet4/CheckBox3:text", false, false},
    {5, "TabSheet2/consGraph:text", true, false},
    {5, "TabSheet5/Button9:text", false, false},
    {5, "TabSheet3/Button5:text", false, false},
    {5, "TabSheet4/Button6:text", false, false},
    {6, "TabSheet2/GroupBox5:title", true, false},
    {6, "TabSheet3/GroupBox6:title", false, false},
    {6, "TabSheet4/GroupBox7:title", false, false},
    {6, "TabSheet5/GroupBox8:title", false, false},
    {7, "TabSheet3/Button4:text", true, false},
    {7, "TabSheet5/Button11:text", false, false},
    {7, "Form1/AbortAction:text", false, false},
    {7, "TabSheet2/Button1:text", false, false},
    {7, "TabSheet4/Button7:text", false, false},
    {8, "TabSheet3/Button3:text", true, false},
    {8, "TabSheet5/Button10:text", false, false},
    {8, "Form1/SSAction:text", false, false},
    {8, "TabSheet2/BStartStop:text", false, false},
    {8, "TabSheet4/Button8:text", false, false},
    {9, "Form1/File1:title", true, false},
    {10, "Form1/Servise1:title", true, false},
    {11, "Form1/Help2:title", true, false},
    {11, "Form1/HelpAction:hint", false, false},
    {12, "Form1/Open1:text", true, false},
    {12, "Form1/OpenAction:hint", false, false},
    {13, "Form1/Save1:text", true, false},
    {13, "Form1/SaveToBitmapAction:hint", false, false},
    {14, "TabSheet2/RadioButton1:text", true, false},
    {14, "TabSheet5/RadioButton9:text", false, false},
    {14, "TabSheet3/RadioButton4:text", false, false},
    {14, "TabSheet4/RadioButton6:text", false, false},
    {15, "Form1/PageControl1:tab4", true, false},
    {15, "Form4/GroupBox13:title", false, false},
    {16, "TabSheet2/RadioButton2:text", true, false},
    {16, "TabSheet5/RadioButton10:text", false, false},
    {16, "TabSheet3/RadioButton5:text", false, false},
    {16, "TabSheet4/RadioButton7:text", false, false},
    {17, "TabSheet2/RadioButton3:text", true, false},
    {17, "TabSheet5/RadioButton8:text", false, false},
    {18, "TabSheet3/Label3:text", true, false},
    {18, "TabSheet5/Label17:text", false, false},
    {18, "TabSheet4/Label8:text", false, false},
    {19, "Form1/Print1:text", true, false},
    {19, "Form1/PrintAction:hint", false, false},
    {20, "Form1/Exit1:text", true, false},
    {20, "Form1/ExitAction:hint", false, false},
    {21, "Form1/Options1:text", true, false},
    {21, "Form1/OptionsAction:hint", false, false},
    {21, "Form4:title", false, false},
    {22, "Form1/Help1:text", true, false},
    {22, "Form1/AboutAction:hint", false, false},
    {22, "AboutBox:title", false, true},
    {23, "Form1/PageControl1:tab0", true, false},
    {24, "Form1/PageControl1:tab1", true, false},
    {24, "Form4/GroupBox4:title", false, false},
    {25, "Form1/PageControl1:tab2", true, false},
    {25, "Form4/GroupBox5:title", false, false},
    {26, "Form1/ClearAction:text", true, false},
    {26, "TabSheet2/BClear:text", true, false},
    {27, "TabSheet2/CheckBox5:text", true, false},
    {30, "Form1/OpenProjectAction:text", false, false},
    {30, "Form1/OpenProjectAction:hint", false, false},
    {30, "Form1/Openproject1:text", false, false},
    {31, "Form1/PageControl1:tab3", true, false},
    {31, "Form4/GroupBox10:title", false, false},
    {32, "Form1/Edit7:title", true, false},
    {33, "Form1/UndoAction:text", true, false},
    {33, "Form1/Undo1:text", true, false},
    {34, "Form1/RedoAction:text", true, false},
    {34, "Form1/re1:text", true, false},
    {35, "AboutBox/Label5:text", false, true},
    {36, "AboutBox/Lab10:text", false, true},
    {37, "AboutBox/Label2:text", false, true},
    {38, "AboutBox/Label1:text", false, true},
    {39, "AboutBox/Label3:text", false, true},
    {40, "AboutBox/Label4:text", false, true},
    {41, "Form4/GroupBox8:title", false, false},
    {42, "Form4/GroupBox7:title", false, false},
    {43, "Form4/CheckBox3:text", false, false},
    {44, "Form4/GroupBox6:title", false, false},
    {44, "Form4/GroupBox14:title", false, false},
    {44, "Form4/GroupBox2:title", false, false},
    {44, "Form4/GroupBox11:title", false, false},
    {45, "Form4/RadioButton5:text", false, false},
    {45, "Form4/RadioButton9:text", false, false},
    {45, "Form4/RadioButton1:text", false, false},
    {45, "Form4/RadioButton7:text", false, false},
    {46, "Form4/RadioButton6:text", false, false},
    {46, "Form4/RadioButton10:text", false, false},
    {46, "Form4/RadioButton2:text", false, false},
    {46, "Form4/RadioButton8:text", false, false},
    {47, "Form4/GroupBox1:title", false, false},
    {47, "Form4/GroupBox9:title", false, false},
    {47, "Form4/GroupBox12:title", false, false},
    {48, "Form4/CheckBox2:text", false, false},
    {48, "Form4/CheckBox4:text", false, false},
    {48, "Form4/CheckBox5:text", false, false},
    {49, "Form4/GroupBox3:title", false, false},
    {50, "Form4/RadioButton3:text", false, false},
    {51, "Form4/RadioButton4:text", false, false},
    {52, "Form1/ools1:title", true, false},
    {53, "Form4/CheckBox6:text", false, false},
    {54, "Form4/CheckBox7:text", false, false},
    {55, "Form4/CheckBox8:text", false, false},
    {55, "Form4/CheckBox9:text", false, false},
    {56, "TabSheet3/GroupBox10:title", true, false},
    {56, "TabSheet4/GroupBox11:title", false, false},
    {57, "TabSheet3/CheckBox4:text", true, false},
    {57, "TabSheet4/CheckBox8:text", false, false},
    {58, "TabSheet3/CheckBox6:text", true, false},
    {58, "TabSheet4/CheckBox9:text", false, false},
    {59, "TabSheet3/CheckBox7:text", true, false},
    {59, "TabSheet4/CheckBox10:text", false, false},
    // The commands added after the design.
    {60, "Form1/RecentFiles1:title", false, false},
    {60, "Form1/RecentFiles1:text", false, false},
    {61, "Form1/CopyChartAction:text", false, false},
    {61, "Form1/CopyChartAction:hint", false, false},
    {61, "Form1/CopyChart1:text", false, false},
    {67, "Form4/TrailCheckBox:text", false, false},
};

/// The lines of the language files: the design's 59, then the added texts.
constexpr int fileLines = 73;

/// What a hint or the About box's title shows of a line: the caption without its mnemonic
/// marker.
QString shown(const Entry& e, const QString& line) {
    // Menu titles need no such treatment here, because collect has already taken their marker off.
    const QString id = QString::fromLatin1(e.id);
    return id.endsWith(QLatin1String(":hint")) || id == QLatin1String("AboutBox:title")
               ? QString(line).remove(QLatin1Char('&'))
               : line;
}

// The usual course of a test is startIn, a first texts(), a click on RadioButton4 for Russian or
// RadioButton3 for English, and a second texts(). changed() then gives the ids that differ, which
// are compared with those the line table leads one to expect.
class LanguageTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        const QString beside =
            QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
        // These are the files in the folder beside the test program; the lists serve as the
        // expected captions in the tests below.
        english = vortane::readTextLines(beside + QStringLiteral("/Eng.ln"));
        russian = vortane::readTextLines(beside + QStringLiteral("/Rus.ln"));
        // The tests index the lists up to 72 without checking again. A fatal failure in SetUp
        // keeps the test body from running, so a wrong count ends here.
        ASSERT_EQ(english.size(), fileLines);
        ASSERT_EQ(russian.size(), fileLines);
    }

    /// Starts with the key holding every value and the language.
    void startIn(const QString& language) {
        // The key has to be written before the start, since the window takes its first language
        // from it.
        writeFullKey(language);
        start();
        ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    }

    // Gathers the main window, the options dialog and, if it exists, the About box into one map.
    // The container in each key keeps their controls apart.
    Texts texts() const {
        Texts t;
        collect(form.get(), t);
        collect(&options(), t);
        // The main window's About box, which the dialog relabels with the language.
        if (aboutBox(form))
            collect(aboutBox(form), t);
        return t;
    }

    /// The ids of the table that exist now (a pending control counts once it is there).
    std::vector<const Entry*> present(const Texts& t, bool receiversOnly = false) const {
        // The pointers lead into the static table, so they stay valid for the whole run. A missing
        // control is reported by its id and the loop goes on, so one run names all that are
        // missing.
        std::vector<const Entry*> entries;
        for (const Entry& e : table) {
            const bool there = t.count(QString::fromLatin1(e.id)) != 0;
            if (!there && !e.pending)
                ADD_FAILURE() << "no control for " << e.id;
            // With receiversOnly the copies are left out, which suits a file that ends before the
            // copying begins.
            if (there && (!receiversOnly || e.receiver))
                entries.push_back(&e);
        }
        return entries;
    }

    // An id counts as changed when its text differs or when it appears only in the second map. An
    // id found only in the first map is not reported.
    static std::set<QString> changed(const Texts& before, const Texts& after) {
        std::set<QString> ids;
        for (const auto& [id, text] : after)
            if (before.count(id) == 0 || before.at(id) != text)
                ids.insert(id);
        return ids;
    }

    /// The ids in one set and not in the other, for a failure's message.
    static std::string difference(const std::set<QString>& a, const std::set<QString>& b) {
        // With changed() as the first set, "+" marks a control that was relabelled unexpectedly
        // and "-" one that kept its text although it should have changed.
        std::string out;
        for (const QString& id : a)
            if (!b.count(id))
                out += "+" + id.toStdString() + " ";
        for (const QString& id : b)
            if (!a.count(id))
                out += "-" + id.toStdString() + " ";
        return out;
    }

    /// The ids of the entries.
    static std::set<QString> idsOf(const std::vector<const Entry*>& entries) {
        std::set<QString> ids;
        for (const Entry* e : entries)
            ids.insert(QString::fromLatin1(e->id));
        return ids;
    }
    /// ids with those of more.
    static std::set<QString> with(std::set<QString> ids, const std::set<QString>& more) {
        // The first set is taken by value, so the caller's set stays as it is and calls can be
        // nested to join three sets.
        ids.insert(more.begin(), more.end());
        return ids;
    }
    // Controls whose texts come from the translation catalogs rather than the language files:
    // Russian is both. The main window's live commands...
    static inline const std::set<QString> windowTranslated = {
        QStringLiteral("Form1/LiveMeasurements1:text"),   QStringLiteral("Form1/FollowLiveAction:text"),
        QStringLiteral("Form1/FollowLiveAction:hint"),    QStringLiteral("Form1/PauseLiveAction:text"),
        QStringLiteral("Form1/PauseLiveAction:hint"),     QStringLiteral("Form1/ReconnectLiveAction:text"),
        QStringLiteral("Form1/ReconnectLiveAction:hint"), QStringLiteral("Form1/StopLiveAction:text"),
        QStringLiteral("Form1/StopLiveAction:hint"),
    };
    // ... and the Pseudo-phase page's shift.
    static inline const std::set<QString> pseudoTranslated = {
        QStringLiteral("TabSheet4/ShiftLabel:text"),
        QStringLiteral("TabSheet4/SuggestButton:text"),
    };

    /// A folder of language files made from the real ones.
    QString languageFolder(const QByteArray& russianBytes) {
        // The counter gives each call a folder of its own. QFile::copy does not overwrite, so a
        // folder used twice would keep its first Eng.ln.
        QString folder = dir.filePath(QStringLiteral("Languages%1").arg(++folders_));
        QDir().mkpath(folder);
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Languages/Eng.ln"),
                    folder + QStringLiteral("/Eng.ln"));
        // A null array stands for no Rus.ln at all, which the test of the missing file needs. The
        // result of russianFile(0) is not null, as it still holds the three bytes of the mark, so
        // a file is written for it.
        if (!russianBytes.isNull()) {
            QFile f(folder + QStringLiteral("/Rus.ln"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(russianBytes);
        }
        return folder;
    }

    // Gives the first lines of the real Russian file, each ended by CR LF, the last one too. Past
    // the real lines it makes up its own: with 76 lines asked for, the last three are "extra 74"
    // to "extra 76". The list russian has to be filled first, which SetUp does.
    QByteArray russianFile(int lines, bool mark = true) const {
        QByteArray bytes = mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (int k = 0; k < lines; ++k)
            bytes += (k < russian.size() ? russian.at(k) : QStringLiteral("extra %1").arg(k + 1))
                         .toUtf8() +
                     "\r\n";
        return bytes;
    }

    QStringList english, russian;

private:
    // Grows through one test only, as each test has a fixture object of its own.
    int folders_ = 0;
};

TEST_F(LanguageTest, TheLanguageFilesHoldTheDesigns59LinesThenTheAddedOnes) {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
    for (const char* name : {"Eng.ln", "Rus.ln"}) {
        QFile f(beside + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // The file is read as raw bytes and without the Text flag, because the mark and the CR
        // characters are themselves being checked.
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << name << ": UTF-8 with a byte-order mark";
        // The decoder remembers an invalid sequence, so hasError is asked after the whole file has
        // been decoded.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError()) << name << ": valid UTF-8";
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), fileLines)
            << name << ": CR LF after every line";
    }
    // The texts the program compares against.
    EXPECT_EQ(english.at(7), "Stop");
    EXPECT_EQ(russian.at(4), QString::fromUtf8("Построить"));
    EXPECT_EQ(russian.at(7), QString::fromUtf8("Пауза"));
    // Every Russian line is Russian (Cyrillic) and says something other than the English one.
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    // The other tests lean on these checks: a line that was the same in both languages would not
    // show up in changed(), and its controls would look as if the switch had missed them.
    for (int k = 0; k < fileLines; ++k) {
        EXPECT_TRUE(russian.at(k).contains(cyrillic)) << "line " << k + 1;
        EXPECT_NE(russian.at(k), english.at(k)) << "line " << k + 1;
        EXPECT_FALSE(english.at(k).isEmpty()) << "line " << k + 1;
    }
    // The Russian filters of the added lines (62 on) read "Name (*.ext)": a blank before the
    // bracket, as the Russian interface writes them.
    const QRegularExpression bracketAfterText(QStringLiteral("\\S\\("));
    for (int k = 61; k < fileLines; ++k)
        if (russian.at(k).contains(QLatin1String("(*"))) {
            // The first check wants at least one bracket with a blank before it; the second
            // refuses any bracket that directly follows text, so a second bracket in the same line
            // is covered as well.
            EXPECT_TRUE(russian.at(k).contains(QStringLiteral(" (*"))) << "line " << k + 1;
            EXPECT_FALSE(russian.at(k).contains(bracketAfterText)) << "line " << k + 1;
        }
    // The credit lines fit the About box's labels (about 270 pixels at 11 pixels high).
    for (int k = 34; k < 40; ++k) {
        EXPECT_LE(english.at(k).size(), 40) << "line " << k + 1;
        EXPECT_LE(russian.at(k).size(), 40) << "line " << k + 1;
    }
}

TEST_F(LanguageTest, SwitchingBothWaysRelabelsEveryReceiverAndCopyAndNothingElse) {
    startIn(QStringLiteral("Eng"));
    const Texts designed = texts();
    // Entries of the About box are included only if the box exists at this point, so the expected
    // set fits both cases.
    const std::vector<const Entry*> entries = present(designed);
    // The English file holds the design texts, but for the two controls designed "Animate"
    // and the Options group designed "Graph".
    const std::set<QString> notDesignText = {QStringLiteral("TabSheet5/Label18:text"),
                                             QStringLiteral("TabSheet4/CheckBox3:text"),
                                             QStringLiteral("Form4/GroupBox4:title")};
    // Done before any switch, this shows that the line table and the English file agree with the
    // window as it starts.
    for (const Entry* e : entries) {
        if (!notDesignText.count(QString::fromLatin1(e->id))) {
            EXPECT_EQ(designed.at(QString::fromLatin1(e->id)), shown(*e, english.at(e->line - 1)))
                << e->id;
        }
    }

    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    const Texts inRussian = texts();
    const std::set<QString> expected =
        with(with(idsOf(entries), windowTranslated), pseudoTranslated);
    // The sets have to be equal, so the check works both ways: a control in the table that kept
    // its text fails, and so does a control outside the table that changed.
    EXPECT_EQ(changed(designed, inRussian), expected)
        << difference(changed(designed, inRussian), expected);
    for (const Entry* e : entries)
        EXPECT_EQ(inRussian.at(QString::fromLatin1(e->id)), shown(*e, russian.at(e->line - 1)))
            << e->id;

    control<QRadioButton>(options(), "RadioButton3")->click();
    const Texts back = texts();
    // The three exceptions are skipped because after a switch they hold the line of the English
    // file and no longer their design text.
    for (const auto& [id, text] : designed) {
        if (notDesignText.count(id))
            continue;
        EXPECT_EQ(back.at(id), text) << id.toStdString();
    }
    EXPECT_EQ(back.at(QStringLiteral("Form4/GroupBox4:title")), "Schedule");

    // A second switch to Russian has to give the same texts as the first, whatever the way back to
    // English left behind.
    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_EQ(texts(), inRussian);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
}

TEST_F(LanguageTest, TheMenuTitlesHaveMnemonicsInBothLanguagesAndTheDialogCommandsEndInDots) {
    startIn(QStringLiteral("Eng"));
    auto titles = [this] {
        QStringList list;
        // The actions of the menu bar are its top menus from left to right, and their texts still
        // contain the marker, which the checks below need.
        for (QAction* a : form->findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions())
            list << a->text();
        return list;
    };
    auto check = [&](const QStringList& lines) {
        const QStringList shownTitles = titles();
        // Asserted before the loop, as at(i) must not run past the end of the shorter list.
        ASSERT_EQ(shownTitles.size(), lines.size());
        std::set<QString> keys;
        for (qsizetype i = 0; i < shownTitles.size(); ++i) {
            // The text shown is the line's, byte for byte; the marker only underlines.
            EXPECT_EQ(withoutMnemonic(shownTitles.at(i)), lines.at(i));
            const QKeySequence key = QKeySequence::mnemonic(shownTitles.at(i));
            EXPECT_FALSE(key.isEmpty()) << shownTitles.at(i).toStdString();
            // Two menus sharing a letter would add the same key twice, leaving the set smaller
            // than the list of titles. "&File" gives Alt+F, for example.
            keys.insert(key.toString());
        }
        EXPECT_EQ(keys.size(), std::size_t(shownTitles.size())) << titles().join(' ').toStdString();
    };
    auto line = [](const QStringList& file, Line l) { return file.at(lineNumber(l) - 1); };
    // The lines are listed in the order of the menu bar, not of the file: in the line table these
    // menus stand at 9, 32, 52, 10 and 11.
    auto menuLines = [&](const QStringList& file) {
        return QStringList({line(file, Line::FileMenu), line(file, Line::EditMenu),
                            line(file, Line::ToolsMenu), line(file, Line::ServiceMenu),
                            line(file, Line::HelpMenu)});
    };
    check(menuLines(english));

    control<QRadioButton>(options(), "RadioButton4")->click();
    check(menuLines(russian));
    // The commands that open a dialog say so.
    EXPECT_EQ(control<QAction>(form, "Open1")->text(),
              QString::fromUtf8("&Открыть базу данных…"));
    EXPECT_EQ(control<QAction>(form, "Save1")->text(),
              QString::fromUtf8("&Сохранить как изображение…"));
    EXPECT_EQ(control<QAction>(form, "Saveproject1")->text(),
              QString::fromUtf8("Сохранить проект как…"));
    EXPECT_EQ(form->ActionList1.OpenAction->toolTip(), QString::fromUtf8("Открыть базу данных…"));

    control<QRadioButton>(options(), "RadioButton3")->click();
    check(menuLines(english));
    // The line files are compared without markers, so the English letters are pinned here as
    // literal texts.
    EXPECT_EQ(titles(), QStringList({"&File", "&Edit", "&Tools", "&Service", "&Help"}));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
}

TEST_F(LanguageTest, EachSwitchIsStoredAtOnce) {
    startIn(QStringLiteral("Eng"));
    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_EQ(form->InterfaceLanguage, "Rus");
    // The stored value is read right after the click, with the dialog neither confirmed nor
    // closed.
    EXPECT_EQ(keyValues().value(QStringLiteral("Languages")), "Rus");
    control<QRadioButton>(options(), "RadioButton3")->click();
    EXPECT_EQ(keyValues().value(QStringLiteral("Languages")), "Eng");
    EXPECT_TRUE(control<QRadioButton>(options(), "RadioButton3")->isChecked());
}

TEST_F(LanguageTest, AFileOf34LinesRelabelsTheMainWindowsReceiversAndStopsBeforeLine52) {
    startIn(QStringLiteral("Eng"));
    // The folder is set after the start, so the window has come up with the complete files and
    // only the switch meets the short one.
    options().setLanguageFolder(languageFolder(russianFile(34)));
    const Texts before = texts();
    control<QRadioButton>(options(), "RadioButton4")->click();
    // One box and no more: the relabelling ends at the first missing line and does not go on to
    // report the next.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_EQ(boxes.lastText(), "List index out of bounds (51)");

    std::vector<const Entry*> done;
    // Receivers alone are expected, because the copies come after all receivers and are not
    // reached.
    for (const Entry* e : present(before, true))
        if (e->line <= 34)
            done.push_back(e);
    // The texts from the translations follow the language whatever the file holds.
    const std::set<QString> expected = with(with(idsOf(done), windowTranslated), pseudoTranslated);
    EXPECT_EQ(changed(before, texts()), expected) << difference(changed(before, texts()), expected);
    // The choice is made although the captions are only partly Russian.
    EXPECT_EQ(form->InterfaceLanguage, "Rus");
    EXPECT_TRUE(control<QRadioButton>(options(), "RadioButton4")->isChecked());
    EXPECT_EQ(keyValues().value(QStringLiteral("Languages")), "Rus");
}

TEST_F(LanguageTest, AShortFileStopsAtTheFirstLineItNeeds) {
    startIn(QStringLiteral("Eng"));
    const struct {
        int lines;
        int stopsAt; // zero-based index in the message
    } cases[] = {{0, 0}, {20, 20}, {51, 51}, {53, 55}, {57, 57}, {58, 58}};
    for (const auto& c : cases) {
        boxes.clear();
        // The language is set by hand and landvibor called directly, so the cases can follow one
        // another without a switch back to English between them.
        form->InterfaceLanguage = QStringLiteral("Rus");
        options().setLanguageFolder(languageFolder(russianFile(c.lines)));
        options().landvibor(QStringLiteral("Rus"));
        EXPECT_EQ(boxes.lastText(), QStringLiteral("List index out of bounds (%1)").arg(c.stopsAt))
            << c.lines << " lines";
    }
    // 58 lines: every receiver of phase a before line 59 was relabelled, no copy.
    EXPECT_EQ(control<QCheckBox>(phasePage(form), "CheckBox6")->text(), russian.at(57));
    EXPECT_EQ(control<QCheckBox>(phasePage(form), "CheckBox7")->text(), english.at(58));
    EXPECT_EQ(control<QPushButton>(phasePage(form), "Button5")->text(), "Construct");
    EXPECT_EQ(options().windowTitle(), "Options");
}

TEST_F(LanguageTest, ExtraLinesAreIgnoredAndAFileWithoutAMarkIsReadInTheSystemCodePage) {
    startIn(QStringLiteral("Eng"));
    control<QRadioButton>(options(), "RadioButton4")->click();
    // Taken with the real files, this is what each altered file has to reproduce text for text.
    const Texts reference = texts();
    control<QRadioButton>(options(), "RadioButton3")->click();

    // The system code page is UTF-8 here, so the same file without its mark reads the same.
    for (const QByteArray& file : {russianFile(fileLines + 3), russianFile(fileLines, false)}) {
        options().setLanguageFolder(languageFolder(file));
        control<QRadioButton>(options(), "RadioButton4")->click();
        EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
        EXPECT_EQ(texts(), reference);
        // Back to English each time; otherwise the next file would meet captions that are Russian
        // already, and a file that did nothing would pass. The switch back works in the new folder
        // because languageFolder puts a copy of Eng.ln there.
        control<QRadioButton>(options(), "RadioButton3")->click();
    }
}

TEST_F(LanguageTest, TheAddedFiltersFollowTheLanguageAndAFileOf59LinesLeavesTheAddedInEnglish) {
    startIn(QStringLiteral("Eng"));
    auto openFilters = [&] {
        QStringList filters;
        // The timer has to be set before the trigger, which does not return while the dialog is
        // open. The lambda then runs in the dialog's own event loop, reads the filters and closes
        // the dialog by rejecting it, so no file is opened.
        QTimer::singleShot(0, form.get(), [&] {
            filters = control<QFileDialog>(form, "OpenDialog1")->nameFilters();
            control<QFileDialog>(form, "OpenDialog1")->reject();
        });
        form->ActionList1.OpenAction->trigger();
        return filters;
    };
    const QStringList englishOpen = openFilters();
    const QStringList englishPictures = control<QFileDialog>(form, "SaveDialog1")->nameFilters();
    // Three design filters and four added ones.
    ASSERT_EQ(englishOpen.size(), 7);
    EXPECT_EQ(englishOpen.mid(3), english.mid(64, 2) + english.mid(67, 2));
    EXPECT_EQ(englishPictures, QStringList{"bitmap file(*.bmp)"} + english.mid(61, 3));

    // The dialogs exist now: the switch gives them the Russian names in their places, and the
    // design filters keep theirs.
    control<QFileDialog>(form, "SaveDialog1")->selectNameFilter(english.at(62));
    control<QRadioButton>(options(), "RadioButton4")->click();
    // Both dialogs now exist, so this checks that their filter lists are replaced in place: the
    // first three entries stay, the last four change language.
    EXPECT_EQ(openFilters(), englishOpen.mid(0, 3) + russian.mid(64, 2) + russian.mid(67, 2));
    EXPECT_EQ(control<QFileDialog>(form, "SaveDialog1")->nameFilters(),
              QStringList{"bitmap file(*.bmp)"} + russian.mid(61, 3));
    // The selection follows the position: the filter chosen by its English text at index 62 is
    // still the chosen one under its Russian text.
    EXPECT_EQ(control<QFileDialog>(form, "SaveDialog1")->selectedNameFilter(), russian.at(62));

    // A Russian file written before the added lines: the added commands stay in English.
    control<QRadioButton>(options(), "RadioButton3")->click();
    // 59 lines are enough for every receiver and copy of the design, so unlike the shorter files
    // this one raises no error.
    options().setLanguageFolder(languageFolder(russianFile(59)));
    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // Shows that the switch did take place; without it, the English texts checked next could also
    // come from a switch that did nothing.
    EXPECT_EQ(control<QPushButton>(phasePage(form), "Button5")->text(), russian.at(4));
    EXPECT_EQ(control<QMenu>(form, "RecentFiles1")->title(), "Recent files");
    EXPECT_EQ(control<QAction>(form, "CopyChartAction")->text(), "Copy chart");
    EXPECT_EQ(openFilters(), englishOpen);
    EXPECT_EQ(control<QFileDialog>(form, "SaveDialog1")->nameFilters(), englishPictures);
}

TEST_F(LanguageTest, AMissingFileIsAnErrorBoxAndNoCaptionChanges) {
    startIn(QStringLiteral("Eng"));
    // The null array leaves the folder with Eng.ln alone.
    const QString folder = languageFolder(QByteArray());
    options().setLanguageFolder(folder);
    const Texts before = texts();
    control<QRadioButton>(options(), "RadioButton4")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Cannot open file \"%1/Rus.ln\". The system cannot find the file "
                             "specified")
                  .arg(QFileInfo(folder).absoluteFilePath()));
    // The whole map is compared, so even the texts from the translation catalogs stay as they
    // were, whereas a file that is merely short lets them change.
    EXPECT_EQ(texts(), before);
    // The language buttons, the stored value and the language already say Russian.
    EXPECT_EQ(form->InterfaceLanguage, "Rus");
    EXPECT_EQ(keyValues().value(QStringLiteral("Languages")), "Rus");
}

TEST_F(LanguageTest, AFileWithALineLongerThanAnyCaptionOrTooLargeIsAnErrorBoxAndNoCaptionChanges) {
    startIn(QStringLiteral("Eng"));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"a line of 4,097 characters", russianFile(3) + QByteArray(4097, 'x') + "\r\n" + russianFile(70),
         QStringLiteral("Line 4 of the file")},
        {"a file over 1 MB", russianFile(70) + QByteArray(1 << 20, '\n'),
         QStringLiteral("is too large: 1 MB, at most 1 MB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = languageFolder(c.bytes);
        options().setLanguageFolder(folder);
        const Texts before = texts();
        // Emptied for each case, so that the count of one box below belongs to this case alone.
        boxes.shown.clear();
        options().landvibor(QStringLiteral("Rus")); // as the start does for a stored Russian
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.lastIsError());
        EXPECT_TRUE(boxes.lastText().contains(c.message)) << boxes.lastText().toStdString();
        EXPECT_TRUE(boxes.lastText().contains(QFileInfo(folder).absoluteFilePath() + "/Rus.ln"));
        // In the first case three good lines precede the long one, yet not even their captions
        // change: the file is refused as a whole before any relabelling.
        EXPECT_EQ(texts(), before);
    }
}

TEST_F(LanguageTest, AnyOtherCodeReadsNoFileAndStopsAtLineOneAnEmptyOneDoesNothing) {
    startIn(QStringLiteral("Eng"));
    const Texts before = texts();
    // An empty code ends without a message, so the box checked after the next call can only come
    // from "Deu".
    options().landvibor(QString());
    EXPECT_TRUE(boxes.shown.empty());
    options().landvibor(QStringLiteral("Deu"));
    // With no file read there are no lines at all, so the first one needed, index 0, is already
    // missing.
    EXPECT_EQ(boxes.lastText(), "List index out of bounds (0)");
    EXPECT_EQ(texts(), before);
}

TEST_F(LanguageTest, QtsOwnDialogTextsFollowTheLanguage) {
    startIn(QStringLiteral("Eng"));
    auto standardTexts = [] {
        // A new dialog is built for each call, so its buttons take their texts from the
        // translation in force at that moment. It is never shown.
        QFileDialog dialog;
        // A native dialog has no button box of Qt's to look into.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList texts;
        for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
            texts << b->text().remove(QLatin1Char('&'));
        // The order of the buttons depends on the platform's layout; sorting makes two lists
        // comparable.
        texts.sort();
        return texts;
    };
    const QStringList englishButtons = standardTexts();
    EXPECT_TRUE(englishButtons.contains(QStringLiteral("Open")))
        << englishButtons.join(',').toStdString();

    control<QRadioButton>(options(), "RadioButton4")->click();
    // Asks the installed translators directly, apart from any widget.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
    const QStringList russianButtons = standardTexts();
    EXPECT_TRUE(russianButtons.contains(QString::fromUtf8("Открыть")))
        << russianButtons.join(',').toStdString();
    EXPECT_TRUE(russianButtons.contains(QString::fromUtf8("Отмена")))
        << russianButtons.join(',').toStdString();

    control<QRadioButton>(options(), "RadioButton3")->click();
    // Without a translation for it, translate returns the source text, so this shows that the
    // Russian one is no longer in force.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(standardTexts(), englishButtons);
}

TEST_F(LanguageTest, TheOpenDialogMadeAfterASwitchHasTheLanguagesTitle) {
    startIn(QStringLiteral("Eng"));
    control<QRadioButton>(options(), "RadioButton4")->click();
    QString title;
    // Queued before the trigger, this runs once the dialog is open. It uses controlIfMade because
    // the dialog does not exist yet when the lambda is written down, and the title is read before
    // reject closes the dialog.
    QTimer::singleShot(0, form.get(), [&] {
        if (auto* dialog = controlIfMade<QFileDialog>(form, "OpenDialog1")) {
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    // The open dialog is made when first needed: not yet.
    ASSERT_FALSE(controlIfMade<QFileDialog>(form, "OpenDialog1"));
    form->ActionList1.OpenAction->trigger();
    EXPECT_EQ(title, russian.at(27));
    // A dialog that exists is retitled by the next switch.
    control<QRadioButton>(options(), "RadioButton3")->click();
    ASSERT_TRUE(control<QFileDialog>(form, "OpenDialog1"));
    EXPECT_EQ(control<QFileDialog>(form, "OpenDialog1")->windowTitle(), "Open");
}

TEST_F(LanguageTest, MenuItemsKeepTheirCaptionWhenTheirActionChanges) {
    // Starting in Russian means the captions were set by the start itself, with no click on a
    // language button.
    startIn(QStringLiteral("Rus"));
    auto* open1 = form->findChild<QAction*>(QStringLiteral("Open1"));
    auto* save1 = form->findChild<QAction*>(QStringLiteral("Save1"));
    ASSERT_TRUE(open1 && save1);
    // Changing an action makes it announce the change to whatever is bound to it. A menu item that
    // took over everything at that moment would lose its own caption.
    form->ActionList1.OpenAction->setEnabled(false);
    form->ActionList1.SaveToBitmapAction->setEnabled(false);
    EXPECT_EQ(open1->text(), russian.at(11));
    EXPECT_EQ(save1->text(), russian.at(12));
    // The enabled state does follow the action, so the items are still bound and the unchanged
    // captions are not merely the result of a broken link.
    EXPECT_FALSE(open1->isEnabled());
    // The action's own caption is no receiver: "Save as a picture" is the item's alone.
    EXPECT_EQ(form->ActionList1.SaveToBitmapAction->text(), "&Save to file");
}

TEST_F(LanguageTest, TheAboutBoxTakesItsCaptionAndCreditLines) {
    // An About box of its own, whose parts the language reaches under their design names.
    TAboutBox about;
    startIn(QStringLiteral("Eng"));
    // Handed over after the start, so that the switch below relabels this box.
    options().setAboutBox(&about);
    control<QRadioButton>(options(), "RadioButton4")->click();
    // The menu item's caption of line 22, without its mnemonic marker: "&О программе".
    EXPECT_EQ(about.windowTitle(), QString(russian.at(21)).remove(QLatin1Char('&')));
    EXPECT_FALSE(about.windowTitle().contains(QLatin1Char('&')));
    const char* const order[] = {"Label5", "Lab10", "Label2", "Label1", "Label3", "Label4"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(about.findChild<QLabel*>(QLatin1String(order[k]))->text(), russian.at(34 + k))
            << order[k];
    // The box is a local object and the options dialog outlives it, so the pointer has to be taken
    // back before the test ends.
    options().setAboutBox(nullptr);
}

TEST_F(LanguageTest, ThePauseCaptionsOfThePagesFollowTheLanguage) {
    startIn(QStringLiteral("Rus"));
    // Some data has to be loaded first, as the graphs started below are drawn from it.
    openColumn({1, 4, 2, 8, 5, 7, 3, 9, 6, 2, 4, 1});
    PhasePage& phase = *phasePage(form);
    ASSERT_EQ(control<QPushButton>(phase, "Button3")->text(), QString::fromUtf8("Пауза"));
    // With this box checked the graph is drawn step by step on Timer2. Without a running timer
    // there would be nothing to pause.
    control<QCheckBox>(phase, "CheckBox2")->setChecked(true);
    control<QPushButton>(phase, "Button5")->click();
    ASSERT_TRUE(control<QTimer>(phase, "Timer2")->isActive());
    // The button changes its caption with each press: "Пауза" while drawing, "Возобн." while
    // paused, and back again.
    control<QPushButton>(phase, "Button3")->click();
    EXPECT_EQ(control<QPushButton>(phase, "Button3")->text(), QString::fromUtf8("Возобн."));
    control<QPushButton>(phase, "Button3")->click();
    EXPECT_EQ(control<QPushButton>(phase, "Button3")->text(), QString::fromUtf8("Пауза"));
    // Pauses once more, so that Abort meets the other caption and really has something to put
    // back.
    control<QPushButton>(phase, "Button3")->click();
    control<QPushButton>(phase, "Button4")->click(); // Abort puts the Russian pause caption back
    EXPECT_EQ(control<QPushButton>(phase, "Button3")->text(), QString::fromUtf8("Пауза"));

    SchedulePage& schedule = *schedulePage(form);
    control<QCheckBox>(schedule, "CheckBox1")->setChecked(true);
    control<QPushButton>(schedule, "consGraph")->click();
    QAction* ss = form->ActionList1.SSAction;
    ss->trigger();
    EXPECT_EQ(ss->text(), QString::fromUtf8("Возобн."));
    // The button on the page is bound to the action, so it has to show the same caption without
    // being set on its own.
    EXPECT_EQ(control<QPushButton>(schedule, "BStartStop")->text(), QString::fromUtf8("Возобн."));
    ss->trigger();
    EXPECT_EQ(ss->text(), QString::fromUtf8("Пауза"));
    // Here the abort comes while the drawing runs, the opposite of the Phase page above, and the
    // caption has to stay "Пауза".
    form->ActionList1.AbortAction->trigger();
    EXPECT_EQ(ss->text(), QString::fromUtf8("Пауза"));
}

} // namespace

TEST_F(LanguageTest, ALineOfMarkupIsShownAsItIsByEveryLabel) {
    startIn(QStringLiteral("Eng"));
    const QString markup = QStringLiteral("<b>x</b>");
    QByteArray file("\xEF\xBB\xBF");
    // All 73 lines get the same markup, so the file is complete, raises no error and reaches every
    // label that takes a line.
    for (int k = 0; k < fileLines; ++k)
        file += markup.toUtf8() + "\r\n";
    options().setLanguageFolder(languageFolder(file));
    control<QRadioButton>(options(), "RadioButton4")->click();
    ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();

    std::vector<const QLabel*> labels;
    // The entry for the About box is null while the box has not been made, hence the check in the
    // loop.
    const std::vector<const QWidget*> roots{form.get(), &options(), aboutBox(form)};
    for (const QWidget* root : roots)
        if (root)
            for (const QLabel* label : root->findChildren<const QLabel*>())
                if (label->text() == markup)
                    labels.push_back(label);
    // Without any label found, the loop below would pass without having checked anything.
    ASSERT_FALSE(labels.empty());
    for (const QLabel* label : labels) {
        // QLabel's default, AutoText, would recognise the tags and show a bold "x"; only PlainText
        // keeps the line as written.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        // Shown as its eight characters: as wide as the text itself, not as a bold "x".
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(markup))
            << label->objectName().toStdString();
    }
}
