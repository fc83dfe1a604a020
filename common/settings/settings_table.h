// The one table of the values the workstation keeps in its settings key: their names, types and
// design states, the order the Options dialog reads them in and how they are written. The
// Options dialog, the installation step ("vortane settings init", writeInstalledValues) and
// "vortane settings show" all go by it; which control a row sets is the dialog's business.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace vortane::workstation {

/// How a value is stored.
enum class StoredType {
    Text,    ///< a string
    Boolean, ///< the integer 1 or 0
};

/// One value of the settings key.
struct StoredSetting {
    /// The spelling written, and shown by "settings show".
    const char* name;
    StoredType type;
    /// Booleans: the design state of the control, stored at installation and read for a missing
    /// value that is not required.
    bool design;
    /// What the value sets, as a user would say it.
    const char* what;
    /// Position in the Options dialog's reading (0 first): a damaged key stops it there, and a
    /// stored Fat read after its Thin turns Thin off again.
    int readOrder;
    /// The spelling the reading asks for (and its errors name). Names are matched without
    /// regard to case, so it finds the value written under name.
    const char* readName = name;
    /// Whether reading stops at the value when it is missing; one added later reads as its
    /// design state from a key written before it existed.
    bool required = true;
    /// Written when the main window closes (the language is written when it is chosen).
    bool writtenOnClose = true;
    /// The value closing writes is the opposite of this partner's (a Fat line type is written
    /// as "not Thin"); null: the value of its own control.
    const char* writtenAsNotOf = nullptr;
};

/// The name of the interface language value ("Eng" or "Rus").
inline constexpr char languageValueName[] = "Languages";

/// The name of the fading trail value of the two portrait pages' animations.
inline constexpr char trailValueName[] = "Trail";

/// Every value, in the order the key is written: the language, then the Booleans in the order
/// the main window writes them when it closes (the seventeen of the dialog's first design, then
/// the trail).
inline constexpr std::array<StoredSetting, 19> storedSettings = {{
    {.name = languageValueName,
     .type = StoredType::Text,
     .design = false,
     .what = "the interface language",
     .readOrder = 0,
     .required = false,
     .writtenOnClose = false},
    {.name = "HT",
     .type = StoredType::Boolean,
     .design = false,
     .what = "hide the tool bar",
     .readOrder = 1},
    {.name = "GraphLegend",
     .type = StoredType::Boolean,
     .design = true,
     .what = "the Schedule chart's legend",
     .readOrder = 2},
    {.name = "Graph3D",
     .type = StoredType::Boolean,
     .design = false,
     .what = "the Schedule chart in 3D",
     .readOrder = 3},
    {.name = "PPLegend",
     .type = StoredType::Boolean,
     .design = false,
     .what = "the phase portrait's legend",
     .readOrder = 4,
     .readName = "PPlegend"},
    {.name = "PPPLegend",
     .type = StoredType::Boolean,
     .design = false,
     .what = "the pseudo-phase portrait's legend",
     .readOrder = 5,
     .readName = "PPPlegend"},
    {.name = "5GRGraphsProperties",
     .type = StoredType::Boolean,
     .design = true,
     .what = "the five schedules' properties",
     .readOrder = 6},
    {.name = "5GRTimeShow",
     .type = StoredType::Boolean,
     .design = true,
     .what = "the five schedules' time",
     .readOrder = 7},
    {.name = "PP2GS",
     .type = StoredType::Boolean,
     .design = false,
     .what = "the phase portrait's two schedules",
     .readOrder = 16},
    {.name = "PPP2GS",
     .type = StoredType::Boolean,
     .design = false,
     .what = "the pseudo-phase portrait's two schedules",
     .readOrder = 17},
    {.name = "GraphLineTypeThin",
     .type = StoredType::Boolean,
     .design = true,
     .what = "thin Schedule lines",
     .readOrder = 8},
    {.name = "GraphLineTypeFat",
     .type = StoredType::Boolean,
     .design = false,
     .what = "fat Schedule lines",
     .readOrder = 9,
     .writtenAsNotOf = "GraphLineTypeThin"},
    {.name = "PPLineTypeThin",
     .type = StoredType::Boolean,
     .design = true,
     .what = "a thin phase portrait",
     .readOrder = 10},
    {.name = "PPLineTypeFat",
     .type = StoredType::Boolean,
     .design = false,
     .what = "a fat phase portrait",
     .readOrder = 11,
     .writtenAsNotOf = "PPLineTypeThin"},
    {.name = "PPPLineTypeThin",
     .type = StoredType::Boolean,
     .design = true,
     .what = "a thin pseudo-phase portrait",
     .readOrder = 12},
    {.name = "PPPLineTypeFat",
     .type = StoredType::Boolean,
     .design = false,
     .what = "a fat pseudo-phase portrait",
     .readOrder = 13,
     .writtenAsNotOf = "PPPLineTypeThin"},
    {.name = "5GraphsLineTypeThin",
     .type = StoredType::Boolean,
     .design = true,
     .what = "thin lines of the five schedules",
     .readOrder = 14},
    {.name = "5GraphsLineTypeFat",
     .type = StoredType::Boolean,
     .design = false,
     .what = "fat lines of the five schedules",
     .readOrder = 15,
     .writtenAsNotOf = "5GraphsLineTypeThin"},
    {.name = trailValueName,
     .type = StoredType::Boolean,
     .design = false,
     .what = "a fading trail behind the portraits' animations",
     .readOrder = 18,
     .required = false},
}};

/// The number of Boolean values.
inline constexpr std::size_t storedBooleanCount = static_cast<std::size_t>(
    std::count_if(storedSettings.begin(), storedSettings.end(),
                  [](const StoredSetting& s) { return s.type == StoredType::Boolean; }));

/// The index in storedSettings of the k-th Boolean value (from 0).
constexpr std::size_t storedBooleanIndex(std::size_t k) {
    for (std::size_t i = 0; i < storedSettings.size(); ++i)
        if (storedSettings[i].type == StoredType::Boolean && k-- == 0)
            return i;
    return storedSettings.size();
}

/// The Boolean values numbered K..., copied element by element: clang 14 (the clang-tidy of
/// Debian) cannot value-initialise the array in a constant expression, as readName's default
/// names another member.
template <std::size_t... K>
constexpr std::array<StoredSetting, sizeof...(K)> storedBooleansAt(std::index_sequence<K...>) {
    return {storedSettings[storedBooleanIndex(K)]...};
}

/// The Boolean values, in the order of the table.
inline constexpr std::array<StoredSetting, storedBooleanCount> storedBooleans =
    storedBooleansAt(std::make_index_sequence<storedBooleanCount>());

/// Every value in the order the Options dialog reads them.
inline constexpr std::array<const StoredSetting*, storedSettings.size()> storedSettingsInReadOrder =
    [] {
        std::array<const StoredSetting*, storedSettings.size()> order{};
        for (std::size_t i = 0; i < storedSettings.size(); ++i)
            order[i] = &storedSettings[i];
        std::sort(order.begin(), order.end(), [](const StoredSetting* a, const StoredSetting* b) {
            return a->readOrder < b->readOrder;
        });
        return order;
    }();

/// The row of that name (as written), or null.
constexpr const StoredSetting* storedSetting(std::string_view name) {
    for (const StoredSetting& s : storedSettings)
        if (name == s.name)
            return &s;
    return nullptr;
}

} // namespace vortane::workstation
