// The language switch: a language file of 59 lines relabels the main window, the About box and
// the Options dialog, in four phases whose order decides what a short file leaves done.
#include "common/text_file.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/options/options_form.h"
#include "workstation/options/options_target.h"
#include "workstation/parts/added_texts.h"
#include "workstation/parts/language_text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

namespace vortane::workstation {

namespace {

/// An About box credit line, under its design name.
void setCredit(QWidget* about, const char* name, const QString& text) {
    if (auto* label = about->findChild<QLabel*>(QLatin1String(name)))
        label->setText(text);
}

} // namespace

void TForm4::landvibor(const QString& code) {
    if (code.isEmpty())
        return;
    try {
        relabel(code);
    } catch (const Error& e) {
        // What was relabelled before the failure keeps its new text; the program goes on. The
        // box belongs to the dialog while it is open: it is no window of the main window's.
        showError(isVisible() ? static_cast<QWidget*>(this) : main_.targetWindow(),
                  e.message());
    }
}

void TForm4::relabel(const QString& code) {
    // Any other code reads no file, and the first line it needs is missing.
    QStringList lines;
    if (code == QLatin1String("Rus")) {
        lines = readTextLines(languageFolder_ + QStringLiteral("/Rus.ln"));
        RadioButton4->setChecked(true);
        followQtTexts(code);
    } else if (code == QLatin1String("Eng")) {
        lines = readTextLines(languageFolder_ + QStringLiteral("/Eng.ln"));
        RadioButton3->setChecked(true);
        followQtTexts(code);
    }
    const LanguageText text(std::move(lines));
    mainWindowReceivers(text);
    mainWindowCopies(text);
    aboutBoxTexts(text);
    optionsTexts(text);
    // Lines 60 on: a file written before them leaves the added commands in English.
    const AddedTexts added = AddedTexts::fromLines(text.lines());
    main_.setAddedTexts(added);
    TrailCheckBox->setText(added.trail);
}

// Lines 1 to 34, then 52, then 56 to 59, each to the main window's control that receives it.
void TForm4::mainWindowReceivers(const LanguageText& t) {
    main_.relabelReceivers(t);
}

// The main window's copies (the actions' captions and hints that repeat a receiver's line, and
// every page's texts through its language hook), then the Options dialog's caption. Only a file
// that holds every line gets here.
void TForm4::mainWindowCopies(const LanguageText& t) {
    main_.relabelCopies(t);
    setWindowTitle(t.line(21));
}

void TForm4::aboutBoxTexts(const LanguageText& t) {
    const char* const credits[] = {"Label5", "Lab10", "Label2", "Label1", "Label3", "Label4"};
    for (int k = 0; k < 6; ++k) {
        const QString& line = t.line(35 + k);
        if (AboutBox)
            setCredit(AboutBox, credits[k], line);
    }
    // Line 22 is the menu item's caption: a window title shows no mnemonic marker.
    const QString caption = QString(t.line(22)).remove(QLatin1Char('&'));
    if (AboutBox)
        AboutBox->setWindowTitle(caption);
}

// Lines 41 to 51 and 53 to 55, the page names of lines 15, 24 and 25, then the copies here.
void TForm4::optionsTexts(const LanguageText& t) {
    GroupBox8->setTitle(t.line(41));
    GroupBox7->setTitle(t.line(42));
    CheckBox3->setText(t.line(43));
    GroupBox6->setTitle(t.line(44));
    RadioButton5->setText(t.line(45));
    RadioButton6->setText(t.line(46));
    GroupBox1->setTitle(t.line(47));
    CheckBox2->setText(t.line(48));
    GroupBox3->setTitle(t.line(49));
    RadioButton3->setText(t.line(50));
    RadioButton4->setText(t.line(51));
    CheckBox6->setText(t.line(53));
    CheckBox7->setText(t.line(54));
    CheckBox8->setText(t.line(55));
    GroupBox13->setTitle(t.line(15));
    GroupBox4->setTitle(t.line(24));
    GroupBox5->setTitle(t.line(25));
    for (QGroupBox* g : {GroupBox14, GroupBox2, GroupBox11})
        g->setTitle(t.line(44));
    for (QRadioButton* r : {RadioButton9, RadioButton1, RadioButton7})
        r->setText(t.line(45));
    for (QRadioButton* r : {RadioButton10, RadioButton2, RadioButton8})
        r->setText(t.line(46));
    for (QGroupBox* g : {GroupBox9, GroupBox12})
        g->setTitle(t.line(47));
    for (QCheckBox* c : {CheckBox4, CheckBox5})
        c->setText(t.line(48));
    CheckBox9->setText(t.line(55));
    GroupBox10->setTitle(t.line(31));
}

void TForm4::followQtTexts(const QString& code) {
    if (code != QLatin1String("Rus")) {
        qtTexts_.reset(); // a translator leaves the application when it goes
        return;
    }
    if (qtTexts_)
        return;
    // Qt's own texts (standard buttons, file dialogs) from Qt's translations, or from a
    // "translations" folder beside the program where it was installed without them.
    auto translator = std::make_unique<QTranslator>();
    const QLocale russianLocale(QLocale::Russian, QLocale::Russia);
    if (translator->load(russianLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(russianLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QCoreApplication::applicationDirPath() +
                             QStringLiteral("/translations"))) {
        QCoreApplication::installTranslator(translator.get());
        qtTexts_ = std::move(translator);
    }
}

} // namespace vortane::workstation
