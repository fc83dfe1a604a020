// Every kind of table the Open dialog reads opens the same way from the command line ("Open
// with" in a file manager), a drop, Recent files and the dialog's "All supported files" and
// "All files"; a file that holds no table says so and leaves the table loaded before, its
// choosers and the Construct buttons as they were.
#include "common/settings/settings_key.h"
#include "common/table_formats.h"
#include "common/table_kind.h"
#include "common/table_model.h"
#include "common/ui/recent_files.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/drop_files.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "tests/support/write_file.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using vortane::TableKind;
using vortane::testing::answerFileDialog;
using vortane::testing::control;
using vortane::testing::schedulePage;
using vortane::workstation::TForm1;

namespace {

/// The ways a user opens a data base without choosing its reader.
enum class Way { CommandLine, Drop, Recent, AllSupported, AllFiles, WorkbookFilter };

const char* nameOf(Way way) {
    switch (way) {
    case Way::CommandLine:
        return "command line";
    case Way::Drop:
        return "drop";
    case Way::Recent:
        return "Recent files";
    case Way::AllSupported:
        return "All supported files";
    case Way::AllFiles:
        return "All files";
    case Way::WorkbookFilter:
        return "Excel files";
    }
    return "";
}

/// The filter index (from 0, as the dialog lists them) of "All supported files".
constexpr int allSupportedFilter =
    static_cast<int>(vortane::OpenFilterAfterKinds::AllSupported) - 1;

class OpenWaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        // Recent files are kept only in an existing key, as installing creates it.
        vortane::workstation::SettingsKey key;
        vortane::workstation::writeInstalledValues(key, QStringLiteral("Eng"));
        ASSERT_TRUE(vortane::workstation::SettingsKey().exists());
        vortane::TableStore wave;
        wave.setCell(0, 0, u"Wave");
        wave.setCell(1, 0, u"Other");
        for (int i = 1; i <= 12; ++i) {
            wave.setCell(0, i, QString::number(i * 3));
            wave.setCell(1, i, QString::number(i));
        }
        loaded = dir.filePath(QStringLiteral("loaded.vsdb"));
        vortane::writeDataBase(loaded, wave);
    }

    QString copy(const char* fixture, const QString& name) {
        QString target = dir.filePath(name);
        QFile::remove(target);
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/") + QLatin1String(fixture), target))
            << fixture;
        return target;
    }

    QString write(const QString& name, const QByteArray& bytes) {
        return vortane::testing::writeFile(dir.filePath(name), bytes);
    }

    /// Opens file the way given in a window of its own (the command line starts it with the
    /// file); the window, shown.
    std::unique_ptr<TForm1> openBy(Way way, const QString& file) {
        auto f =
            std::make_unique<TForm1>(way == Way::CommandLine ? QStringList{file} : QStringList{});
        f->show();
        openIn(*f, way, file);
        return f;
    }

    /// Opens file the way given in a window that is already open (the command line: nothing).
    void openIn(TForm1& f, Way way, const QString& file) {
        switch (way) {
        case Way::CommandLine:
            return;
        case Way::Drop:
            vortane::testing::dropFiles(f, {file});
            return;
        case Way::Recent: {
            vortane::workstation::RecentFiles(QStringLiteral("Recent files")).add(file);
            emit control<QMenu>(f, "File1")->aboutToShow(); // as the user opens the File menu
            const QList<QAction*> items = control<QMenu>(f, "RecentFiles1")->actions();
            ASSERT_FALSE(items.isEmpty());
            ASSERT_TRUE(items.first()->isEnabled());
            items.first()->trigger();
            return;
        }
        case Way::AllSupported:
        case Way::AllFiles:
        case Way::WorkbookFilter: {
            const int filter = way == Way::WorkbookFilter
                                   ? vortane::openFilterIndex(TableKind::Workbook) - 1
                               : way == Way::AllSupported ? allSupportedFilter
                                                          : allSupportedFilter + 1;
            answerFileDialog(f, "OpenDialog1", file, nullptr, [filter, file](QFileDialog& dialog) {
                dialog.selectNameFilter(dialog.nameFilters().value(filter));
                // The filter chosen lists the file: the user sees it to pick it.
                const QString chosen = dialog.selectedNameFilter();
                const QStringList patterns =
                    chosen.mid(chosen.indexOf(u'(') + 1).chopped(1).split(u' ');
                EXPECT_TRUE(QDir::match(patterns, QFileInfo(file).fileName()))
                    << chosen.toStdString() << " does not list " << file.toStdString();
            });
            f.ActionList1.OpenAction->trigger();
            return;
        }
        }
    }

    /// What the grid shows in a cell.
    static QString shown(TForm1& f, int column, int row) {
        const auto* model = f.session().gridModel();
        return model->data(model->index(row, column)).toString();
    }

    QTemporaryDir settings;
    QTemporaryDir dir;
    QString loaded;
    vortane::testing::MessageCapture boxes;
};

/// A file and what its table shows.
struct Table {
    QString file;
    TableKind kind;         ///< the reader that tells what the grid must show
    QStringList headers;    ///< row 0, from column 0
    QList<Way> refusedWays; ///< ways that do not take this file
};

} // namespace

TEST_F(OpenWaysTest, EveryKindOpensFromEveryWayAndTheGridShowsItsValues) {
    const Table tables[] = {
        {copy("converter/station.xlsx", QStringLiteral("станция.xlsx")),
         TableKind::Workbook,
         {"time", "voltage", "current"},
         {}},
        {copy("workbook/cases_libreoffice.xls", QStringLiteral("cases.xls")),
         TableKind::Workbook,
         {"x", "2x", "text"},
         {}},
        {copy("workstation/three.vsdb", QStringLiteral("замер.vsdb")),
         TableKind::DataBase,
         {"Time"},
         {}},
        {write(QStringLiteral("уровень.txt"), "Level\r\n7\r\n8\r\n"),
         TableKind::Text,
         {"Level"},
         {}},
        {copy("csv/semicolon_decimal_comma.csv", QStringLiteral("станция.csv")),
         TableKind::Csv,
         {"Time", "U", "I"},
         {}},
        {copy("csv/comma_decimal_point.csv", QStringLiteral("RUN.CSV")), TableKind::Csv, {}, {}},
        {copy("ods/station.ods", QStringLiteral("станция.ods")),
         TableKind::Ods,
         {"Time", "U", "I"},
         {}},
        // Names that lie or tell nothing: the content decides. The command line keeps to the
        // extension (an unknown one loads nothing), a drop takes a spreadsheet package by its
        // content and refuses a text it cannot name.
        {copy("ods/station.ods", QStringLiteral("sheet.xlsx")),
         TableKind::Ods,
         {"Time", "U", "I"},
         {Way::CommandLine}},
        {copy("converter/station.xlsx", QStringLiteral("book.ods")),
         TableKind::Workbook,
         {"time", "voltage", "current"},
         {}},
        {copy("ods/station.ods", QStringLiteral("sheet.dat")),
         TableKind::Ods,
         {"Time", "U", "I"},
         {Way::CommandLine, Way::AllSupported}},
        {copy("workstation/three.vsdb", QStringLiteral("three.dat")),
         TableKind::DataBase,
         {"Time"},
         {Way::CommandLine, Way::Drop, Way::AllSupported}},
        {copy("csv/semicolon_decimal_comma.csv", QStringLiteral("station")),
         TableKind::Csv,
         {"Time", "U", "I"},
         {Way::CommandLine, Way::Drop, Way::AllSupported}},
        {write(QStringLiteral("level"), "Wave\r\n1,5\r\n2\r\n"),
         TableKind::Text,
         {"Wave"},
         {Way::CommandLine, Way::Drop, Way::AllSupported}},
    };
    for (const Table& t : tables) {
        vortane::TableStore expected;
        vortane::readTable(t.kind, t.file, expected);
        ASSERT_GT(expected.rowCount(), 1) << t.file.toStdString();
        for (Way way :
             {Way::CommandLine, Way::Drop, Way::Recent, Way::AllSupported, Way::AllFiles}) {
            SCOPED_TRACE(QFileInfo(t.file).fileName().toStdString() + " by " + nameOf(way));
            // The dialog's "All supported files" lists only the known extensions: a name of
            // another is not offered there.
            if (t.refusedWays.contains(way) && way == Way::AllSupported)
                continue;
            boxes.clear();
            auto f = openBy(way, t.file);
            if (t.refusedWays.contains(way)) {
                EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 0);
                EXPECT_FALSE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
                continue;
            }
            EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
            EXPECT_EQ(f->session().table().columnCount(), expected.columnCount());
            EXPECT_EQ(f->session().table().rowCount(), expected.rowCount());
            for (int c = 0; c < t.headers.size(); ++c)
                EXPECT_EQ(shown(*f, c, 0), t.headers.at(c)) << c;
            // Every cell of the first rows shows what the file's reader reads.
            for (int c = 0; c < expected.columnCount(); ++c)
                for (int r = 0; r < std::min<qsizetype>(expected.rowCount(), 4); ++r)
                    EXPECT_EQ(shown(*f, c, r), expected.Cells(c, r)) << c << "," << r;
            EXPECT_FALSE(shown(*f, 0, 1).isEmpty());
            EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(),
                      expected.columnCount());
            EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
            EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());
            EXPECT_EQ(f->windowTitle(),
                      TForm1::designCaption() + " - " + QFileInfo(t.file).fileName());
        }
    }
}

TEST_F(OpenWaysTest, MacroEnabledWorkbooksAndTemplatesOpenFromEveryWayAsTheirWorkbook) {
    vortane::TableStore expected;
    vortane::readTable(TableKind::Workbook,
                       QStringLiteral(VORTANE_TEST_DATA "/workbook/cases_libreoffice.xlsx"),
                       expected);
    ASSERT_GT(expected.rowCount(), 4);
    // Any case of the extension: Excel writes them in capitals, too.
    const QString files[] = {
        copy("workbook/cases_libreoffice.xltx", QStringLiteral("шаблон.xltx")),
        copy("workbook/cases_libreoffice.xlsm", QStringLiteral("BOOK.XLSM")),
        copy("workbook/cases_vba.xlsm", QStringLiteral("macros.xlsm")),
        copy("workbook/cases_vba.xltm", QStringLiteral("template.Xltm")),
    };
    for (const QString& file : files) {
        for (Way way : {Way::CommandLine, Way::Drop, Way::Recent, Way::AllSupported, Way::AllFiles,
                        Way::WorkbookFilter}) {
            SCOPED_TRACE(QFileInfo(file).fileName().toStdString() + " by " + nameOf(way));
            boxes.clear();
            auto f = openBy(way, file);
            EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
            const vortane::TableStore& table = f->session().table();
            ASSERT_EQ(table.columnCount(), expected.columnCount());
            ASSERT_EQ(table.rowCount(), expected.rowCount());
            for (int c = 0; c < expected.columnCount(); ++c)
                for (qsizetype r = 0; r < expected.rowCount(); ++r)
                    EXPECT_EQ(table.Cells(c, r), expected.Cells(c, r)) << c << "," << r;
            EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(),
                      expected.columnCount());
            EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
            EXPECT_EQ(f->windowTitle(),
                      TForm1::designCaption() + " - " + QFileInfo(file).fileName());
        }
    }
}

TEST_F(OpenWaysTest, AFileOfNoTableSaysSoAndKeepsTheTableTheChoosersAndTheConstructState) {
    const struct {
        QString file;
        TableKind designFilter; // the dialog's filter of its kind
    } empties[] = {
        {write(QStringLiteral("empty.vsdb"), ""), TableKind::DataBase},
        {write(QStringLiteral("blank.vsdb"), "\r\n  \r\n\t\r\n"), TableKind::DataBase},
        {write(QStringLiteral("counts only.vsdb"), "2\r\n3\r\n"), TableKind::DataBase},
        {write(QStringLiteral("marked.vsdb"), "\xEF\xBB\xBF"), TableKind::DataBase},
        {write(QStringLiteral("empty.txt"), ""), TableKind::Text},
        {write(QStringLiteral("blank.txt"), " \r\n\r\n"), TableKind::Text},
        {write(QStringLiteral("пусто.csv"), ""), TableKind::Csv},
        {write(QStringLiteral("separators.csv"), ";;\r\n;;\r\n"), TableKind::Csv},
        {write(QStringLiteral("empty.xlsx"), ""), TableKind::Workbook},
        {copy("ods/empty_first_sheet.ods", QStringLiteral("empty sheet.ods")), TableKind::Ods},
    };
    for (const auto& e : empties) {
        for (std::optional<Way> way :
             {std::optional<Way>(), std::optional<Way>(Way::Drop), std::optional<Way>(Way::Recent),
              std::optional<Way>(Way::AllSupported)}) {
            SCOPED_TRACE(QFileInfo(e.file).fileName().toStdString() + " by " +
                         (way ? nameOf(*way) : "its filter"));
            TForm1 f;
            f.show();
            ASSERT_TRUE(f.openDataBase(loaded, TableKind::DataBase));
            // A schedule drawn: opening a data base would clear it.
            control<QPushButton>(schedulePage(f), "consGraph")->click();
            ASSERT_TRUE(f.ActionList1.ClearAction->isEnabled());
            const QString title = f.windowTitle();
            boxes.clear();

            if (way)
                openIn(f, *way, e.file);
            else
                EXPECT_FALSE(f.openDataBase(e.file, e.designFilter));

            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.lastIsError());
            EXPECT_EQ(boxes.lastText(), vortane::noTableMessage(e.file));
            EXPECT_FALSE(boxes.lastText().contains(QStringLiteral("List index")));
            EXPECT_EQ(f.session().table().columnCount(), 2);
            EXPECT_EQ(f.session().table().rowCount(), 13);
            EXPECT_EQ(shown(f, 0, 0), "Wave");
            EXPECT_EQ(shown(f, 1, 12), "12");
            EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 2);
            EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
            EXPECT_TRUE(f.ActionList1.ClearAction->isEnabled()); // the schedule is still drawn
            EXPECT_TRUE(f.ActionList1.SaveProjectasAction->isEnabled());
            EXPECT_EQ(f.windowTitle(), title);
        }
        // From the command line the window opens as without a file.
        SCOPED_TRACE(QFileInfo(e.file).fileName().toStdString() + " by the command line");
        boxes.clear();
        TForm1 f({e.file});
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.lastText(), vortane::noTableMessage(e.file));
        EXPECT_EQ(f.session().table().columnCount(), 1);
        EXPECT_EQ(f.session().table().rowCount(), 1);
        EXPECT_FALSE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
        EXPECT_EQ(f.windowTitle(), TForm1::designCaption());
    }
}

TEST_F(OpenWaysTest, AllFilesSaysWhichFileItCannotReadAndChangesNothing) {
    TForm1 f;
    f.show();
    ASSERT_TRUE(f.openDataBase(loaded, TableKind::DataBase));
    const QString picture =
        write(QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    boxes.clear();
    openIn(f, Way::AllFiles, picture);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.lastText(), vortane::unknownTableKindMessage(picture));
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("photo.png")));
    EXPECT_EQ(shown(f, 0, 0), "Wave");
    EXPECT_EQ(f.windowTitle(), TForm1::designCaption() + " - loaded.vsdb");
}
