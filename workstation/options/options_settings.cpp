// The Options dialog and the settings key: reading and applying them at the first show, writing
// them when the main window closes, and the language buttons storing their choice at once.
#include "common/settings/settings_key.h"
#include "common/settings/stored_options.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/options/options_form.h"
#include "workstation/options/options_target.h"

#include <QCheckBox>
#include <QRadioButton>
#include <iterator>
#include <utility>

namespace vortane::workstation {

namespace {

const QString english = QStringLiteral("Eng");
const QString russian = QStringLiteral("Rus");

/// Sets a control as the stored value says. Checking a radio button turns its partner off and
/// runs its handler; unchecking one leaves the pair with neither checked (a key may hold 0 for
/// both), which Qt's exclusive buttons would not allow.
void setStored(QAbstractButton* control, bool checked) {
    auto* radio = qobject_cast<QRadioButton*>(control);
    if (!radio || checked) {
        control->setChecked(checked);
        return;
    }
    if (!radio->isChecked())
        return;
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

} // namespace

void TForm4::razm() {
    SettingsKey key;
    if (!key.exists()) {
        // First run: no language can be kept, so none can be chosen.
        RadioButton3->setEnabled(false);
        RadioButton4->setEnabled(false);
        return;
    }
    main_.setInterfaceLanguage(key.readString(QLatin1String(languageValueName)));

    // The order of reading decides what a damaged key leaves applied. Thin before Fat: a stored
    // Fat turns Thin off again.
    const std::pair<const char*, QAbstractButton*> values[] = {
        {"HT", CheckBox3},
        {"GraphLegend", CheckBox2},
        {"Graph3D", CheckBox1},
        {"PPlegend", CheckBox4},
        {"PPPlegend", CheckBox5},
        {"5GRGraphsProperties", CheckBox6},
        {"5GRTimeShow", CheckBox7},
        {"GraphLineTypeThin", RadioButton1},
        {"GraphLineTypeFat", RadioButton2},
        {"PPLineTypeThin", RadioButton5},
        {"PPLineTypeFat", RadioButton6},
        {"PPPLineTypeThin", RadioButton7},
        {"PPPLineTypeFat", RadioButton8},
        {"5GraphsLineTypeThin", RadioButton9},
        {"5GraphsLineTypeFat", RadioButton10},
        {"PP2GS", CheckBox8},
        {"PPP2GS", CheckBox9},
    };
    try {
        for (const auto& [name, control] : values)
            setStored(control, key.readBool(QLatin1String(name)));
        // Keys written before the trail existed have no value for it: it stays off.
        const QString trail = QLatin1String(trailValueName);
        setStored(TrailCheckBox, !key.storedName(trail).isEmpty() && key.readBool(trail));
    } catch (const Error&) {
        // The stored language is not applied after a failed reading, so English is what shows;
        // saying so keeps the Russian button working.
        if (main_.interfaceLanguage() == russian)
            main_.setInterfaceLanguage(english);
        throw;
    }
    main_.checkPhaseFatPortrait(RadioButton6->isChecked());
}

void TForm4::writeSettings() const {
    SettingsKey key;
    if (!key.exists())
        return;
    const std::pair<const char*, bool> values[] = {
        {"HT", CheckBox3->isChecked()},
        {"GraphLegend", CheckBox2->isChecked()},
        {"Graph3D", CheckBox1->isChecked()},
        {"PPLegend", CheckBox4->isChecked()},
        {"PPPLegend", CheckBox5->isChecked()},
        {"5GRGraphsProperties", CheckBox6->isChecked()},
        {"5GRTimeShow", CheckBox7->isChecked()},
        {"PP2GS", CheckBox8->isChecked()},
        {"PPP2GS", CheckBox9->isChecked()},
        {"GraphLineTypeThin", RadioButton1->isChecked()},
        {"GraphLineTypeFat", !RadioButton1->isChecked()},
        {"PPLineTypeThin", RadioButton5->isChecked()},
        {"PPLineTypeFat", !RadioButton5->isChecked()},
        {"PPPLineTypeThin", RadioButton7->isChecked()},
        {"PPPLineTypeFat", !RadioButton7->isChecked()},
        {"5GraphsLineTypeThin", RadioButton9->isChecked()},
        {"5GraphsLineTypeFat", !RadioButton9->isChecked()},
        {trailValueName, TrailCheckBox->isChecked()},
    };
    static_assert(std::size(values) == storedBooleans.size());
    for (const auto& [name, value] : values)
        key.writeBool(QLatin1String(name), value);
    key.save();
}

void TForm4::RadioButton3Click() {
    // landvibor checks these buttons itself: the language it switches to is already set then.
    if (main_.interfaceLanguage() == russian)
        switchLanguage(english);
}

void TForm4::RadioButton4Click() {
    if (main_.interfaceLanguage() == english)
        switchLanguage(russian);
}

void TForm4::switchLanguage(const QString& code) {
    main_.setInterfaceLanguage(code);
    try {
        SettingsKey key;
        if (key.exists()) {
            key.writeString(QLatin1String(languageValueName), code);
            key.save();
        }
    } catch (const Error& e) {
        // The choice could not be kept; the interface still switches for this run.
        showError(this, e.message());
    }
    landvibor(code);
}

} // namespace vortane::workstation
