// What the four plot pages have in common: the session they draw from, the window's actions,
// the analysis routines that show their refusals in message boxes, the language hook and the
// page's layout rules.
#pragma once

#include "vtnum/vtnum.h"
#include "workstation/parts/added_texts.h"
#include "workstation/parts/window_texts.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <functional>

class QComboBox;
class QPushButton;

namespace vortane {
class FittedLabel;
}

namespace vortane::workstation {

class LanguageText;
class Session;
struct ActionList;

/// A plot page of the main window's PageControl1.
class PlotPage : public QWidget {
    Q_OBJECT

public:
    /// A page named objectName drawing from session; actions are the main window's.
    PlotPage(Session& session, const ActionList& actions, const char* objectName,
             QWidget* parent = nullptr);

    /// Gives the page's controls their lines of a language file (a control whose line is missing
    /// keeps its text) and takes the language's texts outside the files' lines.
    void retranslate(const LanguageText& text);
    /// Places the page's controls by its layout rules for the page's current size.
    virtual void layOut() = 0;

    // What the main window asks of every plot page.
    /// Construct enabled or disabled through the construction guard.
    void setConstructEnabled(bool enabled);
    /// The column choosers emptied.
    void clearColumns();
    /// The column choosers offer headers, each item's tool tip its whole name (a long name is
    /// cut in the box); item 0 chosen.
    void setColumns(const QStringList& headers);
    /// The choosers' tool tips follow the chosen columns.
    void showChosenColumnTips();

    /// Reads grid column Combo into the analysis state (ColumnValues, ValueCount, ValueMaxAbs,
    /// PointIndex) after disabling the Options dialog's Language group (the calling page
    /// re-enables it). True when the column has numbers. No number: shows "There is no number
    /// in column!" (error icon), sets NoNumberFlag and empties ColumnValues. A cell that is not a
    /// number: shows the conversion error and leaves the state as it was. Both return false.
    bool CM(int Combo);
    /// Smooths the column just read by CM with the least-squares polynomial of degree m
    /// (1..10). A refusal (too short a column) is shown in a message box and gives false.
    bool mnk(int m);
    /// Replaces the column just read by CM with its natural cubic spline, 50 sub-points per
    /// interval. A refusal (fewer than two values) is shown in a message box and gives false.
    bool spline();
    /// Runs the computing of a construction (reading, smoothing, scaling its columns) away from
    /// the window's thread: the window stays painted, the busy cursor shows at once and the
    /// busy dialog once it lasts longer than half a second. The work must not touch widgets;
    /// its failure is thrown here again as an Error with the same message.
    void computeAway(const std::function<void()>& work);
    /// Copies elements 0 to n - 1 of rarray into mas, counting with PointIndex, which is left at
    /// the number copied; neither array is read or written beyond its end.
    void graphspostr(TArray& mas, const TArray& rarray, std::size_t n);

protected:
    /// The controls of a portrait page that its layout rules place.
    struct PortraitParts {
        QWidget* chart;       ///< the portrait
        QWidget* second;      ///< the time series along the bottom
        QWidget* curveLabel1; ///< caption of the red curve
        QWidget* curveLabel2; ///< caption of the blue curve
        QWidget* group;       ///< "Properties"
        QWidget* axisLabelX;  ///< caption inside the chart moved across
        QWidget* axisLabelY;  ///< caption inside the chart moved up and down
    };
    /// The portrait pages' rules: with the second chart shown the portrait takes two thirds of
    /// the page height, the second chart the bottom across the page; otherwise the portrait
    /// fills the page beside the controls.
    void layOutPortrait(const PortraitParts& parts);
    /// Gives the page's own controls their lines.
    virtual void relabel(const LanguageText& text) = 0;
    /// The page's Construct button.
    virtual QPushButton* constructButton() const = 0;
    /// The page's column choosers, in the order the main window fills them.
    virtual QList<QComboBox*> columnChoosers() const = 0;
    /// Whether each chooser starts with an empty item standing for no column.
    virtual bool choosersOfferNoColumn() const { return false; }
    /// Whether the page has no room for another construction (the Schedule chart is full).
    virtual bool constructionsFull() const { return false; }
    /// Has a greyed Construct say why in its tool tip, from now on (each page calls it once its
    /// Construct button exists).
    void explainGreyedConstruct();
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Enables or disables the Options dialog's Language group (through the guard's signal).
    void setLanguageGroupEnabled(bool enabled);

    Session& session_;
    const ActionList& actions_;
    /// The texts the page shows outside the language files' lines.
    WindowTexts windowTexts_;
    /// The texts of the lines added after the design's.
    AddedTexts addedTexts_;

    /// The column a construction read, as its name-and-maximum label and stop note show it.
    struct ColumnInfo {
        QString name;    ///< the column's header
        QString maximum; ///< its largest value as shown
        int column = -1;
        std::size_t count = 0; ///< the values read
    };
    /// Shows the info on the label (name, " max= ", maximum) and the note (where the column
    /// stopped) in the language installed now; kept, so that a language switch shows it anew.
    void showColumnInfo(const ColumnInfo& info, vortane::FittedLabel* label,
                        vortane::FittedLabel* note);
    /// Shows the kept info again in the language installed now, on those of the label and the
    /// note that still show it.
    void reshowColumnInfo(vortane::FittedLabel* label, vortane::FittedLabel* note);

private:
    ColumnInfo columnInfo_;
    /// The label's name and maximum in the language installed now.
    void showInfoLabel(vortane::FittedLabel* label) const;
    /// Construct's tool tip: why it is greyed, or none while it is enabled.
    void updateConstructTip();
    /// The reason Construct is greyed: no data base is open, the page is full, an animation runs.
    QString whyConstructIsGreyed() const;
};

} // namespace vortane::workstation
