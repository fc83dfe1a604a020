// The loader: Qt's own texts and the suite's catalogs come and go with the interface language,
// also when it changes back and forth at run time, and the sibling programs follow the stored one.
#include "common/settings/settings_key.h"
#include "common/settings/settings_table.h"
#include "common/ui/suite_translations.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using vortane::InterfaceLanguage;

namespace {

// A text of Qt's own catalog (the standard Cancel button).
QString qtCancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

TEST(SuiteTranslations, FollowTheLanguageBackAndForth) {
    const QStringList programs{QStringLiteral("vortane_system")};
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(vortane::useInterfaceLanguage(InterfaceLanguage::Russian, programs));
        EXPECT_EQ(vortane::interfaceLanguage(), InterfaceLanguage::Russian);
        EXPECT_EQ(qtCancel(), QString::fromUtf8("Отмена")) << "round " << round;
        // Asked again, nothing is installed twice and the texts stay.
        EXPECT_TRUE(vortane::useInterfaceLanguage(InterfaceLanguage::Russian, programs));
        EXPECT_EQ(qtCancel(), QString::fromUtf8("Отмена"));

        EXPECT_TRUE(vortane::useInterfaceLanguage(InterfaceLanguage::English, programs));
        EXPECT_EQ(vortane::interfaceLanguage(), InterfaceLanguage::English);
        EXPECT_EQ(qtCancel(), "Cancel") << "round " << round;
    }
}

TEST(SuiteTranslations, AMissingCatalogIsReportedAndTheRestStillInstalled) {
    EXPECT_FALSE(vortane::useInterfaceLanguage(InterfaceLanguage::Russian,
                                               {QStringLiteral("no_such_catalog")}));
    EXPECT_EQ(qtCancel(), QString::fromUtf8("Отмена"));
    vortane::useInterfaceLanguage(InterfaceLanguage::English, {});
}

TEST(SuiteTranslations, SiblingProgramsFollowTheStoredLanguage) {
    const QString keyFile = vortane::workstation::SettingsKey().location();
    QFile::remove(keyFile);
    EXPECT_EQ(vortane::followStoredLanguage({QStringLiteral("Curve_maker")}),
              InterfaceLanguage::English); // no key
    EXPECT_EQ(qtCancel(), "Cancel");
    struct Case {
        const char* stored;
        InterfaceLanguage language;
        const char* cancel;
    };
    // Switching between starts: each value read anew.
    for (const Case& c : {Case{"Rus", InterfaceLanguage::Russian, "Отмена"},
                          Case{"Eng", InterfaceLanguage::English, "Cancel"},
                          Case{"Rus", InterfaceLanguage::Russian, "Отмена"},
                          Case{"Deu", InterfaceLanguage::English, "Cancel"}}) {
        {
            vortane::workstation::SettingsKey key;
            key.writeString(QString::fromLatin1(vortane::workstation::languageValueName),
                            QString::fromLatin1(c.stored));
            key.save();
        }
        EXPECT_EQ(vortane::followStoredLanguage({QStringLiteral("Curve_maker")}), c.language)
            << c.stored;
        EXPECT_EQ(qtCancel(), QString::fromUtf8(c.cancel)) << c.stored;
    }
    QFile::remove(keyFile);
    vortane::useInterfaceLanguage(InterfaceLanguage::English, {});
}
