// The language table as the windows read it: one name per line, the list-index error of a
// missing line, what a short file reaches in each of its two readings, the added texts and the
// windows' texts outside the files.
#include "common/text_file.h"
#include "common/vortane_error.h"
#include "workstation/parts/added_texts.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/window_texts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

using namespace vortane::workstation;

namespace {

/// A file of n lines "L1" to "Ln".
QStringList fileOf(int n) {
    // Line numbers count from one and list indexes from zero, so the entry at index k - 1 reads
    // "Lk". A text found in a test therefore tells which line it came from.
    QStringList lines;
    for (int k = 1; k <= n; ++k)
        lines << QStringLiteral("L%1").arg(k);
    return lines;
}

/// The message of the error asking for line gives, or empty when it gives its text.
QString errorOf(const LanguageText& text, Line line) {
    // Only the throw matters here, so the text that line() returns is dropped. An empty result
    // means that the line exists.
    try {
        text.line(line);
    } catch (const vortane::Error& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(LanguageText, TheNamesFollowTheFilesLines) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
    const QStringList english = vortane::readTextLines(folder + QStringLiteral("/Eng.ln"));
    // The last name is the files' last line; the design's last line and a few between.
    EXPECT_EQ(lineNumber(Line::LanguageNeedsKey), english.size());
    const LanguageText text(english);
    const std::pair<Line, const char*> names[] = {
        {Line::ScheduleInfo, "Schedule info"},
        {Line::Stop, "Stop"},
        {Line::OpenTitle, "Open"},
        {Line::CreditAnalysis, "Analysis of measured time series"},
        {Line::ToolsMenu, "Tools"},
        {Line::FatBlueSchedule, "Fat blue schedule"},
        {Line::RecentFiles, "Recent files"},
        {Line::Trail, "Trail"},
        {Line::AllSupportedFilter,
         "All supported files (*.xls *.xlsx *.xlsm *.xltx *.xltm *.vsdb *.txt *.csv *.ods)"},
        {Line::AllFilesFilter, "All files (*)"},
        {Line::ConstructNoBase, "No data base is open: open one from the File menu."}};
    for (const auto& [line, shown] : names)
        EXPECT_EQ(text.line(line), QString::fromUtf8(shown)) << lineNumber(line);
    // The readings of a short file turn on this number: copies are relabelled from 59 lines on
    // when only receivers are sure of their text.
    EXPECT_EQ(lineNumber(lastDesignLine), 59);
}

TEST(LanguageText, AMissingLineIsTheListIndexErrorOfItsIndex) {
    const struct {
        int lines;
        Line asked;
        const char* error; // empty: the line is there
    } cases[] = {
        {0, Line::ScheduleInfo, "List index out of bounds (0)"},
        {34, Line::Redo, ""},
        {34, Line::CreditAnalysis, "List index out of bounds (34)"},
        {59, Line::FatBlueSchedule, ""},
        {59, Line::RecentFiles, "List index out of bounds (59)"},
        {67, Line::Trail, ""},
        {69, Line::AllFilesFilter, ""},
        {69, Line::ConstructFull, "List index out of bounds (69)"},
        {72, Line::ConstructNoBase, ""},
        {72, Line::LanguageNeedsKey, "List index out of bounds (72)"},
    };
    for (const auto& c : cases) {
        const LanguageText text(fileOf(c.lines));
        EXPECT_EQ(errorOf(text, c.asked), QString::fromLatin1(c.error)) << c.lines;
        // An empty error string starts with its terminating zero, which is what the comparison
        // looks for. has() must agree with line(), so that a caller can ask first instead of
        // catching the error.
        EXPECT_EQ(text.has(c.asked), *c.error == 0) << c.lines;
        if (*c.error == 0) {
            EXPECT_EQ(text.line(c.asked), QStringLiteral("L%1").arg(lineNumber(c.asked)));
        }
    }
}

TEST(LanguageText, AShortFileReachesTheCopiesOnlyWhenReadForWhatItHas) {
    using Short = LanguageText::ShortFile;
    const QString kept = QStringLiteral("designed");
    const struct {
        int lines;
        Short reading;
        const char* receiver; // Line::Construct to a receiver; null: kept
        const char* copy;     // Line::Construct to a copy
        const char* group;    // Line::Smoothing to a copy
        const char* menu;     // Line::Properties to a copy
    } cases[] = {
        {4, Short::RelabelsWhatItHas, nullptr, nullptr, nullptr, nullptr},
        {5, Short::RelabelsWhatItHas, "L5", "L5", nullptr, nullptr},
        {58, Short::RelabelsWhatItHas, "L5", "L5", "L6", "L56"},
        {4, Short::RelabelsReceivers, nullptr, nullptr, nullptr, nullptr},
        {58, Short::RelabelsReceivers, "L5", nullptr, nullptr, nullptr},
        {59, Short::RelabelsReceivers, "L5", "L5", "L6", "L56"},
        {67, Short::RelabelsReceivers, "L5", "L5", "L6", "L56"},
    };
    auto shown = [&](const char* text) { return text ? QString::fromLatin1(text) : kept; };
    for (const auto& c : cases) {
        const LanguageText text(fileOf(c.lines), c.reading);
        // The controls are made anew for each case, so a text set by an earlier case cannot pass
        // for one that was kept.
        QLabel receiver(kept);
        QLabel copy(kept);
        QGroupBox group(kept);
        QMenu menu(kept);
        text.toReceiver(&receiver, Line::Construct);
        text.toCopy(&copy, Line::Construct);
        text.toCopy(&group, Line::Smoothing);
        text.toCopy(&menu, Line::Properties);
        EXPECT_EQ(receiver.text(), shown(c.receiver)) << c.lines;
        EXPECT_EQ(copy.text(), shown(c.copy)) << c.lines;
        EXPECT_EQ(group.title(), shown(c.group)) << c.lines;
        EXPECT_EQ(menu.title(), shown(c.menu)) << c.lines;
        EXPECT_EQ(text.reachesCopies(), c.reading == Short::RelabelsWhatItHas || c.lines >= 59)
            << c.lines;
    }
}

// A missing receiver's line does not throw when it is asked for. The text object notes it,
// although it is const, and throwAtMissingReceiver() raises the error for the lowest one
// afterwards. The lines are asked from high to low here, so noting just the first request would
// report the wrong index.
TEST(LanguageText, TheErrorIsTheFirstMissingReceiversLineWhateverTheOrderAsked) {
    const LanguageText text(fileOf(20), LanguageText::ShortFile::RelabelsReceivers);
    EXPECT_NO_THROW(text.throwAtMissingReceiver()); // nothing asked yet
    QLabel label;
    for (Line line : {Line::FatBlueSchedule, Line::Options, Line::ToolsMenu, Line::Print,
                      Line::DataBase, Line::ScheduleInfo})
        text.toReceiver(&label, line);
    // Copies are no receivers: their missing lines are no error.
    text.toCopy(&label, Line::Exit);
    try {
        text.throwAtMissingReceiver();
        ADD_FAILURE() << "no error";
    } catch (const vortane::Error& e) {
        EXPECT_EQ(e.message(), "List index out of bounds (20)"); // Line::Options
    }
    // ScheduleInfo was the last receiver asked and its line exists, so its text stands. The copy
    // asked after it left the label alone.
    EXPECT_EQ(label.text(), "L1");

    const LanguageText full(fileOf(59), LanguageText::ShortFile::RelabelsReceivers);
    full.toReceiver(&label, Line::FatBlueSchedule);
    full.toCopy(&label, Line::Trail);
    EXPECT_NO_THROW(full.throwAtMissingReceiver());
    EXPECT_EQ(label.text(), "L59");
}

TEST(AddedTexts, AMissingOrBlankLineKeepsTheEnglishText) {
    QStringList lines = fileOf(67);
    lines[lineNumber(Line::CopyChart) - 1] = QStringLiteral("  ");
    lines[lineNumber(Line::SvgFilter) - 1].clear();
    const AddedTexts t = AddedTexts::from(LanguageText(lines));
    EXPECT_EQ(t.recentFiles, "L60");
    EXPECT_EQ(t.copyChart, "Copy chart");
    EXPECT_EQ(t.pngFilter, "L62");
    EXPECT_EQ(t.svgFilter, "SVG picture(*.svg)");
    EXPECT_EQ(t.pdfFilter, "L64");
    EXPECT_EQ(t.csvFilter, "L65");
    EXPECT_EQ(t.odsFilter, "L66");
    EXPECT_EQ(t.trail, "L67");

    const AddedTexts design = AddedTexts::from(LanguageText(fileOf(61)));
    EXPECT_EQ(design.recentFiles, "L60");
    EXPECT_EQ(design.copyChart, "L61");
    EXPECT_EQ(design.pngFilter, "PNG picture(*.png)");
    EXPECT_EQ(design.odsFilter, "OpenDocument spreadsheets (*.ods)");
    EXPECT_EQ(design.trail, "Trail");
}

TEST(WindowTexts, EveryLanguageShowsTodaysEnglishTextsOutsideTheFiles) {
    // A file without lines and a full one must give the same texts. That shows that none of them
    // is read from the file, and that an empty file raises no list-index error here.
    for (const QStringList& lines : {fileOf(0), fileOf(67)}) {
        const WindowTexts t = WindowTexts::from(LanguageText(lines));
        // The label shows the file's name without its folder, and a bare name passes through
        // unchanged.
        EXPECT_EQ(WindowTexts::label(t.reading, QStringLiteral("/data/x/big table.vsdb")),
                  "Reading big table.vsdb ...");
        EXPECT_EQ(WindowTexts::label(t.saving, QStringLiteral("p.vsp")), "Saving p.vsp ...");
        EXPECT_EQ(t.busy.cancel, "Cancel");
        EXPECT_EQ(t.busy.cancelling, "Cancelling...");
        EXPECT_EQ(t.busy.cancelled, "Cancelled");
        EXPECT_EQ(t.unknownKind, "Unknown kind of data base file");
        EXPECT_EQ(t.noPrinter, "There is no default printer currently selected");
        // The time text holds a place for the number, which the caller fills with arg().
        EXPECT_EQ(QString(t.time).arg(12), "T= 12 s.");
        EXPECT_EQ(t.maximum, " max = ");
    }
}
