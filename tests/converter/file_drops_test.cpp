// Tables dropped on the converter's window open as Open data base would open them, the reader
// chosen by the extension; a project or another file is refused.
#include "common/table_formats.h"
#include "common/table_kind.h"
#include "converter/main_form.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

#include <gtest/gtest.h>

using vortane::converter::TForm1;

namespace {

// Plays a whole drag by hand: the enter event first, then the drop, both at the window's centre
// and both carrying one local file's URL. sendEvent() delivers each at once, so the accept flags
// are already final when they are read, and the return value is the window's answer to the drop
// itself.
bool dropped(QWidget& window, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at(window.width() / 2, window.height() / 2);
    // The events keep only a pointer to the mime data, so data has to stay alive in this function
    // until the drop has been handled.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    // The two answers have to agree: a file refused as it enters must not be taken when it is let
    // go, nor the other way round.
    EXPECT_EQ(enter.isAccepted(), drop.isAccepted()) << file.toStdString();
    return drop.isAccepted();
}

} // namespace

TEST(ConverterFileDrops, TablesOpenByTheirExtensionAndOtherFilesAreRefused) {
    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
    vortane::TableStore t;
    t.setCell(0, 0, u"Wave");
    t.setCell(0, 1, u"3,5");
    vortane::writeDataBase(dir.filePath("wave.vsdb"), t);
    // The upper-case extension, like that of macros.XLSM below, requires the choice of reader to
    // ignore case.
    QFile text(dir.filePath("wave.TXT"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Level\r\n7\r\n");
    text.close();
    QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/converter/station.xlsx"),
                dir.filePath("station.xlsx"));
    // Macro-enabled workbooks and templates are workbooks.
    QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/workbook/cases_vba.xlsm"),
                dir.filePath("macros.XLSM"));
    QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/workbook/cases_libreoffice.xltx"),
                dir.filePath("template.xltx"));
    QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/workbook/cases_vba.xltm"),
                dir.filePath("template.xltm"));
    QFile project(dir.filePath("run.vsp"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("1\r\n");
    project.close();

    TForm1 form;
    form.show();
    struct Case {
        const char* file;
        bool opens;
        const char* header; // cell (0, 0) after the drop; null: not checked
    };
    // The file gone.vsdb is never created: a known extension alone does not make a drop succeed.
    const Case cases[] = {
        {"wave.vsdb", true, "Wave"},     {"wave.TXT", true, "Level"},
        {"station.xlsx", true, nullptr}, {"run.vsp", false, nullptr},
        {"gone.vsdb", false, nullptr},   {"macros.XLSM", true, "x"},
        {"template.xltx", true, "x"},    {"template.xltm", true, "x"},
    };
    // One window takes all the drops in turn, so the order counts: run.vsp and gone.vsdb arrive
    // over the table station.xlsx left, and the first cell must still be that table's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString before = form.table().Cells(0, 0);
        EXPECT_EQ(dropped(form, dir.filePath(QLatin1String(c.file))), c.opens);
        if (!c.opens) {
            EXPECT_EQ(form.table().Cells(0, 0), before);
            continue;
        }
        EXPECT_TRUE(form.BaseLoaded);
        if (c.header) {
            EXPECT_EQ(form.table().Cells(0, 0), QLatin1String(c.header));
        }
    }
    // Refusals are silent as well: neither the project nor the absent file may raise a box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ConverterFileDrops, FormulasWithoutResultsAreToldOnceTheGridShowsTheTable) {
    // Formula cells a generator left for the spreadsheet program read as empty; one warning box
    // says how many and where, once the grid shows the table.
    TForm1 form;
    form.show();
    const QAbstractItemModel* grid =
        vortane::testing::control<QTableView>(form, "StringGrid1")->model();
    struct Seen {
        vortane::MessageKind kind;
        QString text;
        QString gridB2; // what the grid showed as the box came up
    };
    std::vector<Seen> seen;
    // A presenter of its own replaces the usual capture because the grid has to be looked at while
    // the box is being raised. Afterwards it would be too late to tell which of the two came
    // first.
    const vortane::MessagePresenter previous = vortane::setMessagePresenter(
        [&](vortane::MessageKind kind, const QString&, const QString& text) {
            // The model counts row, then column, from zero, so index(1, 1) is the spreadsheet's
            // B2.
            seen.push_back({kind, text, grid->data(grid->index(1, 1)).toString()});
        });
    for (const char* name : {"formulas_uncalculated.xlsx", "formulas_uncalculated.ods",
                             "formulas_uncalculated.xls"}) {
        SCOPED_TRACE(name);
        const QString file = QStringLiteral(VORTANE_TEST_DATA "/workbook/") + QLatin1String(name);
        // Each file is opened twice, by a drop and by a direct call with its kind, and both ways
        // must give the same single warning.
        for (const bool drop : {true, false}) {
            seen.clear();
            if (drop)
                EXPECT_TRUE(dropped(form, file));
            else
                EXPECT_TRUE(form.openDataBase(
                    file, QString::fromLatin1(name).endsWith(QLatin1String(".ods"))
                              ? vortane::TableKind::Ods
                              : vortane::TableKind::Workbook));
            // Lets queued work run before the count, so a box raised late, or a second one, is
            // seen too.
            QCoreApplication::processEvents();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].kind, vortane::MessageKind::Warning);
            EXPECT_EQ(seen[0].text,
                      QStringLiteral("\"%1\" is open, but 4 formula cells have no stored result "
                                     "and read as empty (the first: B3); open and save the file "
                                     "in a spreadsheet program to calculate them.")
                          .arg(QLatin1String(name)));
            // B2 already reads 10 at the moment of the warning, so the new table reached the grid
            // before the box did.
            EXPECT_EQ(seen[0].gridB2, "10");
            // The table takes the column first: column 1, row 2 is B3, the cell the message names.
            EXPECT_EQ(form.table().Cells(1, 2), "");
            EXPECT_TRUE(form.BaseLoaded);
        }
    }
    // The presenter refers to seen and grid, both local to this test, so it has to be replaced
    // before they go.
    vortane::setMessagePresenter(previous);
}
