// The settings key over QSettings, in a folder of the test's own: where it lies, when it exists,
// names in any letter case, the two read errors, and saving.
#include "common/vortane_error.h"
#include "common/settings/settings_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

using vortane::workstation::SettingsKey;

namespace {

// The cases put a key file into a temporary folder, by hand or through SettingsKey, and check what
// SettingsKey reads from it or writes back. SetUp redirects the per-user settings path of
// QSettings before a case constructs its first key, and writeKey and keyText work on the same file
// directly, past the class under test. Errors are caught as exceptions and compared by message,
// because the message tells a value that is absent from one of the wrong type.
class SettingsKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The path is static state of QSettings and applies to objects constructed afterwards, so
        // it must be set before any SettingsKey exists.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }

    QString keyFile() const { return dir.filePath(QStringLiteral("SoftWare/Vortane System.conf")); }

    /// The key as a hand-edited file.
    void writeKey(const QByteArray& text) const {
        // QFile creates a file but not the folder above it, so the folder comes first.
        QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
        QFile f(keyFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when f goes out of scope, so the text is written out before the
        // caller constructs a key.
        f.write(text);
    }

    QByteArray keyText() const {
        QFile f(keyFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    /// The message of the error reading name as a Boolean throws, or nothing.
    static std::optional<QString> boolError(const SettingsKey& key, const QString& name) {
        try {
            key.readBool(name);
        } catch (const vortane::Error& e) {
            return e.message();
        }
        // Reaching this point means that the read succeeded. The value is dropped, so callers who
        // need it read again.
        return std::nullopt;
    }

    QTemporaryDir dir;
};

TEST_F(SettingsKeyTest, TheKeyIsAFileUnderSoftWareCreatedOnlyBySaving) {
    {
        // The inner block destroys the key before the folder is inspected, so a write put off
        // until destruction would be noticed too.
        SettingsKey key;
        EXPECT_EQ(QFileInfo(key.location()).absoluteFilePath(),
                  QFileInfo(keyFile()).absoluteFilePath());
        EXPECT_FALSE(key.exists());
        // The two kinds of value differ when absent: a Boolean throws, while a string reads as
        // empty.
        EXPECT_EQ(boolError(key, QStringLiteral("HT")), "Failed to get data for 'HT'");
        EXPECT_EQ(key.readString(QStringLiteral("Languages")), "");
    }
    EXPECT_FALSE(QFileInfo::exists(keyFile())); // reading creates nothing

    SettingsKey key;
    key.writeBool(QStringLiteral("HT"), true);
    key.writeBool(QStringLiteral("Graph3D"), false);
    key.writeString(QStringLiteral("Languages"), QStringLiteral("Rus"));
    key.save();
    EXPECT_TRUE(key.exists());
    // Booleans as the integers 1 and 0, the language as text, all in the top group.
    const QByteArray text = keyText();
    EXPECT_TRUE(text.startsWith("[General]")) << text.constData();
    EXPECT_TRUE(text.contains("HT=1")) << text.constData();
    EXPECT_TRUE(text.contains("Graph3D=0")) << text.constData();
    EXPECT_TRUE(text.contains("Languages=Rus")) << text.constData();
    // A second SettingsKey must see the value, not just the object that wrote it.
    EXPECT_TRUE(SettingsKey().readBool(QStringLiteral("HT")));
}

TEST_F(SettingsKeyTest, AFolderOfThatNameIsNoKey) {
    // mkpath turns the last part into a folder as well, so the path exists but is not a file.
    QDir(dir.path()).mkpath(QStringLiteral("SoftWare/Vortane System.conf"));
    EXPECT_FALSE(SettingsKey().exists());
}

TEST_F(SettingsKeyTest, NamesMatchWithoutRegardToCase) {
    // The two names differ by one letter P, not just in case, so each lookup has to match the full
    // name: PPLegend finds the 1 and PPPLegend the 0.
    writeKey("[General]\nPPlegend=1\nppplegend=0\n");
    {
        SettingsKey key;
        EXPECT_TRUE(key.readBool(QStringLiteral("PPLegend")));
        EXPECT_FALSE(key.readBool(QStringLiteral("PPPLegend")));
        EXPECT_EQ(key.storedName(QStringLiteral("PPLEGEND")), "PPlegend");
        // Written under the other spelling, it is still one value.
        key.writeBool(QStringLiteral("PPLegend"), false);
        key.save();
    }
    const QByteArray text = keyText();
    EXPECT_TRUE(text.contains("PPLegend=0")) << text.constData();
    // This search does respect case. PPLegend has a capital L and ppplegend has small letters, so
    // a hit could only be the old spelling.
    EXPECT_FALSE(text.contains("PPlegend")) << text.constData();
    EXPECT_FALSE(SettingsKey().readBool(QStringLiteral("PPlegend")));
}

TEST_F(SettingsKeyTest, TwoSpellingsEditedByHandBecomeOneWhenWritten) {
    writeKey("[General]\nPPlegend=1\nPPLEGEND=1\n");
    SettingsKey key;
    key.writeBool(QStringLiteral("PPLegend"), false);
    key.save();
    // Comparing the full list shows that both hand-written spellings are gone and that the one
    // last written took their place.
    EXPECT_EQ(SettingsKey().names(), QStringList{QStringLiteral("PPLegend")});
}

// One line of the file and what reading HT from it gives. The value counts only where error is
// null.
struct BoolCase {
    const char* stored; // the line in the file
    bool value;
    const char* error; // expected message, or null
};

// GoogleTest finds this overload by argument type and prints the stored line as the parameter,
// instead of the bytes of the struct.
void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << c.stored;
}

class SettingsKeyBoolTest : public SettingsKeyTest,
                            public ::testing::WithParamInterface<BoolCase> {};

TEST_P(SettingsKeyBoolTest, ABooleanIsAnIntegerAndAnythingElseIsTheWrongType) {
    const BoolCase& c = GetParam();
    writeKey(QByteArray("[General]\n") + c.stored + "\n");
    SettingsKey key;
    const std::optional<QString> error = boolError(key, QStringLiteral("HT"));
    if (c.error) {
        // An empty optional is unequal to any string, so a read that wrongly succeeds fails here
        // as well.
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.stored;
    } else {
        // With an unexpected error the test has to stop, since the next line would throw the same
        // error outside any handler.
        ASSERT_EQ(error, std::nullopt) << c.stored;
        EXPECT_EQ(key.readBool(QStringLiteral("HT")), c.value) << c.stored;
    }
}

// Any integer other than 0 is true, so 7 and -1 count. QSettings splits "1, 0" at the comma into a
// list, which is the wrong type, and takes @Invalid() as an invalid variant, which counts as
// absent just like a file without HT.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, SettingsKeyBoolTest,
    ::testing::Values(BoolCase{"HT=1", true, nullptr}, BoolCase{"HT=0", false, nullptr},
                      BoolCase{"HT=7", true, nullptr}, BoolCase{"HT=-1", true, nullptr},
                      BoolCase{"ht = 1", true, nullptr},
                      BoolCase{"HT=yes", false, "Invalid data type for 'HT'"},
                      BoolCase{"HT=true", false, "Invalid data type for 'HT'"},
                      BoolCase{"HT=", false, "Invalid data type for 'HT'"},
                      BoolCase{"HT=1.5", false, "Invalid data type for 'HT'"},
                      BoolCase{"HT=1, 0", false, "Invalid data type for 'HT'"},
                      BoolCase{"HT=@Invalid()", false, "Failed to get data for 'HT'"},
                      BoolCase{"Graph3D=1", false, "Failed to get data for 'HT'"}));

TEST_F(SettingsKeyTest, TheLanguageIsTextAndAListIsTheWrongType) {
    writeKey("[General]\nLanguages=Rus\n");
    EXPECT_EQ(SettingsKey().readString(QStringLiteral("languages")), "Rus");

    // A present but empty language gives the same empty text as an absent one, not an error.
    writeKey("[General]\nLanguages=\nHT=1\n");
    EXPECT_EQ(SettingsKey().readString(QStringLiteral("Languages")), "");

    writeKey("[General]\nLanguages=Eng, Rus\nHT=1\nGraph3D=1\n");
    try {
        SettingsKey().readString(QStringLiteral("Languages"));
        // Runs only when nothing was thrown; without it, a list that was accepted would pass
        // unnoticed.
        ADD_FAILURE() << "a list read as text";
    } catch (const vortane::Error& e) {
        EXPECT_EQ(e.message(), "Invalid data type for 'Languages'");
    }
    // The raw text is available even where readString refuses the value, with the list joined
    // again by a comma and a space.
    EXPECT_EQ(SettingsKey().rawText(QStringLiteral("Languages")), "Eng, Rus");
}

TEST_F(SettingsKeyTest, OtherFilesNeverStandInForTheKeysValues) {
    // QSettings would otherwise fall back to the organisation's file and the system's folder.
    QFile org(dir.filePath(QStringLiteral("SoftWare.conf")));
    ASSERT_TRUE(org.open(QIODevice::WriteOnly));
    org.write("[General]\nHT=1\nLanguages=Rus\n");
    org.close();
    // The key file exists but holds no values, so a 1 or Rus read below could only come from the
    // organisation's file.
    writeKey("[General]\n");
    SettingsKey key;
    EXPECT_EQ(boolError(key, QStringLiteral("HT")), "Failed to get data for 'HT'");
    EXPECT_EQ(key.readString(QStringLiteral("Languages")), "");
}

TEST_F(SettingsKeyTest, AKeyThatCannotBeWrittenIsAnErrorAndStaysAsItWas) {
    // Permissions do not stop the superuser the tests may run as; a file system that takes no
    // new files does: the key is a link into /proc, where no temporary file can be made.
    QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), keyFile()));
    SettingsKey key;
    // The link counts as an existing key because its target is a file, so the failure that follows
    // comes from saving and not from a missing key.
    ASSERT_TRUE(key.exists());
    key.writeBool(QStringLiteral("HT"), true);
    try {
        key.save();
        ADD_FAILURE() << "saved into /proc";
    } catch (const vortane::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot save the settings to")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Vortane System.conf")));
    }
    // Had saving put a new file in place of the key, the link would be gone.
    EXPECT_TRUE(QFileInfo(keyFile()).isSymLink());
}

} // namespace

// ---- the table of settings ---------------------------------------------------------------------

namespace {

using vortane::workstation::StoredSetting;
using vortane::workstation::storedSettings;
using vortane::workstation::StoredType;

} // namespace

TEST(SettingsTable, EveryValueHasOneNameOneReadingPlaceAndAPartnerThatExists) {
    std::vector<int> orders;
    QStringList names;
    for (const StoredSetting& s : storedSettings) {
        SCOPED_TRACE(s.name);
        const QString name = QLatin1String(s.name);
        // Names are matched without regard to case: two rows must not name one value.
        EXPECT_FALSE(names.contains(name, Qt::CaseInsensitive));
        names << name;
        // The reading finds the value written under name.
        EXPECT_EQ(QString::fromLatin1(s.readName).compare(name, Qt::CaseInsensitive), 0);
        orders.push_back(s.readOrder);
        if (s.writtenAsNotOf) {
            const StoredSetting* partner = vortane::workstation::storedSetting(s.writtenAsNotOf);
            ASSERT_NE(partner, nullptr);
            EXPECT_EQ(partner->type, StoredType::Boolean);
            EXPECT_NE(partner->design, s.design);
            // Thin is read first: a stored Fat then turns it off again.
            EXPECT_LT(partner->readOrder, s.readOrder);
            EXPECT_EQ(partner->writtenAsNotOf, nullptr);
        }
        // Only the language is written when it is chosen rather than at the close.
        EXPECT_EQ(s.writtenOnClose, s.type == StoredType::Boolean);
    }
    std::sort(orders.begin(), orders.end());
    for (std::size_t i = 0; i < orders.size(); ++i)
        EXPECT_EQ(orders[i], static_cast<int>(i));
    // The language is read first, before any value can stop the reading.
    EXPECT_EQ(vortane::workstation::storedSettingsInReadOrder.front()->name,
              std::string_view(vortane::workstation::languageValueName));
}

TEST_F(SettingsKeyTest, ABooleanIsReadUnderItsReadSpellingAndAMissingOptionalOneAsItsDesign) {
    const StoredSetting& legend = *vortane::workstation::storedSetting("PPLegend");
    const StoredSetting& trail =
        *vortane::workstation::storedSetting(vortane::workstation::trailValueName);
    ASSERT_TRUE(legend.required);
    ASSERT_FALSE(trail.required);
    struct Case {
        const char* key;
        const StoredSetting& setting;
        std::optional<bool> value; // nothing: the reading stops
        const char* message;
    };
    const Case cases[] = {
        {"[General]\nPPLegend=1\n", legend, true, ""},
        {"[General]\nPPlegend=0\n", legend, false, ""},
        {"[General]\nHT=1\n", legend, std::nullopt, "Failed to get data for 'PPlegend'"},
        {"[General]\nPPLEGEND=x\n", legend, std::nullopt, "Invalid data type for 'PPlegend'"},
        {"[General]\nHT=1\n", trail, trail.design, ""},
        {"[General]\ntrail=1\n", trail, true, ""},
        {"[General]\nTrail=x\n", trail, std::nullopt, "Invalid data type for 'Trail'"},
    };
    int padding = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each key one line longer: QSettings takes a file of the same size and time for the one
        // it has read already.
        writeKey(QByteArray(c.key) + QByteArray(++padding, '\n'));
        const SettingsKey key;
        try {
            const bool value = vortane::workstation::readStoredBoolean(key, c.setting);
            EXPECT_EQ(std::optional<bool>(value), c.value);
        } catch (const vortane::Error& e) {
            EXPECT_EQ(c.value, std::nullopt);
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(SettingsKeyTest, InstallingWritesEveryValueOfTheTableOnceAtItsDesignState) {
    {
        SettingsKey key;
        vortane::workstation::writeInstalledValues(key, QStringLiteral("Rus"));
    }
    const SettingsKey key;
    EXPECT_EQ(key.names().size(), static_cast<qsizetype>(storedSettings.size()));
    for (const StoredSetting& s : storedSettings) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(key.storedName(QLatin1String(s.name)), QLatin1String(s.name));
        if (s.type == StoredType::Text)
            EXPECT_EQ(key.readString(QLatin1String(s.name)), QStringLiteral("Rus"));
        else
            EXPECT_EQ(key.readBool(QLatin1String(s.name)), s.design);
    }
}
