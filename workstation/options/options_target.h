// What the Options dialog acts on: the main window's pages, tool bar and language, seen through
// the operations the dialog's choices stand for.
#pragma once

#include <QString>

class QWidget;

namespace vortane::workstation {

class ConstructionGuard;
class LanguageText;

/// The window the Options dialog acts on. Every choice of the dialog is one call here, made the
/// moment the choice is.
class OptionsTarget {
public:
    virtual ~OptionsTarget() = default;

    /// The window itself: its file dialogs take the language's titles, and it owns the error
    /// box of a failed switch while the dialog is hidden.
    virtual QWidget* targetWindow() = 0;
    /// The guard whose running construction keeps the language as it is.
    virtual ConstructionGuard& constructionGuard() = 0;
    /// The interface language code from the settings ("Eng", "Rus" or empty).
    virtual QString interfaceLanguage() const = 0;
    /// Records the interface language code.
    virtual void setInterfaceLanguage(const QString& code) = 0;

    /// "Hide Toolbar": inverts the visibility of the tool bar.
    virtual void toggleToolBar() = 0;
    /// Lays the pages out again after a choice that moves their controls.
    virtual void relayout() = 0;

    /// Schedule "3D": inverts the 3D view of its chart.
    virtual void toggleScheduleView3D() = 0;
    /// Schedule "Legend": inverts the legend of its chart.
    virtual void toggleScheduleLegend() = 0;
    /// Schedule "Thin"/"Fat": the pen width of its six curves.
    virtual void setScheduleLineWidth(int width) = 0;
    /// Phase portrait "Legend": inverts the legend of the portrait.
    virtual void togglePhaseLegend() = 0;
    /// Phase portrait "Thin"/"Fat": the portrait's pen, the page's "Fat portait" in step.
    virtual void setPhasePortraitFat(bool fat) = 0;
    /// The phase portrait page's "Fat portait" checked or unchecked as the stored pair says.
    virtual void checkPhaseFatPortrait(bool fat) = 0;
    /// Phase portrait "Show 2 schedules".
    virtual void setPhaseSecondChartVisible(bool visible) = 0;
    /// Pseudo-phase portrait "Legend": inverts the legend of the portrait.
    virtual void togglePseudoLegend() = 0;
    /// Pseudo-phase portrait "Thin"/"Fat": the portrait's pen, the page's "Fat portait" in step.
    virtual void setPseudoPortraitFat(bool fat) = 0;
    /// Pseudo-phase portrait "Show 2 schedules".
    virtual void setPseudoSecondChartVisible(bool visible) = 0;
    /// 5 Schedules "Thin"/"Fat": the pen width of the five curves.
    virtual void setFiveLineWidth(int width) = 0;
    /// 5 Schedules "Schedules properties".
    virtual void setFivePropertiesShown(bool shown) = 0;
    /// 5 Schedules "Show time".
    virtual void setFiveTimeShown(bool shown) = 0;
    /// "Trail" of both portraits.
    virtual void setTrail(bool on) = 0;

    /// Relabels the window and its pages with the lines of a language file (a short file read
    /// by the language switch reaches the window's receivers only) and takes the language's
    /// other texts.
    virtual void retranslate(const LanguageText& text) = 0;
};

} // namespace vortane::workstation
