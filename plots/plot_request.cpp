/*
 * Turns the arguments of a plot command into a checked PlotRequest. Parsing runs in stages: shared
 * options are read first, a loop collects the remaining options and operands, then the
 * combinations are tested, and the table file is looked for last. Wrong usage throws UsageError, a
 * missing file or a column outside the table throws Error. Column limits need the table itself, so
 * checkColumns is a separate step for after the table has been read.
 */
#include "plots/plot_request.h"

#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace vortane::plots {

namespace {

QSize takeSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    // "800x600" splits into two parts. "800" or "1x2x3" does not, so both flags stay false and the
    // text gets the same refusal as a bad number.
    const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
    const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 50 || h < 50 || w > 10000 || h > 10000)
        throw UsageError{QStringLiteral("--size must be WIDTHxHEIGHT, 50 to 10000 pixels each, "
                                        "not '%1'")
                             .arg(text)};
    return {w, h};
}

/// The columns of --five: up to five column numbers or "-" for none, separated by commas.
std::array<int, 5> takeFiveColumns(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 5)
        throw UsageError{
            QStringLiteral("--five takes at most five columns, not %1").arg(parts.size())};
    // A column keeps the position it was given at: "3,-,5" becomes {3, -1, 5, -1, -1}, so the
    // second chart stays empty and the third draws column 5.
    std::array<int, 5> columns{-1, -1, -1, -1, -1};
    bool any = false;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString part = parts.at(k).trimmed();
        if (part == u"-")
            continue;
        const int column = takeInteger(part, "COLUMN");
        // A negative number has to be refused here, because -1 in the array means no column.
        if (column < 0)
            throw UsageError{QStringLiteral("COLUMN must not be negative")};
        columns[static_cast<std::size_t>(k)] = column;
        any = true;
    }
    if (!any)
        throw UsageError{QStringLiteral("--five needs at least one COLUMN (\"-\" is none)")};
    return columns;
}

} // namespace

void checkColumn(int column, const TableStore& table) {
    // Only the upper end is tested, so the -1 of an empty chart passes. With 4 columns, 3 passes
    // and 4 is refused.
    if (column >= table.columnCount())
        throw Error(QCoreApplication::translate(
                        "PlotRequest",
                        "column %1 is out of range: the table has %n column(s), from 0", nullptr,
                        table.columnCount())
                        .arg(column));
}

PlotRequest parsePlotRequest(const QStringList& arguments) {
    QStringList args = arguments;
    // Both calls work on the local copy and come before the loop, which refuses every "--" option
    // it does not know itself.
    const QString kind = takeAsOption(args);
    PlotRequest c;
    c.smoothing = takeSmoothingOptions(args);
    const SmoothingOptions& smoothing = c.smoothing;
    bool phase = false, pseudo = false, five = false, shifted = false;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Fetches the word after the option and moves i onto it, so the loop does not read it
        // again as an option or operand. It takes the word as it is, even one that begins with
        // "--". An option given twice keeps the later value.
        auto value = [&](const char* what) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("%1 needs a %2").arg(a, QLatin1String(what))};
            return args.at(++i);
        };
        if (a == u"--") {
            positional << args.mid(i + 1); // operands only, whatever they begin with
            break;
        }
        if (a == u"--phase") {
            phase = true;
        } else if (a == u"--pseudo") {
            pseudo = true;
            c.xColumn = takeInteger(value("XCOLUMN"), "XCOLUMN");
            if (c.xColumn < 0)
                throw UsageError{QStringLiteral("XCOLUMN must not be negative")};
        } else if (a == u"--shift") {
            shifted = true;
            c.shift = takeInteger(value("number of values K"), "the shift K");
            if (c.shift < 0)
                throw UsageError{QStringLiteral("the shift K must not be negative")};
        } else if (a == u"--five") {
            five = true;
            c.five = takeFiveColumns(value("list of COLUMNs"));
        } else if (a == u"--two-schedules") {
            c.twoSchedules = true;
        } else if (a == u"--window") {
            c.window = true;
        } else if (a == u"--out") {
            c.out = value("PICTURE");
        } else if (a == u"--size") {
            c.size = takeSize(value("WxH"));
        } else if (a.startsWith(u"--")) {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(a)};
        } else {
            positional << a;
        }
    }
    // None of the three is allowed too and means the Schedule page.
    if (int(phase) + int(pseudo) + int(five) > 1)
        throw UsageError{QStringLiteral("give one of --phase, --pseudo and --five")};
    if (shifted && !pseudo)
        throw UsageError{QStringLiteral("--shift needs --pseudo")};
    // The column numbers of --five come with the option, so the file is its only operand; the
    // other pages need the file followed by a column.
    if (five && positional.size() != 1)
        throw UsageError{QStringLiteral("plot --five needs a FILE and no COLUMN")};
    if (!five && positional.size() != 2)
        throw UsageError{QStringLiteral("plot needs a FILE and a COLUMN")};
    if (c.out.isEmpty())
        throw UsageError{QStringLiteral("plot needs --out PICTURE (.png, .bmp, .svg or .pdf)")};
    // The suffix of the output file alone decides the format; there is no option for it.
    const std::optional<PictureFormat> outFormat =
        pictureFormatForSuffix(QFileInfo(c.out).suffix());
    if (!outFormat)
        throw UsageError{
            QStringLiteral("the picture must be a .png, .bmp, .svg or .pdf file, not '%1'")
                .arg(c.out)};
    c.format = *outFormat;
    // Used only when phase or pseudo is set, so its value for the other pages does not matter.
    const QString portrait = phase ? QStringLiteral("--phase") : QStringLiteral("--pseudo");
    if ((phase || pseudo) && smoothing.smoothing == analysis::Smoothing::None)
        throw UsageError{QStringLiteral("%1 needs --lsm or --spline").arg(portrait)};
    if (c.twoSchedules && !phase && !pseudo)
        throw UsageError{QStringLiteral("--two-schedules needs --phase or --pseudo")};
    if (phase && smoothing.derivative)
        throw UsageError{QStringLiteral("a phase portrait always shows the derivative: leave out "
                                        "--derivative")};
    if ((pseudo || five) && smoothing.derivative)
        throw UsageError{QStringLiteral("%1 draws no derivative: leave out --derivative")
                             .arg(pseudo ? QStringLiteral("--pseudo") : QStringLiteral("--five"))};
    // For --five, column stays 0 and checkColumns does not look at it.
    if (!five) {
        c.column = takeInteger(positional.at(1), "COLUMN");
        if (c.column < 0)
            throw UsageError{QStringLiteral("COLUMN must not be negative")};
    }
    // At most one flag is set by now, so the order of these tests does not affect the result.
    c.page = phase    ? Page::Phase
             : pseudo ? Page::PseudoPhase
             : five   ? Page::FiveSchedules
                      : Page::Schedule;
    c.file = positional.at(0);
    c.kind = tableKindFor(kind, c.file);
    // Comes after all the usage tests, so a wrong option is reported even when the file is missing
    // too. A directory is refused as well, since isFile() is false for it.
    if (!QFileInfo(c.file).isFile())
        throw Error(
            QCoreApplication::translate("PlotRequest", "Cannot open file \"%1\". No such file")
                .arg(QDir::toNativeSeparators(c.file)));
    return c;
}

void checkColumns(const PlotRequest& c, const TableStore& table) {
    if (c.page == Page::FiveSchedules) {
        for (int column : c.five)
            checkColumn(column, table);
        return;
    }
    checkColumn(c.column, table);
    // xColumn means something only for this page; elsewhere it is still its default 0.
    if (c.page == Page::PseudoPhase)
        checkColumn(c.xColumn, table);
}

bool drawnByWorkstation(const PlotRequest& request) {
    // parsePlotRequest accepts twoSchedules only with a portrait, so the page need not be tested
    // again.
    return request.window || request.twoSchedules;
}

} // namespace vortane::plots
