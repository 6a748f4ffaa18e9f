// settings/layout.h — the Layout record: every tuning value and the 23 on/off settings, and
// the current layout that all code consults.
#pragma once
#include <cstdint>
#include <string>

enum class BoolSetting : std::uint8_t {
    ShowProgramsDescriptions,
    SetItemAsCurrentAtCreation,
    ItemsSelectionByPath,
    ListsItemsAutosaving,
    SystemLogSecurityCheck,
    SystemInputParser,
    BaseCalculatorParser,
    AdvancedCalculatorParser,
    MatrixesItemsInsertingParser,
    ResetConstsListAndFunctionsList,
    SaveLastResults,
    ShowVarlistAfterOperations,
    ShowAverageTimeAfterOperations,
    ShowAverageTimeAfterProgramsExecutions,
    ShowDateAndTimeInTextline,
    DomainsChecks,
    MatrixesCharsInsert,
    MatrixesAutomaticInserting,
    LazyExecution,
    InverseOperations,
    IoAutomaticDeactivator,
    DegreesEnteringOnTrigonometricOperations,
    RequestProgramsRepetitions,
};
inline constexpr int bool_setting_count = 23;

struct Layout {
    std::uint8_t precision = 2;
    std::uint8_t stabilizer_factor = 10;
    std::uint8_t matrix_max_rows = 100;
    std::uint8_t matrix_max_columns = 100;
    std::uint8_t max_fibonacci_index = 25;
    std::uint8_t max_factorial_index = 40;
    std::uint8_t min_base = 2;
    std::uint8_t max_base = 10;
    std::uint32_t max_binary_convnum = 262000;
    std::uint8_t newton_min_dimension = 1;
    std::uint8_t newton_max_dimension = 15;
    std::uint8_t roman_min = 1;
    std::uint16_t roman_max = 3000;
    std::uint8_t pascal_min_rows = 1;
    std::uint8_t pascal_max_rows = 50;
    std::uint32_t bool_flags = 0;

    Layout();  // every field at its default, the settings included
    bool operator==(const Layout&) const = default;
    bool is_on(BoolSetting s) const { return (bool_flags >> static_cast<int>(s)) & 1u; }
    void set(BoolSetting s, bool on) {
        const std::uint32_t mask = 1u << static_cast<int>(s);
        bool_flags = on ? (bool_flags | mask) : (bool_flags & ~mask);
    }
};

// The current layout item's record, or a built-in record with the defaults when no layout
// item is current, so nothing ever reads a missing layout. Inline: the trigonometric
// functions read it at every call.
extern Layout* layout_in_use;
inline Layout& current_layout() { return *layout_in_use; }
void set_current_layout(Layout* layout);  // null: back to the built-in defaults
inline bool setting_on(BoolSetting s) { return current_layout().is_on(s); }

// Every change to the current Layout in memory calls this, so that the layout item is written
// by the next save. The item lists register what it marks; without them it does nothing.
void mark_layout_changed();

// The seams of this folder that start-up fills in.
struct LayoutHooks {
    void (*layout_changed)() = nullptr;  // marks the current layout item changed
};
LayoutHooks& layout_hooks();

// Growth block for buffers without fixed dimensions: the stabilizer factor, at least 1.
inline unsigned growth_block() {
    const unsigned f = current_layout().stabilizer_factor;
    return f == 0 ? 1u : f;
}
