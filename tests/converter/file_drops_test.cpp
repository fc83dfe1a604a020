// Tables dropped on the converter's window open as Open data base would open them, the reader
// chosen by the extension; a project or another file is refused.
#include "common/table_formats.h"
#include "converter/main_form.h"
#include "tests/support/message_capture.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using vortane::converter::TForm1;

namespace {

bool dropped(QWidget& window, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at(window.width() / 2, window.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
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
    const Case cases[] = {
        {"wave.vsdb", true, "Wave"},     {"wave.TXT", true, "Level"},
        {"station.xlsx", true, nullptr}, {"run.vsp", false, nullptr},
        {"gone.vsdb", false, nullptr},   {"macros.XLSM", true, "x"},
        {"template.xltx", true, "x"},    {"template.xltm", true, "x"},
    };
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
    EXPECT_TRUE(boxes.shown.empty());
}
