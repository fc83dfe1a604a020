// The lines of a language file (workstation/languages/*.ln), one name each: line k of the file
// is the text of Line value k. The design's 59 lines come first; the lines from RecentFiles on
// belong to the commands added after it, and a file written before them lacks them.
#pragma once

namespace vortane::workstation {

/// A line of a language file, numbered from 1 as in the file. The comment says where the line
/// shows: first its receiver (the control the design gives the line to first), then its copies.
enum class Line {
    ScheduleInfo = 1,   ///< Schedule page: the Schedule info group
    SaveProjectAs = 2,  ///< Save project as: the action's hint; its caption, SaveDialog2's title
    SaveProject = 3,    ///< Save project: the action's hint; its caption
    Animate = 4,        ///< the Animate check box: Phase page; the other three plot pages
    Construct = 5,      ///< the Construct button: Schedule page (consGraph); the other pages
    Smoothing = 6,      ///< the Smoothing group: Schedule page; the other plot pages
    Abort = 7,          ///< the Abort button: Phase page; the other pages, the Abort action
    Stop = 8,           ///< the pause button ("Stop"): Phase page; the other pages, SS action
    FileMenu = 9,       ///< the File menu
    ServiceMenu = 10,   ///< the Service menu
    HelpMenu = 11,      ///< the Help menu; the Help action's hint
    OpenDataBase = 12,  ///< File → Open data base; the Open action's hint
    SaveAsPicture = 13, ///< File → Save as a picture; the picture action's hint
    Lsm = 14,           ///< the LSM smoothing button: Schedule page; the other plot pages
    FiveSchedules = 15, ///< the 5 Schedules tab; its Options group
    Spline = 16,        ///< the Spline smoothing button: Schedule page; the other plot pages
    NoSmoothing = 17,   ///< the No smoothing button: Schedule page; 5 Schedules page
    LsmDegree = 18,     ///< the LSM degree label: Phase page; the portrait and 5 Schedules pages
    Print = 19,         ///< File → Print; the Print action's hint
    Exit = 20,          ///< File → Exit; the Exit action's hint
    Options = 21,       ///< Service → Options; the Options action's hint, the dialog's title
    About = 22,         ///< Help → About; the About action's hint, the About box's title
    DataBase = 23,      ///< the Data Base tab
    Schedule = 24,      ///< the Schedule tab; its Options group
    PhasePortrait = 25, ///< the Phase portrait tab; its Options group
    Clear = 26,         ///< the Clear action (and the Schedule page's Clear button)
    Derivative = 27,    ///< the Derivative check box of the Schedule page
    OpenTitle = 28,     ///< the open dialog's title (OpenDialog1)
    SaveTitle = 29,     ///< the picture dialog's title (SaveDialog1)
    OpenProject = 30,   ///< OpenDialog2's title; the Open project action's caption and hint
    PseudoPhasePortrait = 31, ///< the Pseudo-phase portait tab; its Options group
    EditMenu = 32,            ///< the Edit menu
    Undo = 33,                ///< the Undo action
    Redo = 34,                ///< the Redo action
    CreditAnalysis = 35,      ///< About box, first credit line (Label5)
    CreditMethods = 36,       ///< About box, second credit line (Lab10)
    CreditPlots = 37,         ///< About box, third credit line (Label2)
    CreditWritten = 38,       ///< About box, fourth credit line (Label1)
    CreditCharts = 39,        ///< About box, fifth credit line (Label3)
    CreditCopyright = 40,     ///< About box, last credit line (Label4)
    General = 41,             ///< Options: the General group
    Menu = 42,                ///< Options: the Menu group
    HideToolbar = 43,         ///< Options: Hide Toolbar
    LineType = 44,            ///< Options: the four Line type groups
    Thin = 45,                ///< Options: the four Thin buttons
    Fat = 46,                 ///< Options: the four Fat buttons
    Visual = 47,              ///< Options: the three Visual groups
    Legend = 48,              ///< Options: the three Legend check boxes
    Language = 49,            ///< Options: the Language group
    English = 50,             ///< Options: English
    Russian = 51,             ///< Options: Russian
    ToolsMenu = 52,           ///< the Tools menu
    SchedulesProperties = 53, ///< Options: Schedules properties (5 Schedules)
    ShowTime = 54,            ///< Options: Show time (5 Schedules)
    ShowTwoSchedules = 55,    ///< Options: the two Show 2 schedules check boxes
    Properties = 56,          ///< the Properties group: Phase page; Pseudo-phase page
    FatPortrait = 57,         ///< Fat portait: Phase page; Pseudo-phase page
    FatRedSchedule = 58,      ///< Fat red schedule: Phase page; Pseudo-phase page
    FatBlueSchedule = 59,     ///< Fat blue schedule: Phase page; Pseudo-phase page
    RecentFiles = 60,         ///< File → Recent files
    CopyChart = 61,           ///< the Copy chart action
    PngFilter = 62,           ///< the picture dialog's PNG filter
    SvgFilter = 63,           ///< the picture dialog's SVG filter
    PdfFilter = 64,           ///< the picture dialog's PDF filter
    CsvFilter = 65,           ///< the open dialog's CSV filter
    OdsFilter = 66,           ///< the open dialog's OpenDocument filter
    Trail = 67,               ///< Options: Trail
    AllSupportedFilter = 68,  ///< the open dialog's filter of every kind it reads
    AllFilesFilter = 69,      ///< the open dialog's filter of every file
    ConstructFull = 70,       ///< a greyed Construct's tool tip: the Schedule chart is full
    ConstructWaits = 71,      ///< a greyed Construct's tool tip: an animation runs
    ConstructNoBase = 72,     ///< a greyed Construct's tool tip: no data base is open
};

/// The design's last line: a file without it is short, and relabels only the receivers.
inline constexpr Line lastDesignLine = Line::FatBlueSchedule;

/// The number of line in the file (from 1).
constexpr int lineNumber(Line line) {
    return static_cast<int>(line);
}

} // namespace vortane::workstation
