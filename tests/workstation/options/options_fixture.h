// The main window with its Options dialog, the settings in a folder of the test's own and the
// message boxes captured.
#pragma once

#include "common/settings/settings_table.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/page_animation.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using vortane::testing::optionsDialog;
using vortane::testing::phasePage;
using vortane::testing::schedulePage;

namespace vortane::workstation::testing {

/// The animations' clock: it moves only when a test moves it.
inline qint64 stoppedClock() {
    return 0;
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    void TearDown() override { form.reset(); }

    QString keyFile() const { return dir.filePath(QStringLiteral("SoftWare/Vortane System.conf")); }

    /// The key as a file edited by hand.
    void writeKey(const QByteArray& text) const {
        QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
        QFile f(keyFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    /// A key with every value: the design states except those given, and the language.
    void writeFullKey(const QString& language, const QMap<QString, bool>& changed = {}) const {
        QByteArray text = "[General]\n";
        if (!language.isNull())
            text += "Languages=" + language.toUtf8() + "\n";
        for (const StoredSetting& b : storedBooleans)
            text += QByteArray(b.name) + "=" +
                    (changed.value(QLatin1String(b.name), b.design) ? "1" : "0") + "\n";
        writeKey(text);
    }

    /// The values of the key as QSettings reads them, by name as written.
    QMap<QString, QString> keyValues() const {
        QSettings s(keyFile(), QSettings::IniFormat);
        QMap<QString, QString> values;
        for (const QString& k : s.childKeys())
            values.insert(k, s.value(k).toString());
        return values;
    }

    /// Builds the main window and shows it: the stored settings are applied.
    void start() {
        form = std::make_unique<TForm1>();
        form->resize(1000, 700);
        form->show();
    }

    TForm4& options() const { return *optionsDialog(form); }

    /// Opens a data base of one column of the given values.
    void openColumn(std::initializer_list<double> values) {
        TableStore t;
        t.setCell(0, 0, QStringLiteral("A"));
        int row = 1;
        for (double v : values)
            t.setCell(0, row++, QString::number(v));
        const QString path = dir.filePath(QStringLiteral("db%1.vsdb").arg(++opened_));
        writeDataBase(path, t);
        ASSERT_TRUE(form->openDataBase(path, vortane::TableKind::DataBase));
        schedulePage(form)->animation()->setClock(stoppedClock);
        phasePage(form)->animation()->setClock(stoppedClock);
    }

    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
    std::unique_ptr<TForm1> form;

private:
    int opened_ = 0;
};

} // namespace vortane::workstation::testing
