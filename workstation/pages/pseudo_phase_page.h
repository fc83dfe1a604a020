// The "Pseudo-phase portait" page: one column against another on Chart3, the two as time series
// on Chart10 below it.
#pragma once

#include "workstation/pages/plot_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vortane {
class Chart;
class LineSeries;
} // namespace vortane

namespace vortane::workstation {

/// The Pseudo-phase portrait page (TabSheet4).
class PseudoPhasePage : public PlotPage {
    Q_OBJECT

public:
    PseudoPhasePage(Session& session, const ActionList& actions, QWidget* parent = nullptr);
    ~PseudoPhasePage() override;

    void setLanguageTexts(const QStringList& lines) override;
    void layOut() override;

    // Controls.
    QLabel* Label9 = nullptr;                    ///< "X - "
    QComboBox* ComboBox3 = nullptr;              ///< X column
    QLabel* Label10 = nullptr;                   ///< "Y - "
    QComboBox* ComboBox4 = nullptr;              ///< Y column
    QGroupBox* GroupBox4 = nullptr;              ///< the control group
    QPushButton* Button6 = nullptr;              ///< Construct
    QLabel* Label22 = nullptr;                   ///< caption of the vertical axis
    QLabel* Label23 = nullptr;                   ///< caption of the horizontal axis
    QLabel* Label34 = nullptr;                   ///< caption of the red curve
    QLabel* Label35 = nullptr;                   ///< caption of the blue curve
    QGroupBox* GroupBox11 = nullptr;             ///< "Properties", shown with Chart10
    QCheckBox* CheckBox8 = nullptr;              ///< "Fat portait"
    QCheckBox* CheckBox9 = nullptr;              ///< "Fat red schedule"
    QCheckBox* CheckBox10 = nullptr;             ///< "Fat blue schedule"
    vortane::Chart* Chart3 = nullptr;            ///< the pseudo-phase portrait
    vortane::Chart* Chart10 = nullptr;           ///< the two time series, hidden at start
    vortane::LineSeries* LineSeries1 = nullptr;  ///< the portrait curve (insertion order)
    vortane::LineSeries* LineSeries33 = nullptr; ///< red: the X column
    vortane::LineSeries* LineSeries34 = nullptr; ///< blue: the Y column

    /// Empties the portrait and its axis captions.
    void clearPortrait();
};

} // namespace vortane::workstation
