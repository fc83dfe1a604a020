// The workbook library's failure lines go into our message, not to standard error; whatever
// else the process writes there meanwhile still gets there.
#include "common/workbook/library_errors.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cstdio>

using vortane::workbook::LibraryErrors;

TEST(LibraryErrors, TheLibrarysLinesAreKeptAndOtherLinesPassedOn) {
    QTemporaryDir dir;
    const QByteArray nowhere = QFile::encodeName(dir.filePath("none/book.xlsx"));
    // Redirected before LibraryErrors exists, so that whatever it passes on lands in gtest's
    // buffer and can be compared below.
    testing::internal::CaptureStderr();
    QStringList lines;
    {
        // The inner block ends the capture's life before gtest's buffer is read; `lines` is
        // declared outside it to outlive it.
        LibraryErrors capture;
        // The real library, failing as it does: a warning, then an error naming the system's
        // reason.
        lxw_workbook* book = workbook_new(nowhere.constData());
        ASSERT_NE(book, nullptr);
        // Square brackets are not allowed in a sheet name, so the library warns and returns no
        // sheet.
        EXPECT_EQ(workbook_add_worksheet(book, "a[b]"), nullptr);
        std::fprintf(stderr, "a warning of another part of the program\n");
        // The file is created only on closing, and the folder "none" does not exist, so the
        // failure comes here and not in workbook_new.
        EXPECT_NE(workbook_close(book), LXW_NO_ERROR);
        lines = capture.finish();
    }
    const std::string passedOn = testing::internal::GetCapturedStderr();
    EXPECT_EQ(passedOn, "a warning of another part of the program\n");
    // Stops the test on any other count, since lines[0] and lines[1] are indexed next.
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("[WARNING]: workbook_add_worksheet()"));
    EXPECT_TRUE(lines[1].startsWith("[ERROR] workbook_close()"));
    EXPECT_EQ(LibraryErrors::reasonOf(lines), "No such file or directory");
}

TEST(LibraryErrors, TheReasonIsTheSystemsOrTheFirstLineWithoutItsSourcePosition) {
    struct Case {
        QStringList lines;
        const char* reason;
    };
    // In the first case the second line's "System error = " text wins over the line before it.
    // Without such text the first line is used, less its tag, position and function name; no lines
    // give an empty reason.
    const Case cases[] = {
        {{"[ERROR][./src/packager.c:1532]: Error in writing member in the zipfile",
          "[ERROR] workbook_close(): Zip ZIP_ERRNO error while creating xlsx file 'x.part'. "
          "System error = No space left on device"},
         "No space left on device"},
        {{"[ERROR][./src/packager.c:1532]: Error in writing member in the zipfile"},
         "Error in writing member in the zipfile"},
        {{"[WARNING]: workbook_add_worksheet(): worksheet name 'a[b]' has error"},
         "worksheet name 'a[b]' has error"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryErrors::reasonOf(c.lines).toStdString(), c.reason);
}
