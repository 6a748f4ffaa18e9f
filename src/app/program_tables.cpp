// app/program_tables.cpp — the catalogue of programs, one array per table in menu order.
// Adding a program: append a row to its table (positions are menu letters), keep the command
// name unique, and give it a description file descriptions/<key_name>.NFO. A handler shared by
// several rows reads its variant from the row's mode, never from the row's position.
#include "app/program_tables.h"

#include <array>
#include <string_view>

#include "advcalc/advcalc_programs.h"
#include "calc/base_calculator.h"
#include "cmdline/script_file.h"
#include "cmdline/startup_file.h"
#include "items/item_programs.h"
#include "linalg/linalg_programs.h"
#include "app/command_programs.h"
#include "app/menu.h"
#include "shell/output.h"
#include "numtools/numtools_programs.h"
#include "plot/plot_program.h"
#include "setprog/color_programs.h"
#include "setprog/settings_programs.h"
#include "setprog/system_log_programs.h"

namespace {

template <TableId id>
void open_submenu(const ProgramCall&) {
    const ProgramTable& table = program_table(id);
    run_menu(table);
}

constexpr ProgramEntry main_entries[] = {
    {"Base Calculator", "calc", "[VALUE] [STRING] [VALUE] or [[EXPR]]", base_calculator, KIND_PROGRAM},
    {"Advanced Calculator", "aclc", "", open_submenu<TableId::AdvancedCalculator>, KIND_SUBMENU},
    {"Linear Algebra Operations", "laop", "", open_submenu<TableId::LinearAlgebra>, KIND_SUBMENU},
    {"PROGRAM Scripts Manager", "tvsc", "", open_submenu<TableId::Scripts>, KIND_SUBMENU},
    {"Edit PROGRAM Settings", "settings", "", open_submenu<TableId::Settings>, KIND_SUBMENU},
};

constexpr ProgramEntry advanced_calculator_entries[] = {
    {"Second Grade Equations Solver", "secgreqs", "[1X3MATRIX]", second_grade_equations, KIND_PROGRAM},
    {"Complex Numbers Sum", "csum", "[2X2MATRIX]", complex_numbers_sum, KIND_PROGRAM},
    {"Complex Numbers Product", "cprod", "[2X2MATRIX]", complex_numbers_product, KIND_PROGRAM},
    {"Formatted Date by Numeric One", "date", "[EXPR] [EXPR] [EXPR]", formatted_date, KIND_PROGRAM},
    {"Newton Difference Tables", "dftables", "[EXPR] [[EXPR]-(EXPR EXPR)COUPLES]", difference_tables, KIND_PROGRAM},
    {"Lagrange Unequal Interpolation", "intrpl", "[EXPR] [2X[EXPR]MATRIX] [EXPR]", lagrange_interpolation, KIND_PROGRAM},
    {"Greatest Eigen Value", "geival", "[MATRIX]", greatest_eigen_value, KIND_PROGRAM, ProgramMode::None, true},
    {"Function Integration", "fint", "[STRING] [EXPR] [EXPR] [EXPR] EXPR", function_integration, KIND_PROGRAM, ProgramMode::None, true},
    {"Straight Line Fitting", "slinef", "[EXPR] [2X(EXPR)MATRIX]", straight_line_fitting, KIND_PROGRAM, ProgramMode::None, true},
    {"Parabolic Curve Fitting", "pcurvef", "[EXPR] [2X(EXPR)MATRIX]", parabolic_curve_fitting, KIND_PROGRAM, ProgramMode::None, true},
    {"Linear Systems Solver", "meqslvr", "[MATRIX]", linear_systems_solver, KIND_PROGRAM, ProgramMode::None, true},
};

constexpr ProgramEntry linear_algebra_entries[] = {
    {"Matrixes Manager", "mat", "", open_submenu<TableId::Matrixes>, KIND_SUBMENU},
    {"Matrix Sort", "sort", "[VALUE] [MATRIX]", sort_program, KIND_PROGRAM},
    {"Square Matrix Norm Calculator", "norm", "[MATRIX]", norm_program, KIND_PROGRAM},
    {"Square Matrix Determinant Calculator", "det", "[MATRIX]", determinant_program, KIND_PROGRAM},
    {"Square Matrix Trace Calculator", "trace", "[MATRIX]", trace_program, KIND_PROGRAM},
    {"Matrix Rank Calculator", "rank", "[MATRIX]", rank_program, KIND_PROGRAM},
    {"Matrix SVD", "svd", "[MATRIX]", svd_program, KIND_PROGRAM, ProgramMode::None, true},
    {"Square Matrix Inversion", "inv", "[MATRIX]", inverse_program, KIND_PROGRAM, ProgramMode::None, true},
    {"Matrix Transposition", "tran", "[MATRIX]", transpose_program, KIND_PROGRAM, ProgramMode::None, true},
    {"Matrixes Sum", "sum", "[nXmMATRIX] [nXmMATRIX]", sum_program, KIND_PROGRAM, ProgramMode::None, true},
    {"Matrixes Product", "prod", "[iXjMATRIX] [jXkMATRIX]", product_program, KIND_PROGRAM, ProgramMode::MatrixProduct, true},
    {"Square Matrix N Power", "pow", "[MATRIX] [EXPR]", product_program, KIND_PROGRAM, ProgramMode::MatrixPower},
    {"Matrix per Vector Product", "mpv", "[nXmMATRIX] [mX1MATRIX]", product_program, KIND_PROGRAM, ProgramMode::MatrixVector},
    {"Vector per Vector Product", "vpv", "[nX1MATRIX] [1XmMATRIX]", product_program, KIND_PROGRAM, ProgramMode::VectorVector, false, VectorShape::Column},
    {"Vectors Scalar Product", "sprod", "[1XnMATRIX] [nX1MATRIX]", product_program, KIND_PROGRAM, ProgramMode::VectorsScalar, false, VectorShape::Row},
    {"Matrix per Scalar Product", "psprod", "[MATRIX] [EXPR]", scalar_program, KIND_PROGRAM, ProgramMode::ScalarProduct},
    {"Scalar Division Matrix", "sdmat", "[MATRIX] [EXPR]", scalar_program, KIND_PROGRAM, ProgramMode::ScalarDivision, true},
    {"Square Matrix Ill Condition Checking", "ichk", "[MATRIX]", ill_condition_program, KIND_PROGRAM},
    {"Square Matrix LU-Decomposition", "flu", "[MATRIX]", lu_program, KIND_PROGRAM},
};

constexpr ProgramEntry variables_environments_entries[] = {
    {"Select Current Env", "cenv", "[VALUE]", select_current_item_program<ItemType::Varlist>, KIND_COMMAND},
    {"Open Env (tvvl)", "eopen", "[STRING]", add_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::Open},
    {"Create new Env (tvvl)", "ecreate", "[STRING]", add_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::Create},
    {"View Env", "eread", "[VALUE]", view_item_program<ItemType::Varlist>, KIND_COMMAND},
    {"Print Env", "eprt", "[VALUE]", print_item_program<ItemType::Varlist>, KIND_COMMAND},
    {"Save Env", "eupd", "", save_current_item_program<ItemType::Varlist>, KIND_COMMAND},
    {"Save all Envs", "eupdall", "", save_all_items_program<ItemType::Varlist>, KIND_COMMAND},
    {"Save Env as (tvvl)", "esave", "[STRING]", add_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::SaveAs},
    {"Delete Env", "edel", "[VALUE]", delete_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::Delete},
    {"Delete Physical Env", "edel2", "[VALUE]", delete_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::DeletePhysical},
    {"Delete all Envs", "edelall", "", delete_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::DeleteAll},
    {"Delete all Physical Envs", "edelall2", "", delete_item_program<ItemType::Varlist>, KIND_COMMAND, ProgramMode::DeleteAllPhysical},
    {"Reset Env", "erel", "[VALUE]", reset_item_program<ItemType::Varlist>, KIND_COMMAND},
    {"Synchronize Env", "sync", "[VALUE]", synchronize_env_program, KIND_COMMAND},
    {"Rename Env (tvvl)", "eren", "[VALUE] [STRING]", rename_item_program<ItemType::Varlist>, KIND_COMMAND},
};

constexpr ProgramEntry matrixes_entries[] = {
    {"Select Current Matrix", "cmat", "[VALUE]", select_current_item_program<ItemType::Matrix>, KIND_COMMAND},
    {"Open Matrix (tvmat)", "mopen", "[STRING]", add_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::Open},
    {"Create new Matrix (tvmat)", "mcreate", "[STRING]", add_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::Create},
    {"View Matrix", "mread", "[VALUE]", view_item_program<ItemType::Matrix>, KIND_COMMAND},
    {"Print Matrix", "mprt", "[VALUE]", print_item_program<ItemType::Matrix>, KIND_COMMAND},
    {"Save Matrix", "mupd", "", save_current_item_program<ItemType::Matrix>, KIND_COMMAND},
    {"Save all Matrixes", "mupdall", "", save_all_items_program<ItemType::Matrix>, KIND_COMMAND},
    {"Save Matrix as (tvmat)", "msave", "[STRING]", add_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::SaveAs},
    {"Delete Matrix", "mdel", "[VALUE]", delete_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::Delete},
    {"Delete Physical Matrix", "mdel2", "[VALUE]", delete_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::DeletePhysical},
    {"Delete all Matrixes", "mdelall", "", delete_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::DeleteAll},
    {"Delete all Physical Matrixes", "mdelall2", "", delete_item_program<ItemType::Matrix>, KIND_COMMAND, ProgramMode::DeleteAllPhysical},
    {"Edit Matrix", "medit", "[VALUE] [MATRIX]", edit_matrix_program, KIND_COMMAND},
    {"Rename Matrix (tvmat)", "mren", "[VALUE] [STRING]", rename_item_program<ItemType::Matrix>, KIND_COMMAND},
};

constexpr ProgramEntry logs_entries[] = {
    {"Select Current Log", "clog", "[VALUE]", select_current_item_program<ItemType::Log>, KIND_COMMAND},
    {"Open Log (LOG)", "lopen", "[STRING]", add_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::Open},
    {"Create new Log (LOG)", "lcreate", "[STRING]", add_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::Create},
    {"View Log", "lread", "[VALUE]", view_item_program<ItemType::Log>, KIND_COMMAND},
    {"Print Log", "lprt", "[VALUE]", print_item_program<ItemType::Log>, KIND_COMMAND},
    {"Save Log", "lupd", "", save_current_item_program<ItemType::Log>, KIND_COMMAND},
    {"Save all Logs", "lupdall", "", save_all_items_program<ItemType::Log>, KIND_COMMAND},
    {"Save Log as (LOG)", "lsave", "[STRING]", add_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::SaveAs},
    {"Delete Log", "ldel", "[VALUE]", delete_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::Delete},
    {"Delete Physical Log", "ldel2", "[VALUE]", delete_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::DeletePhysical},
    {"Delete all Logs", "ldelall", "", delete_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::DeleteAll},
    {"Delete all Physical Logs", "ldelall2", "", delete_item_program<ItemType::Log>, KIND_COMMAND, ProgramMode::DeleteAllPhysical},
    {"Reset Log", "lrel", "[VALUE]", reset_item_program<ItemType::Log>, KIND_COMMAND},
    {"Edit Log (LOG)", "ledit", "[VALUE]", edit_log_program, KIND_COMMAND},
    {"Select Log Buffer Length", "slblen", "[VALUE] [EXPR]", log_buffer_length_program, KIND_COMMAND},
    {"Flush Log Buffer", "elbuf", "[VALUE]", flush_log_buffer_program, KIND_COMMAND},
    {"Rename Log (LOG)", "lren", "[VALUE] [STRING]", rename_item_program<ItemType::Log>, KIND_COMMAND},
};

constexpr ProgramEntry system_log_entries[] = {
    {"Open System Log (LOG)", "sopen", "[STRING]", open_system_log_program, KIND_COMMAND, ProgramMode::Open},
    {"Create new System Log (LOG)", "screate", "[STRING]", open_system_log_program, KIND_COMMAND, ProgramMode::Create},
    {"View System Log", "sread", "", view_system_log_program, KIND_COMMAND},
    {"Print System Log", "sprt", "", print_system_log_program, KIND_COMMAND},
    {"Edit System Log (LOG)", "sedit", "", edit_system_log_program, KIND_COMMAND},
    {"Save System Log", "supd", "", save_system_log_program, KIND_COMMAND},
    {"Save System Log as (LOG)", "ssave", "[STRING]", open_system_log_program, KIND_COMMAND, ProgramMode::SaveAs},
    {"Reset System Log", "srel", "", reset_system_log_program, KIND_COMMAND},
    {"Select System Log Buffer Length", "sslblen", "[EXPR]", system_log_length_program, KIND_COMMAND},
    {"Flush System Log Buffer", "eslbuf", "", flush_system_log_program, KIND_COMMAND},
    {"Rename System Log (LOG)", "sren", "[STRING]", rename_system_log_program, KIND_COMMAND},
};

constexpr ProgramEntry layouts_entries[] = {
    {"Select Current Layout", "clyt", "[VALUE]", select_current_item_program<ItemType::Layout>, KIND_COMMAND},
    {"Open Layout (INI)", "lyopen", "[STRING]", add_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::Open},
    {"Create new Layout (INI)", "lycreate", "[STRING]", add_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::Create},
    {"View Layout", "lyread", "[VALUE]", view_item_program<ItemType::Layout>, KIND_COMMAND},
    {"Print Layout", "lyprt", "[VALUE]", print_item_program<ItemType::Layout>, KIND_COMMAND},
    {"Save Layout", "lyupd", "", save_current_item_program<ItemType::Layout>, KIND_COMMAND},
    {"Save all Layouts", "lyupdall", "", save_all_items_program<ItemType::Layout>, KIND_COMMAND},
    {"Save Layout as (INI)", "lysave", "[STRING]", add_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::SaveAs},
    {"Delete Layout", "lydel", "[VALUE]", delete_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::Delete},
    {"Delete Physical Layout", "lydel2", "[VALUE]", delete_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::DeletePhysical},
    {"Delete all Layouts", "lydelall", "", delete_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::DeleteAll},
    {"Delete all Physical Layouts", "lydelall2", "", delete_item_program<ItemType::Layout>, KIND_COMMAND, ProgramMode::DeleteAllPhysical},
    {"Reset Layout", "lyrel", "[VALUE]", reset_item_program<ItemType::Layout>, KIND_COMMAND},
    {"Rename Layout (INI)", "lyren", "[VALUE] [STRING]", rename_item_program<ItemType::Layout>, KIND_COMMAND},
};

constexpr ProgramEntry settings_entries[] = {
    {"Variables Environments Manager", "envs", "", open_submenu<TableId::VariablesEnvironments>, KIND_SUBMENU},
    {"Logs Manager", "logs", "", open_submenu<TableId::Logs>, KIND_SUBMENU},
    {"System Log Manager", "slog", "", open_submenu<TableId::SystemLog>, KIND_SUBMENU},
    {"Layouts Manager", "layts", "", open_submenu<TableId::Layouts>, KIND_SUBMENU},
    {"Program Colors Manager", "cols", "", open_submenu<TableId::Colors>, KIND_SUBMENU},
    {"Startup Files Manager", "tvinf", "", open_submenu<TableId::StartupFiles>, KIND_COMMAND},
    {"Change Program Precision", "prec", "[EXPR]", change_precision, KIND_COMMAND},
    {"Change Stabilizer Factor", "sfact", "[EXPR]", change_stabilizer_factor, KIND_COMMAND},
    {"Change Exit Char", "echar", "[CHAR]", change_exit_char, KIND_COMMAND},
    {"Change Random Seed", "rseed", "[EXPR]", change_random_seed, KIND_COMMAND},
    {"Enable-Disable Bool Settings", "bools", "[EXPR]", toggle_bool_setting, KIND_COMMAND},
    {"Change Operations Identifiers", "coids", "[STRING] [STRING]", change_identifier, KIND_COMMAND},
    {"Change Max Memoizable Indexes", "mmidx", "[EXPR] [EXPR]", change_memoizable_indexes, KIND_COMMAND},
    {"Flush Memoizers Buffers", "embuf", "[VALUE]", flush_memoizers_program, KIND_COMMAND},
    {"Flush Buffers", "ebufs", "[VALUE]", flush_streams_program, KIND_COMMAND},
    {"Restore Default Settings", "def", "", restore_default_settings, KIND_COMMAND},
};

constexpr ProgramEntry colors_entries[] = {
    {"Edit Program Colors", "ccol", "[VALUE] [VALUE]", edit_program_colors, KIND_COMMAND},
    {"Load Colors Settings File (INI)", "cload", "[STRING]", load_colors_settings_file, KIND_COMMAND},
    {"Save Colors Settings File", "cupd", "", save_colors_settings_file, KIND_COMMAND},
};

constexpr ProgramEntry scripts_entries[] = {
    {"CmdLine Prompt Interpreter", "cmd", "", command_prompt_program, KIND_PROGRAM},
    {"Execute Scriptfile (tvsc)", "exec", "[STRING]", exec_program, KIND_COMMAND},
    {"CmdLine Informations", "info", "[STRING]", command_listing_program, KIND_COMMAND},
};

constexpr ProgramEntry startup_files_entries[] = {
    {"Load Startup File (tvinf)", "tvload", "[STRING]", load_startup_file_program, KIND_COMMAND},
    {"Create new Startup File (tvinf)", "tvcreate", "[STRING]", create_startup_file_program, KIND_COMMAND},
};

// Commands beyond the menus: found after every table above, listed by --help only.
constexpr ProgramEntry additional_entries[] = {
    {"Plot", "plot", "EXPR[;EXPR...] [FROM TO [YMIN YMAX]] [-o FILE.svg]", plot_program, KIND_COMMAND},
    {"Integral", "integ", "EXPR A B [TOL]", integ_program, KIND_COMMAND},
    {"Root of a Function", "solve", "EXPR A [B]", solve_program, KIND_COMMAND},
    {"Polynomial Roots", "roots", "C0,C1,...,Cn", roots_program, KIND_COMMAND},
    {"Eigenvalues", "eig", "MATRIX [-v]", eig_program, KIND_COMMAND},
};

constexpr std::array<ProgramTable, program_table_count> tables = {{
    {"", main_entries},
    {"Advanced Calculator", advanced_calculator_entries},
    {"Linear Algebra Operations", linear_algebra_entries},
    {"Variables Environments Manager", variables_environments_entries},
    {"Matrixes Manager", matrixes_entries},
    {"Logs Manager", logs_entries},
    {"System Log Manager", system_log_entries},
    {"Layouts Manager", layouts_entries},
    {"Edit PROGRAM Settings", settings_entries},
    {"Program Colors Manager", colors_entries},
    {"PROGRAM Scripts Manager", scripts_entries},
    {"Startup Files Manager", startup_files_entries},
}};

constexpr TableId lookup_order[] = {
    TableId::Main, TableId::AdvancedCalculator, TableId::LinearAlgebra,
    TableId::VariablesEnvironments, TableId::Matrixes, TableId::Logs, TableId::SystemLog,
    TableId::Layouts, TableId::Settings, TableId::Colors, TableId::StartupFiles,
};

// Command names are unique across all tables, and the catalogue holds 130 programs.
constexpr bool command_names_unique() {
    std::size_t total = 0;
    for (const auto& t : tables) total += t.entries.size();
    for (std::size_t a = 0; a < tables.size(); ++a)
        for (std::size_t i = 0; i < tables[a].entries.size(); ++i)
            for (std::size_t b = a; b < tables.size(); ++b)
                for (std::size_t j = (a == b ? i + 1 : 0); j < tables[b].entries.size(); ++j)
                    if (std::string_view(tables[a].entries[i].cmdname) ==
                        tables[b].entries[j].cmdname)
                        return false;
    return total == 130;
}
static_assert(command_names_unique());

constexpr bool additional_names_unique() {
    for (const ProgramEntry& extra : additional_entries)
        for (const auto& t : tables)
            for (const ProgramEntry& entry : t.entries)
                if (std::string_view(extra.cmdname) == entry.cmdname) return false;
    return true;
}
static_assert(additional_names_unique());
static_assert(std::size(linear_algebra_entries) == 19 && std::size(settings_entries) == 16);

}  // namespace

const ProgramTable& program_table(TableId id) { return tables[static_cast<int>(id)]; }

std::span<const TableId> command_lookup_order() { return lookup_order; }

std::span<const ProgramEntry> additional_programs() { return additional_entries; }

