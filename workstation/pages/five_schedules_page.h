// The "5 Schedules" page: five columns on five stacked charts, each chart with its column's name
// and largest value beside it.
#pragma once

#include "workstation/pages/plot_page.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vortane {
class Chart;
}

namespace vortane::workstation {

/// The 5 Schedules page (TabSheet5).
class FiveSchedulesPage : public PlotPage {
    Q_OBJECT

public:
    FiveSchedulesPage(Session& session, const ActionList& actions, QWidget* parent = nullptr);
    ~FiveSchedulesPage() override;

    void setLanguageTexts(const QStringList& lines) override;
    void layOut() override;

    /// Left edge of the five charts.
    int FiveChartsLeft = 204;

    // Controls.
    /// The column choosers of charts 1 to 5 (item 0 = no column).
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    QComboBox* ComboBox9 = nullptr;
    QGroupBox* GroupBox9 = nullptr; ///< the control group
    QPushButton* Button9 = nullptr; ///< Construct
    /// Property label pairs beside the five charts: Label6/7, 24/25, 26/27, 28/29, 30/31.
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    /// The five stacked charts, each with six series of which chart k draws into series k.
    vortane::Chart* Chart4 = nullptr;
    vortane::Chart* Chart5 = nullptr;
    vortane::Chart* Chart6 = nullptr;
    vortane::Chart* Chart7 = nullptr;
    vortane::Chart* Chart8 = nullptr;

    /// The five charts from the top.
    std::array<vortane::Chart*, 5> charts() const {
        return {Chart4, Chart5, Chart6, Chart7, Chart8};
    }
};

} // namespace vortane::workstation
