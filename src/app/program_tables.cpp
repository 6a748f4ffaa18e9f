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
#include "precise/precise_program.h"
#include "setprog/color_programs.h"
#include "setprog/settings_programs.h"
#include "setprog/system_log_programs.h"

namespace {

// Builds the whole command catalogue as compile-time constants: each menu is an array of rows, and
// the array of tables binds them to TableId by position. Control starts at the main table and goes
// down through rows whose handler is an instance of open_submenu, which fetches its table by id
// and runs a menu on it. Lookup by command name takes another path: it walks the tables in a
// separate order and then the additional rows. The static_asserts reject duplicate names and
// unexpected row counts while compiling. Nothing here changes at run time, so no initialization
// order matters.
template <TableId id>
void open_submenu(const ProgramCall&) {
    // The table is fetched through program_table(), declared in the header, because the arrays
    // form a circle: main_entries needs this handler, the handler needs the tables, and the tables
    // need main_entries. The function call breaks that circle. Having the id as a template
    // argument gives each submenu its own plain function with the handler signature, so a row
    // needs no extra field to say which table it opens.
    const ProgramTable& table = program_table(id);
    run_menu(table);
}

// The root of the menu tree, run by the start-up code once the arguments are dealt with. The first
// row does work of its own; the other four only lead to other tables. Their command names count as
// names too: "laop" or "settings" cannot be reused by a program in another table, or the
// uniqueness check stops the build.
constexpr ProgramEntry main_entries[] = {
    {.name = "Base Calculator", .cmdname = "calc", .usage = "[VALUE] [STRING] [VALUE] or [[EXPR]]",
     .handler = base_calculator, .kind = KIND_PROGRAM},
    {.name = "Advanced Calculator", .cmdname = "aclc", .usage = "",
     .handler = open_submenu<TableId::AdvancedCalculator>, .kind = KIND_SUBMENU},
    {.name = "Linear Algebra Operations", .cmdname = "laop", .usage = "",
     .handler = open_submenu<TableId::LinearAlgebra>, .kind = KIND_SUBMENU},
    {.name = "PROGRAM Scripts Manager", .cmdname = "tvsc", .usage = "",
     .handler = open_submenu<TableId::Scripts>, .kind = KIND_SUBMENU},
    {.name = "Edit PROGRAM Settings", .cmdname = "settings", .usage = "",
     .handler = open_submenu<TableId::Settings>, .kind = KIND_SUBMENU},
};

// Each row here has its own handler, so none sets a mode. A field left out of a row takes the
// default of ProgramEntry; the last five rows differ from the first six in setting zero_guard.
// Designated initializers must follow the order in which ProgramEntry declares its fields, so a
// new row has to keep name, cmdname, usage, handler, kind and then the optional ones.
constexpr ProgramEntry advanced_calculator_entries[] = {
    {.name = "Second Grade Equations Solver", .cmdname = "secgreqs", .usage = "[1X3MATRIX]",
     .handler = second_grade_equations, .kind = KIND_PROGRAM},
    {.name = "Complex Numbers Sum", .cmdname = "csum", .usage = "[2X2MATRIX]",
     .handler = complex_numbers_sum, .kind = KIND_PROGRAM},
    {.name = "Complex Numbers Product", .cmdname = "cprod", .usage = "[2X2MATRIX]",
     .handler = complex_numbers_product, .kind = KIND_PROGRAM},
    {.name = "Formatted Date by Numeric One", .cmdname = "date", .usage = "[EXPR] [EXPR] [EXPR]",
     .handler = formatted_date, .kind = KIND_PROGRAM},
    {.name = "Newton Difference Tables", .cmdname = "dftables", .usage = "[EXPR] [[EXPR]-(EXPR EXPR)COUPLES]",
     .handler = difference_tables, .kind = KIND_PROGRAM},
    {.name = "Lagrange Unequal Interpolation", .cmdname = "intrpl", .usage = "[EXPR] [2X[EXPR]MATRIX] [EXPR]",
     .handler = lagrange_interpolation, .kind = KIND_PROGRAM},
    {.name = "Greatest Eigen Value", .cmdname = "geival", .usage = "[MATRIX]",
     .handler = greatest_eigen_value, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Function Integration", .cmdname = "fint", .usage = "[STRING] [EXPR] [EXPR] [EXPR] EXPR",
     .handler = function_integration, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Straight Line Fitting", .cmdname = "slinef", .usage = "[EXPR] [2X(EXPR)MATRIX]",
     .handler = straight_line_fitting, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Parabolic Curve Fitting", .cmdname = "pcurvef", .usage = "[EXPR] [2X(EXPR)MATRIX]",
     .handler = parabolic_curve_fitting, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Linear Systems Solver", .cmdname = "meqslvr", .usage = "[MATRIX]",
     .handler = linear_systems_solver, .kind = KIND_PROGRAM, .zero_guard = true},
};

// Here several commands share a handler and the mode tells them apart: prod, pow, mpv, vpv and
// sprod all go to product_program, psprod and sdmat to scalar_program. A copied row that keeps the
// old mode would run the old variant under the new name, and no check here would notice. The shape
// goes with the mode: Column for vpv, Row for sprod. The guard is set row by row even under one
// handler: prod has it, pow does not. The first row opens a third menu level, main to laop to mat.
constexpr ProgramEntry linear_algebra_entries[] = {
    {.name = "Matrixes Manager", .cmdname = "mat", .usage = "",
     .handler = open_submenu<TableId::Matrixes>, .kind = KIND_SUBMENU},
    {.name = "Matrix Sort", .cmdname = "sort", .usage = "[VALUE] [MATRIX]",
     .handler = sort_program, .kind = KIND_PROGRAM},
    {.name = "Square Matrix Norm Calculator", .cmdname = "norm", .usage = "[MATRIX]",
     .handler = norm_program, .kind = KIND_PROGRAM},
    {.name = "Square Matrix Determinant Calculator", .cmdname = "det", .usage = "[MATRIX]",
     .handler = determinant_program, .kind = KIND_PROGRAM},
    {.name = "Square Matrix Trace Calculator", .cmdname = "trace", .usage = "[MATRIX]",
     .handler = trace_program, .kind = KIND_PROGRAM},
    {.name = "Matrix Rank Calculator", .cmdname = "rank", .usage = "[MATRIX]",
     .handler = rank_program, .kind = KIND_PROGRAM},
    {.name = "Matrix SVD", .cmdname = "svd", .usage = "[MATRIX]",
     .handler = svd_program, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Square Matrix Inversion", .cmdname = "inv", .usage = "[MATRIX]",
     .handler = inverse_program, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Matrix Transposition", .cmdname = "tran", .usage = "[MATRIX]",
     .handler = transpose_program, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Matrixes Sum", .cmdname = "sum", .usage = "[nXmMATRIX] [nXmMATRIX]",
     .handler = sum_program, .kind = KIND_PROGRAM, .zero_guard = true},
    {.name = "Matrixes Product", .cmdname = "prod", .usage = "[iXjMATRIX] [jXkMATRIX]",
     .handler = product_program, .kind = KIND_PROGRAM, .mode = ProgramMode::MatrixProduct, .zero_guard = true},
    {.name = "Square Matrix N Power", .cmdname = "pow", .usage = "[MATRIX] [EXPR]",
     .handler = product_program, .kind = KIND_PROGRAM, .mode = ProgramMode::MatrixPower},
    {.name = "Matrix per Vector Product", .cmdname = "mpv", .usage = "[nXmMATRIX] [mX1MATRIX]",
     .handler = product_program, .kind = KIND_PROGRAM, .mode = ProgramMode::MatrixVector},
    {.name = "Vector per Vector Product", .cmdname = "vpv", .usage = "[nX1MATRIX] [1XmMATRIX]",
     .handler = product_program, .kind = KIND_PROGRAM, .mode = ProgramMode::VectorVector, .shape = VectorShape::Column},
    {.name = "Vectors Scalar Product", .cmdname = "sprod", .usage = "[1XnMATRIX] [nX1MATRIX]",
     .handler = product_program, .kind = KIND_PROGRAM, .mode = ProgramMode::VectorsScalar, .shape = VectorShape::Row},
    {.name = "Matrix per Scalar Product", .cmdname = "psprod", .usage = "[MATRIX] [EXPR]",
     .handler = scalar_program, .kind = KIND_PROGRAM, .mode = ProgramMode::ScalarProduct},
    {.name = "Scalar Division Matrix", .cmdname = "sdmat", .usage = "[MATRIX] [EXPR]",
     .handler = scalar_program, .kind = KIND_PROGRAM, .mode = ProgramMode::ScalarDivision, .zero_guard = true},
    {.name = "Square Matrix Ill Condition Checking", .cmdname = "ichk", .usage = "[MATRIX]",
     .handler = ill_condition_program, .kind = KIND_PROGRAM},
    {.name = "Square Matrix LU-Decomposition", .cmdname = "flu", .usage = "[MATRIX]",
     .handler = lu_program, .kind = KIND_PROGRAM},
};

// The item handlers are templates on ItemType, so the same code serves environments, matrixes,
// logs and layouts, and the template argument must agree with the table. Two handlers cover seven
// rows through the mode: add_item_program for Open, Create and SaveAs, delete_item_program for the
// four deletions. The synchronize row has no counterpart in the other item tables.
constexpr ProgramEntry variables_environments_entries[] = {
    {.name = "Select Current Env", .cmdname = "cenv", .usage = "[VALUE]",
     .handler = select_current_item_program<ItemType::Varlist>, .kind = KIND_COMMAND},
    {.name = "Open Env (tvvl)", .cmdname = "eopen", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::Open},
    {.name = "Create new Env (tvvl)", .cmdname = "ecreate", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::Create},
    {.name = "View Env", .cmdname = "eread", .usage = "[VALUE]",
     .handler = view_item_program<ItemType::Varlist>, .kind = KIND_COMMAND},
    {.name = "Print Env", .cmdname = "eprt", .usage = "[VALUE]",
     .handler = print_item_program<ItemType::Varlist>, .kind = KIND_COMMAND},
    {.name = "Save Env", .cmdname = "eupd", .usage = "",
     .handler = save_current_item_program<ItemType::Varlist>, .kind = KIND_COMMAND},
    {.name = "Save all Envs", .cmdname = "eupdall", .usage = "",
     .handler = save_all_items_program<ItemType::Varlist>, .kind = KIND_COMMAND},
    {.name = "Save Env as (tvvl)", .cmdname = "esave", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::SaveAs},
    {.name = "Delete Env", .cmdname = "edel", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::Delete},
    {.name = "Delete Physical Env", .cmdname = "edel2", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::DeletePhysical},
    {.name = "Delete all Envs", .cmdname = "edelall", .usage = "",
     .handler = delete_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAll},
    {.name = "Delete all Physical Envs", .cmdname = "edelall2", .usage = "",
     .handler = delete_item_program<ItemType::Varlist>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAllPhysical},
    {.name = "Reset Env", .cmdname = "erel", .usage = "[VALUE]",
     .handler = reset_item_program<ItemType::Varlist>, .kind = KIND_COMMAND},
    {.name = "Synchronize Env", .cmdname = "sync", .usage = "[VALUE]",
     .handler = synchronize_env_program, .kind = KIND_COMMAND},
    {.name = "Rename Env (tvvl)", .cmdname = "eren", .usage = "[VALUE] [STRING]",
     .handler = rename_item_program<ItemType::Varlist>, .kind = KIND_COMMAND},
};

// Mirrors the environments table with ItemType::Matrix, but has an edit row of its own and neither
// a reset nor a synchronize row, which makes 14 rows against 15. This table is opened from the
// linear algebra menu, while the other three item tables are opened from the settings menu.
constexpr ProgramEntry matrixes_entries[] = {
    {.name = "Select Current Matrix", .cmdname = "cmat", .usage = "[VALUE]",
     .handler = select_current_item_program<ItemType::Matrix>, .kind = KIND_COMMAND},
    {.name = "Open Matrix (tvmat)", .cmdname = "mopen", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::Open},
    {.name = "Create new Matrix (tvmat)", .cmdname = "mcreate", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::Create},
    {.name = "View Matrix", .cmdname = "mread", .usage = "[VALUE]",
     .handler = view_item_program<ItemType::Matrix>, .kind = KIND_COMMAND},
    {.name = "Print Matrix", .cmdname = "mprt", .usage = "[VALUE]",
     .handler = print_item_program<ItemType::Matrix>, .kind = KIND_COMMAND},
    {.name = "Save Matrix", .cmdname = "mupd", .usage = "",
     .handler = save_current_item_program<ItemType::Matrix>, .kind = KIND_COMMAND},
    {.name = "Save all Matrixes", .cmdname = "mupdall", .usage = "",
     .handler = save_all_items_program<ItemType::Matrix>, .kind = KIND_COMMAND},
    {.name = "Save Matrix as (tvmat)", .cmdname = "msave", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::SaveAs},
    {.name = "Delete Matrix", .cmdname = "mdel", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::Delete},
    {.name = "Delete Physical Matrix", .cmdname = "mdel2", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::DeletePhysical},
    {.name = "Delete all Matrixes", .cmdname = "mdelall", .usage = "",
     .handler = delete_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAll},
    {.name = "Delete all Physical Matrixes", .cmdname = "mdelall2", .usage = "",
     .handler = delete_item_program<ItemType::Matrix>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAllPhysical},
    {.name = "Edit Matrix", .cmdname = "medit", .usage = "[VALUE] [MATRIX]",
     .handler = edit_matrix_program, .kind = KIND_COMMAND},
    {.name = "Rename Matrix (tvmat)", .cmdname = "mren", .usage = "[VALUE] [STRING]",
     .handler = rename_item_program<ItemType::Matrix>, .kind = KIND_COMMAND},
};

// The longest of the item tables, with 17 rows: besides the shared item handlers it has three for
// logs alone, to edit a log, set its buffer length and flush that buffer. When copying a row from
// another item table, change the template argument as well as the names: a wrong ItemType still
// compiles and would act on the wrong list.
constexpr ProgramEntry logs_entries[] = {
    {.name = "Select Current Log", .cmdname = "clog", .usage = "[VALUE]",
     .handler = select_current_item_program<ItemType::Log>, .kind = KIND_COMMAND},
    {.name = "Open Log (LOG)", .cmdname = "lopen", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::Open},
    {.name = "Create new Log (LOG)", .cmdname = "lcreate", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::Create},
    {.name = "View Log", .cmdname = "lread", .usage = "[VALUE]",
     .handler = view_item_program<ItemType::Log>, .kind = KIND_COMMAND},
    {.name = "Print Log", .cmdname = "lprt", .usage = "[VALUE]",
     .handler = print_item_program<ItemType::Log>, .kind = KIND_COMMAND},
    {.name = "Save Log", .cmdname = "lupd", .usage = "",
     .handler = save_current_item_program<ItemType::Log>, .kind = KIND_COMMAND},
    {.name = "Save all Logs", .cmdname = "lupdall", .usage = "",
     .handler = save_all_items_program<ItemType::Log>, .kind = KIND_COMMAND},
    {.name = "Save Log as (LOG)", .cmdname = "lsave", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::SaveAs},
    {.name = "Delete Log", .cmdname = "ldel", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::Delete},
    {.name = "Delete Physical Log", .cmdname = "ldel2", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::DeletePhysical},
    {.name = "Delete all Logs", .cmdname = "ldelall", .usage = "",
     .handler = delete_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAll},
    {.name = "Delete all Physical Logs", .cmdname = "ldelall2", .usage = "",
     .handler = delete_item_program<ItemType::Log>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAllPhysical},
    {.name = "Reset Log", .cmdname = "lrel", .usage = "[VALUE]",
     .handler = reset_item_program<ItemType::Log>, .kind = KIND_COMMAND},
    {.name = "Edit Log (LOG)", .cmdname = "ledit", .usage = "[VALUE]",
     .handler = edit_log_program, .kind = KIND_COMMAND},
    {.name = "Select Log Buffer Length", .cmdname = "slblen", .usage = "[VALUE] [EXPR]",
     .handler = log_buffer_length_program, .kind = KIND_COMMAND},
    {.name = "Flush Log Buffer", .cmdname = "elbuf", .usage = "[VALUE]",
     .handler = flush_log_buffer_program, .kind = KIND_COMMAND},
    {.name = "Rename Log (LOG)", .cmdname = "lren", .usage = "[VALUE] [STRING]",
     .handler = rename_item_program<ItemType::Log>, .kind = KIND_COMMAND},
};

// The system log is handled apart from the item lists: its handlers are plain functions, not
// ItemType templates, no usage text asks for a [VALUE] to pick one, and there are no rows to
// select or delete. One handler serves opening, creating and saving under another name, so those
// three rows must carry their mode. The names start with "s" and stay distinct from the log
// commands, as in sread against lread.
constexpr ProgramEntry system_log_entries[] = {
    {.name = "Open System Log (LOG)", .cmdname = "sopen", .usage = "[STRING]",
     .handler = open_system_log_program, .kind = KIND_COMMAND, .mode = ProgramMode::Open},
    {.name = "Create new System Log (LOG)", .cmdname = "screate", .usage = "[STRING]",
     .handler = open_system_log_program, .kind = KIND_COMMAND, .mode = ProgramMode::Create},
    {.name = "View System Log", .cmdname = "sread", .usage = "",
     .handler = view_system_log_program, .kind = KIND_COMMAND},
    {.name = "Print System Log", .cmdname = "sprt", .usage = "",
     .handler = print_system_log_program, .kind = KIND_COMMAND},
    {.name = "Edit System Log (LOG)", .cmdname = "sedit", .usage = "",
     .handler = edit_system_log_program, .kind = KIND_COMMAND},
    {.name = "Save System Log", .cmdname = "supd", .usage = "",
     .handler = save_system_log_program, .kind = KIND_COMMAND},
    {.name = "Save System Log as (LOG)", .cmdname = "ssave", .usage = "[STRING]",
     .handler = open_system_log_program, .kind = KIND_COMMAND, .mode = ProgramMode::SaveAs},
    {.name = "Reset System Log", .cmdname = "srel", .usage = "",
     .handler = reset_system_log_program, .kind = KIND_COMMAND},
    {.name = "Select System Log Buffer Length", .cmdname = "sslblen", .usage = "[EXPR]",
     .handler = system_log_length_program, .kind = KIND_COMMAND},
    {.name = "Flush System Log Buffer", .cmdname = "eslbuf", .usage = "",
     .handler = flush_system_log_program, .kind = KIND_COMMAND},
    {.name = "Rename System Log (LOG)", .cmdname = "sren", .usage = "[STRING]",
     .handler = rename_system_log_program, .kind = KIND_COMMAND},
};

// The same item handlers once more, with ItemType::Layout. The "ly" prefix keeps these names apart
// from the log commands, which start with a bare "l": lyopen and lopen are different commands, and
// so are lydel and ldel.
constexpr ProgramEntry layouts_entries[] = {
    {.name = "Select Current Layout", .cmdname = "clyt", .usage = "[VALUE]",
     .handler = select_current_item_program<ItemType::Layout>, .kind = KIND_COMMAND},
    {.name = "Open Layout (INI)", .cmdname = "lyopen", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::Open},
    {.name = "Create new Layout (INI)", .cmdname = "lycreate", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::Create},
    {.name = "View Layout", .cmdname = "lyread", .usage = "[VALUE]",
     .handler = view_item_program<ItemType::Layout>, .kind = KIND_COMMAND},
    {.name = "Print Layout", .cmdname = "lyprt", .usage = "[VALUE]",
     .handler = print_item_program<ItemType::Layout>, .kind = KIND_COMMAND},
    {.name = "Save Layout", .cmdname = "lyupd", .usage = "",
     .handler = save_current_item_program<ItemType::Layout>, .kind = KIND_COMMAND},
    {.name = "Save all Layouts", .cmdname = "lyupdall", .usage = "",
     .handler = save_all_items_program<ItemType::Layout>, .kind = KIND_COMMAND},
    {.name = "Save Layout as (INI)", .cmdname = "lysave", .usage = "[STRING]",
     .handler = add_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::SaveAs},
    {.name = "Delete Layout", .cmdname = "lydel", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::Delete},
    {.name = "Delete Physical Layout", .cmdname = "lydel2", .usage = "[VALUE]",
     .handler = delete_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::DeletePhysical},
    {.name = "Delete all Layouts", .cmdname = "lydelall", .usage = "",
     .handler = delete_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAll},
    {.name = "Delete all Physical Layouts", .cmdname = "lydelall2", .usage = "",
     .handler = delete_item_program<ItemType::Layout>, .kind = KIND_COMMAND, .mode = ProgramMode::DeleteAllPhysical},
    {.name = "Reset Layout", .cmdname = "lyrel", .usage = "[VALUE]",
     .handler = reset_item_program<ItemType::Layout>, .kind = KIND_COMMAND},
    {.name = "Rename Layout (INI)", .cmdname = "lyren", .usage = "[VALUE] [STRING]",
     .handler = rename_item_program<ItemType::Layout>, .kind = KIND_COMMAND},
};

// The first six rows open further tables and the other ten act at once. The number of rows is
// pinned by a static_assert near the end of the namespace, so adding or removing one here means
// changing that 16 together with the catalogue total.
constexpr ProgramEntry settings_entries[] = {
    {.name = "Variables Environments Manager", .cmdname = "envs", .usage = "",
     .handler = open_submenu<TableId::VariablesEnvironments>, .kind = KIND_SUBMENU},
    {.name = "Logs Manager", .cmdname = "logs", .usage = "",
     .handler = open_submenu<TableId::Logs>, .kind = KIND_SUBMENU},
    {.name = "System Log Manager", .cmdname = "slog", .usage = "",
     .handler = open_submenu<TableId::SystemLog>, .kind = KIND_SUBMENU},
    {.name = "Layouts Manager", .cmdname = "layts", .usage = "",
     .handler = open_submenu<TableId::Layouts>, .kind = KIND_SUBMENU},
    {.name = "Program Colors Manager", .cmdname = "cols", .usage = "",
     .handler = open_submenu<TableId::Colors>, .kind = KIND_SUBMENU},
    {.name = "Startup Files Manager", .cmdname = "tvinf", .usage = "",
     .handler = open_submenu<TableId::StartupFiles>, .kind = KIND_COMMAND},
    {.name = "Change Program Precision", .cmdname = "prec", .usage = "[EXPR]",
     .handler = change_precision, .kind = KIND_COMMAND},
    {.name = "Change Stabilizer Factor", .cmdname = "sfact", .usage = "[EXPR]",
     .handler = change_stabilizer_factor, .kind = KIND_COMMAND},
    {.name = "Change Exit Char", .cmdname = "echar", .usage = "[CHAR]",
     .handler = change_exit_char, .kind = KIND_COMMAND},
    {.name = "Change Random Seed", .cmdname = "rseed", .usage = "[EXPR]",
     .handler = change_random_seed, .kind = KIND_COMMAND},
    {.name = "Enable-Disable Bool Settings", .cmdname = "bools", .usage = "[EXPR]",
     .handler = toggle_bool_setting, .kind = KIND_COMMAND},
    {.name = "Change Operations Identifiers", .cmdname = "coids", .usage = "[STRING] [STRING]",
     .handler = change_identifier, .kind = KIND_COMMAND},
    {.name = "Change Max Memoizable Indexes", .cmdname = "mmidx", .usage = "[EXPR] [EXPR]",
     .handler = change_memoizable_indexes, .kind = KIND_COMMAND},
    {.name = "Flush Memoizers Buffers", .cmdname = "embuf", .usage = "[VALUE]",
     .handler = flush_memoizers_program, .kind = KIND_COMMAND},
    {.name = "Flush Buffers", .cmdname = "ebufs", .usage = "[VALUE]",
     .handler = flush_streams_program, .kind = KIND_COMMAND},
    {.name = "Restore Default Settings", .cmdname = "def", .usage = "",
     .handler = restore_default_settings, .kind = KIND_COMMAND},
};

// Three rows with a handler each and no mode. Only the loading row takes a file name; the saving
// row takes no argument at all.
constexpr ProgramEntry colors_entries[] = {
    {.name = "Edit Program Colors", .cmdname = "ccol", .usage = "[VALUE] [VALUE]",
     .handler = edit_program_colors, .kind = KIND_COMMAND},
    {.name = "Load Colors Settings File (INI)", .cmdname = "cload", .usage = "[STRING]",
     .handler = load_colors_settings_file, .kind = KIND_COMMAND},
    {.name = "Save Colors Settings File", .cmdname = "cupd", .usage = "",
     .handler = save_colors_settings_file, .kind = KIND_COMMAND},
};

// These rows are checked for unique names and counted in the total like any others, yet the table
// is left out of lookup_order. As a result cmd, exec and info are chosen from this menu and are
// not found by walking that order, while tvsc, the row that opens the menu, sits in the main table
// and is found.
constexpr ProgramEntry scripts_entries[] = {
    {.name = "CmdLine Prompt Interpreter", .cmdname = "cmd", .usage = "",
     .handler = command_prompt_program, .kind = KIND_PROGRAM},
    {.name = "Execute Scriptfile (tvsc)", .cmdname = "exec", .usage = "[STRING]",
     .handler = exec_program, .kind = KIND_COMMAND},
    {.name = "CmdLine Informations", .cmdname = "info", .usage = "[STRING]",
     .handler = command_listing_program, .kind = KIND_COMMAND},
};

// Opened from the settings menu. It is the last table both in TableId and in lookup_order, but its
// neighbours differ: Scripts comes before it in the enum, Colors in the lookup.
constexpr ProgramEntry startup_files_entries[] = {
    {.name = "Load Startup File (tvinf)", .cmdname = "tvload", .usage = "[STRING]",
     .handler = load_startup_file_program, .kind = KIND_COMMAND},
    {.name = "Create new Startup File (tvinf)", .cmdname = "tvcreate", .usage = "[STRING]",
     .handler = create_startup_file_program, .kind = KIND_COMMAND},
};

// Commands beyond the menus: found after every table above, listed by --help only.
constexpr ProgramEntry additional_entries[] = {
    {.name = "Plot", .cmdname = "plot", .usage = "EXPR[;EXPR...] [FROM TO [YMIN YMAX]] [-o FILE.svg]",
     .handler = plot_program, .kind = KIND_COMMAND},
    {.name = "Precise", .cmdname = "precise", .usage = "EXPR [DIGITS]", .handler = precise_program,
     .kind = KIND_COMMAND},
    {.name = "Integral", .cmdname = "integ", .usage = "EXPR A B [TOL]", .handler = integ_program,
     .kind = KIND_COMMAND},
    {.name = "Root of a Function", .cmdname = "solve", .usage = "EXPR A [B]", .handler = solve_program,
     .kind = KIND_COMMAND},
    {.name = "Polynomial Roots", .cmdname = "roots", .usage = "C0,C1,...,Cn", .handler = roots_program,
     .kind = KIND_COMMAND},
    {.name = "Eigenvalues", .cmdname = "eig", .usage = "MATRIX [-v]", .handler = eig_program,
     .kind = KIND_COMMAND},
};

// The position in this array is the TableId value, so the rows must follow the enum exactly:
// Matrixes is 4, and the fifth row holds matrixes_entries. Swapping two rows would still compile,
// since names and total stay the same, but menus would open the wrong table. A thirteenth row does
// not compile without raising program_table_count; a forgotten one leaves an empty table at the
// end, which the total then catches. Each entries span only points at its array, which has static
// storage and so outlives every use.
constexpr std::array<ProgramTable, program_table_count> tables = {{
    {.title = "", .entries = main_entries},
    {.title = "Advanced Calculator", .entries = advanced_calculator_entries},
    {.title = "Linear Algebra Operations", .entries = linear_algebra_entries},
    {.title = "Variables Environments Manager", .entries = variables_environments_entries},
    {.title = "Matrixes Manager", .entries = matrixes_entries},
    {.title = "Logs Manager", .entries = logs_entries},
    {.title = "System Log Manager", .entries = system_log_entries},
    {.title = "Layouts Manager", .entries = layouts_entries},
    {.title = "Edit PROGRAM Settings", .entries = settings_entries},
    {.title = "Program Colors Manager", .entries = colors_entries},
    {.title = "PROGRAM Scripts Manager", .entries = scripts_entries},
    {.title = "Startup Files Manager", .entries = startup_files_entries},
}};

// Holds 11 of the 12 ids, with Scripts left out, so a walk covers 127 of the 130 rows. A new table
// has to be added here by hand if its commands are to be found by name; no check compares this
// list with the enum. As names are unique, the order cannot change which row a name finds among
// the tables, only the sequence in which they are visited or listed.
constexpr TableId lookup_order[] = {
    TableId::Main, TableId::AdvancedCalculator, TableId::LinearAlgebra,
    TableId::VariablesEnvironments, TableId::Matrixes, TableId::Logs, TableId::SystemLog,
    TableId::Layouts, TableId::Settings, TableId::Colors, TableId::StartupFiles,
};

// Command names are unique across all tables, and the catalogue holds 130 programs.
constexpr bool command_names_unique() {
    // The sum takes in the scripts table but not additional_entries, which are not part of the
    // array of tables. Both results come from one function so that a single static_assert can
    // enforce them.
    std::size_t total = 0;
    // By table the sum runs 5 + 11 + 19 + 15 + 14 + 17 + 11 + 14 + 16 + 3 + 3 + 2 = 130.
    for (const auto& t : tables) total += t.entries.size();
    // Visits each pair of rows once. Within one table j starts at i + 1, so a row is not compared
    // with itself; in a later table it starts at 0. For example "calc", at a = 0 and i = 0, meets
    // the main rows 1 to 4 and then all rows of tables 1 to 11. With 130 rows that makes 130 * 129
    // / 2 = 8385 comparisons, all done by the compiler. The string_view makes == compare
    // characters; two bare pointers would be compared by address.
    for (std::size_t a = 0; a < tables.size(); ++a)
        for (std::size_t i = 0; i < tables[a].entries.size(); ++i)
            for (std::size_t b = a; b < tables.size(); ++b)
                for (std::size_t j = (a == b ? i + 1 : 0); j < tables[b].entries.size(); ++j)
                    if (std::string_view(tables[a].entries[i].cmdname) ==
                        tables[b].entries[j].cmdname)
                        return false;
    // Change this number whenever a table gains or loses a row. It is reached only if no duplicate
    // was found, so a failed assertion can mean either a repeated name or a wrong total: look at
    // the new row's name first, then at the count.
    return total == 130;
}
// Being evaluated while compiling, the check costs nothing at run time, and a duplicate name
// cannot get into a built program. It works because the rows and the array of tables are all
// constexpr.
static_assert(command_names_unique());

// Compares each additional command with the rows of all twelve tables, scripts included. Lookup
// tries the tables first, so an additional command with a table's name would be hidden behind that
// row and could not be reached by name.
constexpr bool additional_names_unique() {
    // With 6 additional rows and 130 table rows this makes 780 comparisons. The additional rows
    // are not compared with one another, so keep a new name different from its neighbours in that
    // array by hand.
    for (const ProgramEntry& extra : additional_entries)
        for (const auto& t : tables)
            for (const ProgramEntry& entry : t.entries)
                if (std::string_view(extra.cmdname) == entry.cmdname) return false;
    // No total is checked here: a new additional command needs no number changed, unlike a row in
    // one of the tables.
    return true;
}
// Kept apart from the assertion on the tables, so a failure here points straight at a clash
// between an additional command and a menu command.
static_assert(additional_names_unique());
// Pins two tables on their own, which the grand total cannot do: moving a row from the colours
// table to the settings table would keep 130 but make 17 settings rows and fail here. A new linear
// algebra program therefore needs two numbers changed, 19 to 20 here and 130 to 131 above.
static_assert(std::size(linear_algebra_entries) == 19 && std::size(settings_entries) == 16);

}  // namespace

// The id is used as an index with no range check, so pass only named enumerators, which run from 0
// for Main to 11 for StartupFiles; a value made by casting another number would read past the
// array. The reference is to static storage and stays valid for the whole run, so callers may keep
// it.
const ProgramTable& program_table(TableId id) { return tables[static_cast<int>(id)]; }

// Gives a view of the constant array, not a copy: nothing to free, and valid at any time. Callers
// get ids rather than tables and turn each into its rows with program_table().
std::span<const TableId> command_lookup_order() { return lookup_order; }

// These rows have no TableId and cannot be reached through program_table(), so code that must see
// the whole set of commands has to read this span as well as the tables. The view points at static
// storage, as with the lookup order.
std::span<const ProgramEntry> additional_programs() { return additional_entries; }

