// The Options dialog and the settings key: reading and applying them at the first show, writing
// them when the main window closes, and the language buttons storing their choice at once.
#include "common/settings/settings_key.h"
#include "common/settings/settings_table.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/options/options_form.h"
#include "workstation/options/options_target.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <iterator>
#include <string_view>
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

QAbstractButton* TForm4::storedControl(const StoredSetting& setting) const {
    // The dialog's control of each Boolean of the settings table.
    const std::pair<const char*, QAbstractButton*> controls[] = {
        {"HT", CheckBox3},
        {"GraphLegend", CheckBox2},
        {"Graph3D", CheckBox1},
        {"PPLegend", CheckBox4},
        {"PPPLegend", CheckBox5},
        {"5GRGraphsProperties", CheckBox6},
        {"5GRTimeShow", CheckBox7},
        {"PP2GS", CheckBox8},
        {"PPP2GS", CheckBox9},
        {"GraphLineTypeThin", RadioButton1},
        {"GraphLineTypeFat", RadioButton2},
        {"PPLineTypeThin", RadioButton5},
        {"PPLineTypeFat", RadioButton6},
        {"PPPLineTypeThin", RadioButton7},
        {"PPPLineTypeFat", RadioButton8},
        {"5GraphsLineTypeThin", RadioButton9},
        {"5GraphsLineTypeFat", RadioButton10},
        {trailValueName, TrailCheckBox},
    };
    static_assert(std::size(controls) == storedBooleanCount);
    for (const auto& [name, control] : controls)
        if (std::string_view(name) == setting.name)
            return control;
    throw Error(QCoreApplication::translate("TForm4", "The Options dialog has no control for '%1'")
                    .arg(QLatin1String(setting.name)));
}

void TForm4::razm() {
    SettingsKey key;
    if (!key.exists()) {
        // First run: no language can be kept, so none can be chosen.
        RadioButton3->setEnabled(false);
        RadioButton4->setEnabled(false);
        noKey_ = true;
        showLanguageNeedsKey();
        return;
    }
    main_.setInterfaceLanguage(key.readString(QLatin1String(languageValueName)));

    // The order of reading decides what a damaged key leaves applied.
    try {
        for (const StoredSetting* setting : storedSettingsInReadOrder)
            if (setting->type == StoredType::Boolean)
                setStored(storedControl(*setting), readStoredBoolean(key, *setting));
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
    for (const StoredSetting& setting : storedSettings) {
        if (!setting.writtenOnClose)
            continue;
        const StoredSetting* partner =
            setting.writtenAsNotOf ? storedSetting(setting.writtenAsNotOf) : nullptr;
        const bool value =
            partner ? !storedControl(*partner)->isChecked() : storedControl(setting)->isChecked();
        key.writeBool(QLatin1String(setting.name), value);
    }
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
