// The language switch: it reads the language file and hands it to the main window (which hands
// it on to its pages), the About box and this dialog, each relabelling its own controls.
#include "common/text_file.h"
#include "common/ui/message_box.h"
#include "common/ui/suite_translations.h"
#include "common/vortane_error.h"
#include "workstation/options/options_form.h"
#include "workstation/options/options_target.h"
#include "workstation/parts/about_box.h"
#include "workstation/parts/added_texts.h"
#include "workstation/parts/language_text.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>

namespace vortane::workstation {

void TForm4::landvibor(const QString& code) {
    if (code.isEmpty())
        return;
    try {
        relabel(code);
    } catch (const Error& e) {
        // What was relabelled before the failure keeps its new text; the program goes on. The
        // box belongs to the dialog while it is open: it is no window of the main window's.
        showError(isVisible() ? static_cast<QWidget*>(this) : main_.targetWindow(), e.message());
    }
}

namespace {

// A caption is a line of the file: a longer line, or a file larger than all the captions of a
// language could make, is damage (refused before it is read whole).
QStringList readLanguageFile(const QString& path) {
    return readSmallTextLines(path, SmallTextBounds{.maxBytes = 1 << 20, .maxLineLength = 4096});
}

} // namespace

void TForm4::relabel(const QString& code) {
    // Any other code reads no file, and the first line it needs is missing.
    QStringList lines;
    if (code == QLatin1String("Rus")) {
        lines = readLanguageFile(languageFolder_ + QStringLiteral("/Rus.ln"));
        RadioButton4->setChecked(true);
        followQtTexts(code);
    } else if (code == QLatin1String("Eng")) {
        lines = readLanguageFile(languageFolder_ + QStringLiteral("/Eng.ln"));
        RadioButton3->setChecked(true);
        followQtTexts(code);
    }
    // The design relabels the main window's receivers line by line and stops at the first line
    // a file lacks; the copies, the About box and this dialog follow only a file that holds
    // every line of the design.
    const LanguageText text(std::move(lines), LanguageText::ShortFile::RelabelsReceivers);
    main_.retranslate(text);
    text.throwAtMissingReceiver();
    if (AboutBox)
        AboutBox->retranslate(text);
    retranslate(text);
}

void TForm4::retranslate(const LanguageText& t) {
    if (const QString* title = t.forCopy(Line::Options))
        setWindowTitle(*title);
    t.toCopy(GroupBox8, Line::General);
    t.toCopy(GroupBox7, Line::Menu);
    t.toCopy(CheckBox3, Line::HideToolbar);
    t.toCopy(GroupBox6, Line::LineType);
    t.toCopy(RadioButton5, Line::Thin);
    t.toCopy(RadioButton6, Line::Fat);
    t.toCopy(GroupBox1, Line::Visual);
    t.toCopy(CheckBox2, Line::Legend);
    t.toCopy(GroupBox3, Line::Language);
    t.toCopy(RadioButton3, Line::English);
    t.toCopy(RadioButton4, Line::Russian);
    t.toCopy(CheckBox6, Line::SchedulesProperties);
    t.toCopy(CheckBox7, Line::ShowTime);
    t.toCopy(CheckBox8, Line::ShowTwoSchedules);
    t.toCopy(GroupBox13, Line::FiveSchedules);
    t.toCopy(GroupBox4, Line::Schedule);
    t.toCopy(GroupBox5, Line::PhasePortrait);
    for (QGroupBox* g : {GroupBox14, GroupBox2, GroupBox11})
        t.toCopy(g, Line::LineType);
    for (QRadioButton* r : {RadioButton9, RadioButton1, RadioButton7})
        t.toCopy(r, Line::Thin);
    for (QRadioButton* r : {RadioButton10, RadioButton2, RadioButton8})
        t.toCopy(r, Line::Fat);
    for (QGroupBox* g : {GroupBox9, GroupBox12})
        t.toCopy(g, Line::Visual);
    for (QCheckBox* c : {CheckBox4, CheckBox5})
        t.toCopy(c, Line::Legend);
    t.toCopy(CheckBox9, Line::ShowTwoSchedules);
    t.toCopy(GroupBox10, Line::PseudoPhasePortrait);
    // The added lines: a file written before them leaves their texts in English.
    if (t.reachesCopies()) {
        const AddedTexts added = AddedTexts::from(t);
        TrailCheckBox->setText(added.trail);
        languageNeedsKey_ = added.languageNeedsKey;
        showLanguageNeedsKey();
    }
    fitCaptions();
}

void TForm4::showLanguageNeedsKey() {
    // A greyed control still shows its tool tip: the buttons say why they cannot be chosen.
    const QString tip = noKey_ ? languageNeedsKey_ : QString();
    for (QWidget* w : {static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(RadioButton3),
                       static_cast<QWidget*>(RadioButton4)})
        w->setToolTip(tip);
}

void TForm4::fitCaptions() {
    // A check box draws one line; a caption wider than its box would run past its group. It is
    // broken at the last blank that leaves its first line inside the box, and the box below
    // moves down by the line it gained. The English captions all fit, so nothing moves there.
    constexpr int designTop = 110; // Show time, below Schedules properties
    QString caption = CheckBox6->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetrics metrics(CheckBox6->font());
    const QStyle* style = CheckBox6->style();
    const int room = CheckBox6->width() -
                     style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, CheckBox6) -
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, CheckBox6);
    int lines = 1;
    if (metrics.horizontalAdvance(caption) > room) {
        // "name (what it shows)" reads best with its bracket below; otherwise the last blank
        // that leaves the first line inside the box.
        qsizetype cut = caption.indexOf(QLatin1String(" ("));
        if (cut <= 0 || metrics.horizontalAdvance(caption.left(cut)) > room) {
            cut = caption.lastIndexOf(QLatin1Char(' '));
            while (cut > 0 && metrics.horizontalAdvance(caption.left(cut)) > room)
                cut = caption.lastIndexOf(QLatin1Char(' '), cut - 1);
        }
        if (cut > 0) {
            caption[cut] = QLatin1Char('\n');
            lines = 2;
        }
    }
    CheckBox6->setText(caption);
    const int gained = (lines - 1) * metrics.lineSpacing();
    CheckBox6->resize(CheckBox6->width(), 19 + gained);
    CheckBox7->move(CheckBox7->x(), designTop + gained);
}

void TForm4::followQtTexts(const QString& code) {
    // Qt's own texts (standard buttons, file dialogs) and the suite's messages follow the
    // language file: Russian for "Rus", the English source texts for anything else.
    useInterfaceLanguage(code == QLatin1String("Rus") ? InterfaceLanguage::Russian
                                                      : InterfaceLanguage::English,
                         {QStringLiteral("vortane_system")});
}

} // namespace vortane::workstation
