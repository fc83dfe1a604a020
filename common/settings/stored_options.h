// The values the Options dialog keeps in the settings key, with the state the dialog is designed
// in (which is also the state when nothing is stored).
#pragma once

#include <array>

namespace vortane::workstation {

/// A Boolean value of the key and the design state of the control it keeps.
struct StoredBoolean {
    const char* name;
    bool design;
    /// Whether reading stops at the value when it is missing; one added later reads as its
    /// design state from a key written before it existed.
    bool required = true;
};

/// The name of the interface language value ("Eng" or "Rus").
inline constexpr char languageValueName[] = "Languages";

/// The name of the fading trail value of the two portrait pages' animations.
inline constexpr char trailValueName[] = "Trail";

/// The Boolean values in the order the main window writes them when it closes: the seventeen of
/// the dialog's first design, then the trail.
inline constexpr std::array<StoredBoolean, 18> storedBooleans = {{
    {"HT", false},
    {"GraphLegend", true},
    {"Graph3D", false},
    {"PPLegend", false},
    {"PPPLegend", false},
    {"5GRGraphsProperties", true},
    {"5GRTimeShow", true},
    {"PP2GS", false},
    {"PPP2GS", false},
    {"GraphLineTypeThin", true},
    {"GraphLineTypeFat", false},
    {"PPLineTypeThin", true},
    {"PPLineTypeFat", false},
    {"PPPLineTypeThin", true},
    {"PPPLineTypeFat", false},
    {"5GraphsLineTypeThin", true},
    {"5GraphsLineTypeFat", false},
    {trailValueName, false, false},
}};

} // namespace vortane::workstation
