// The Options dialog (Form4): how the plot pages look and the interface language. Every choice
// acts on the main window the moment it is made; the settings key keeps them between runs.
#pragma once

#include "workstation/parts/added_texts.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vortane::workstation {

class LanguageText;
class OptionsTarget;
struct StoredSetting;
class TAboutBox;

/// The Options dialog. Created once, without an owner, by the main window it acts on.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    /// The dialog in its design state, acting on main.
    explicit TForm4(OptionsTarget& main);
    ~TForm4() override;

    /// Reads the stored settings and applies them by setting the controls, whose handlers act
    /// on the main window. Without the key only the language buttons are disabled. Throws
    /// vortane::Error at a value that is missing or of the wrong type: what was read before it
    /// stays applied.
    void razm();
    /// Writes the settings in the main window's closing order when the key exists (nothing
    /// otherwise). Throws vortane::Error when the key cannot be written.
    void writeSettings() const;
    /// Switches the interface to the language code ("Eng" or "Rus") from its language file; a
    /// missing or short file is shown in the error box, and what was relabelled stays.
    void landvibor(const QString& code);

    /// The folder of the language files: "Languages" beside the program unless set.
    QString languageFolder() const { return languageFolder_; }
    /// Takes the language files from another folder.
    void setLanguageFolder(const QString& folder) { languageFolder_ = folder; }

    /// Enables or disables the Language group as a construction asks; while one runs (the
    /// construction guard is held) the group stays disabled whatever is asked.
    void setLanguageGroupEnabled(bool enabled);

    /// Relabels the dialog's own controls (and its title) with the lines of a language file;
    /// a control whose line is missing keeps its text.
    void retranslate(const LanguageText& text);

    /// The About box whose caption and credit lines follow the language (null: none).
    void setAboutBox(TAboutBox* about) { AboutBox = about; }
    /// The phase portrait page's "Fat portait" chooses Thin or Fat here; the radio handler then
    /// sets the pen and puts the box in step, which changes nothing more.
    void phasePortraitFatToggled(bool fat);
    /// The pseudo-phase portrait page's "Fat portait", as phasePortraitFatToggled.
    void pseudoPortraitFatToggled(bool fat);

private:
    /// The About box whose caption and credit lines follow the language; null while there is
    /// none.
    TAboutBox* AboutBox = nullptr;

    // Controls, under their design names.
    QGroupBox* GroupBox8 = nullptr;        ///< "General"
    QGroupBox* GroupBox3 = nullptr;        ///< "Language"
    QRadioButton* RadioButton3 = nullptr;  ///< "English"
    QRadioButton* RadioButton4 = nullptr;  ///< "Russian"
    QGroupBox* GroupBox7 = nullptr;        ///< "Menu"
    QCheckBox* CheckBox3 = nullptr;        ///< "Hide Toolbar"
    QGroupBox* GroupBox4 = nullptr;        ///< "Graph": the Schedule page
    QGroupBox* GroupBox1 = nullptr;        ///< "Visual"
    QCheckBox* CheckBox1 = nullptr;        ///< "3D"
    QCheckBox* CheckBox2 = nullptr;        ///< "Legend"
    QGroupBox* GroupBox2 = nullptr;        ///< "Line type"
    QRadioButton* RadioButton1 = nullptr;  ///< "Thin"
    QRadioButton* RadioButton2 = nullptr;  ///< "Fat"
    QGroupBox* GroupBox5 = nullptr;        ///< "Phase portrait"
    QGroupBox* GroupBox9 = nullptr;        ///< "Visual"
    QCheckBox* CheckBox4 = nullptr;        ///< "Legend"
    QGroupBox* GroupBox6 = nullptr;        ///< "Line type"
    QRadioButton* RadioButton5 = nullptr;  ///< "Thin"
    QRadioButton* RadioButton6 = nullptr;  ///< "Fat"
    QCheckBox* CheckBox8 = nullptr;        ///< "Show 2 schedules"
    QGroupBox* GroupBox10 = nullptr;       ///< "Pseudo-phase portait"
    QGroupBox* GroupBox12 = nullptr;       ///< "Visual"
    QCheckBox* CheckBox5 = nullptr;        ///< "Legend"
    QGroupBox* GroupBox11 = nullptr;       ///< "Line type"
    QRadioButton* RadioButton7 = nullptr;  ///< "Thin"
    QRadioButton* RadioButton8 = nullptr;  ///< "Fat"
    QCheckBox* CheckBox9 = nullptr;        ///< "Show 2 schedules"
    QGroupBox* GroupBox13 = nullptr;       ///< "5 Schedules"
    QGroupBox* GroupBox14 = nullptr;       ///< "Line type"
    QRadioButton* RadioButton9 = nullptr;  ///< "Thin"
    QRadioButton* RadioButton10 = nullptr; ///< "Fat"
    QCheckBox* CheckBox6 = nullptr;        ///< "Schedules properties"
    QCheckBox* CheckBox7 = nullptr;        ///< "Show time"
    QCheckBox* TrailCheckBox = nullptr;    ///< "Trail": both portraits animate with a trail
    QPushButton* Button1 = nullptr;        ///< "OK"

public:
    // Handlers: they run when the user clicks and when the program changes a control's state.
    /// Inverts the 3D view of Chart1.
    void CheckBox1Click();
    /// Inverts the legend of Chart1.
    void CheckBox2Click();
    /// Inverts the visibility of ToolBar1, then lays the main window out again.
    void CheckBox3Click();
    /// Inverts the legend of Chart2.
    void CheckBox4Click();
    /// Inverts the legend of Chart3.
    void CheckBox5Click();
    /// The five charts start at 204 (checked) or 139, FiveChartsLeft with them; re-layout.
    void CheckBox6Click();
    /// The time label of the 5 Schedules page is visible exactly when checked.
    void CheckBox7Click();
    /// Chart9 and its "Properties" group visible exactly when checked; re-layout.
    void CheckBox8Click();
    /// Chart10 and its "Properties" group visible exactly when checked; re-layout.
    void CheckBox9Click();
    /// Pen width 1 on the six series of Chart1.
    void RadioButton1Click();
    /// Pen width 2 on the six series of Chart1.
    void RadioButton2Click();
    /// English: switches when Russian is shown, and stores the choice at once.
    void RadioButton3Click();
    /// Russian: switches when English is shown, and stores the choice at once.
    void RadioButton4Click();
    /// Pen width 1 on the phase portrait; its page's "Fat portait" box unchecked.
    void RadioButton5Click();
    /// Pen width 2 on the phase portrait; its page's "Fat portait" box checked.
    void RadioButton6Click();
    /// Pen width 1 on the pseudo-phase portrait; its page's "Fat portait" box unchecked.
    void RadioButton7Click();
    /// Pen width 2 on the pseudo-phase portrait; its page's "Fat portait" box checked.
    void RadioButton8Click();
    /// Pen width 1 on the curve of each of the five charts.
    void RadioButton9Click();
    /// Pen width 2 on the curve of each of the five charts.
    void RadioButton10Click();
    /// "Trail": the next animations of both portraits (and those running) show a fading trail
    /// exactly when checked.
    void TrailCheckBoxClick();
    /// "OK": closes the dialog; every change is already in effect.
    void Button1Click();

private:
    /// The control a Boolean of the settings table keeps; throws vortane::Error for a row the
    /// dialog has none for.
    QAbstractButton* storedControl(const StoredSetting& setting) const;
    void createControls();
    void connectHandlers();
    /// The language switch of a language button: the code, stored at once, then the texts.
    void switchLanguage(const QString& code);
    /// Reads the language file and relabels, throwing at the first missing line.
    void relabel(const QString& code);
    /// Qt's own texts (standard buttons, file dialogs) and the suite's messages in the language code.
    void followQtTexts(const QString& code);
    /// Gives a caption too wide for its check box a second line, moving the boxes below it.
    void fitCaptions();
    /// Says on the Language group why it is greyed while there is no settings key.
    void showLanguageNeedsKey();

    OptionsTarget& main_;
    QString languageFolder_;
    /// What the constructions last asked of the Language group.
    bool languageGroupWanted_ = true;
    /// No settings key was found: the language buttons are greyed and say why.
    bool noKey_ = false;
    QString languageNeedsKey_ = AddedTexts().languageNeedsKey;
};

} // namespace vortane::workstation
