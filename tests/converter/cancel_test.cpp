// Cancel in the busy dialog: a cancelled open leaves the table and the commands as they were, a
// cancelled conversion leaves an existing target as it was, nothing beside it, and no message.
#include "tests/converter/converter_test_support.h"
#include "tests/support/press_cancel.h"
#include "tests/support/window_access.h"

#include <QAction>

using vortane::TableKind;
using vortane::openFilterIndex;
using vortane::testing::control;

using namespace vortane::converter;
using namespace vortane::converter::testing;

namespace {

using ConverterCancelTest = ConverterTest;

// A table large enough that reading or writing it lasts far longer than a press of Cancel.
QByteArray longTextTable() {
    QByteArray text = "value\r\n";
    for (int i = 0; i < 1000000; ++i)
        text += QByteArray::number(i) + ".25\r\n";
    return text;
}

} // namespace

TEST_F(ConverterCancelTest, CancelledOpenLeavesTheTableAndTheCommandsAsTheyWere) {
    ASSERT_TRUE(form->openDataBase(writeFile("two.vsdb", "2\r\n3\r\nx\r\n1\r\n2\r\ny\r\n3\r\n"),
                                   TableKind::DataBase));
    form->chooseTarget(path("run1"), TForm1::SaveDataBaseFile);
    const QStringList before = tableDump();
    const struct {
        QString file;
        TableKind filter;
    } opens[] = {
        {writeFile("big.txt", longTextTable()), TableKind::Text},
        {writeFile("big.vsdb", "1\r\n1000001\r\n" + longTextTable()), TableKind::DataBase},
    };
    for (const auto& open : opens) {
        SCOPED_TRACE(openFilterIndex(open.filter));
        vortane::testing::PressCancel cancel(form.get());
        EXPECT_FALSE(form->openDataBase(open.file, open.filter));
        ASSERT_TRUE(cancel.pressed());
        EXPECT_EQ(tableDump(), before);
        EXPECT_TRUE(form->BaseLoaded);
        EXPECT_TRUE(control<QAction>(form, "SaveAction")->isEnabled());
        EXPECT_TRUE(control<QAction>(form, "ConvertAction")->isEnabled());
        EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join('\n').toStdString();
        EXPECT_TRUE(boxes.messages().isEmpty());
    }
    // The window goes on as before: the conversion writes the table it kept.
    form->ConvertActionExecute();
    EXPECT_EQ(linesOf(path("run1.vsdb")), QStringList({"2", "3", "x", "1", "2", "y", "3"}));
}

TEST_F(ConverterCancelTest, CancelledConversionLeavesTheTargetAsItWasAndSaysNothing) {
    ASSERT_TRUE(form->openDataBase(writeFile("big.txt", longTextTable()), TableKind::Text));
    const struct {
        int filter;
        const char* written;
    } targets[] = {{TForm1::SaveDataBaseFile, "run1.vsdb"}, {TForm1::SaveWorkbook, "run1.xlsx"}};
    for (const auto& t : targets) {
        SCOPED_TRACE(t.written);
        QTemporaryDir out;
        {
            QFile f(out.filePath(t.written));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the earlier conversion\r\n");
        }
        form->chooseTarget(out.filePath("run1"), t.filter);
        vortane::testing::PressCancel cancel(form.get());
        form->ConvertActionExecute();
        ASSERT_TRUE(cancel.pressed());
        EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join('\n').toStdString();
        EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messages().join('\n').toStdString();
        QFile f(out.filePath(t.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the earlier conversion\r\n");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{t.written});
    }
}
