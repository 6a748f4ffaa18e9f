// items/item_programs.h — the programs of the four item managers. One handler serves the same
// row of every manager, instantiated per item type; the add and delete handlers read
// last_choice to tell open, create and save-as (rows 1, 2, 7) and the four deletes (rows 8-11).
#pragma once
#include "items/item_type.h"
#include "matrix/matrix.h"

template <ItemType type> void select_current_item_program(int argc, char** argv);  // row 0
template <ItemType type> void add_item_program(int argc, char** argv);             // 1, 2, 7
template <ItemType type> void view_item_program(int argc, char** argv);            // 3
template <ItemType type> void print_item_program(int argc, char** argv);           // 4
template <ItemType type> void save_current_item_program(int argc, char** argv);    // 5
template <ItemType type> void save_all_items_program(int argc, char** argv);       // 6
template <ItemType type> void delete_item_program(int argc, char** argv);          // 8-11
template <ItemType type> void reset_item_program(int argc, char** argv);  // 12 (not Matrix)
template <ItemType type> void rename_item_program(int argc, char** argv);  // eren mren lren lyren

void synchronize_env_program(int argc, char** argv);    // sync
void edit_matrix_program(int argc, char** argv);        // medit
void edit_log_program(int argc, char** argv);           // ledit
void log_buffer_length_program(int argc, char** argv);  // slblen
void flush_log_buffer_program(int argc, char** argv);   // elbuf

// The interactive matrix input (any shape) that "Edit Matrix" uses without a matrix argument;
// registered by the matrix input once it is part of the build. False: nothing was entered.
extern bool (*interactive_matrix_input)(Matrix& matrix);

#define TARVEX_ITEM_PROGRAMS(type)                                   \
    extern template void select_current_item_program<type>(int, char**); \
    extern template void add_item_program<type>(int, char**);            \
    extern template void view_item_program<type>(int, char**);           \
    extern template void print_item_program<type>(int, char**);          \
    extern template void save_current_item_program<type>(int, char**);   \
    extern template void save_all_items_program<type>(int, char**);      \
    extern template void delete_item_program<type>(int, char**);         \
    extern template void reset_item_program<type>(int, char**);          \
    extern template void rename_item_program<type>(int, char**);
TARVEX_ITEM_PROGRAMS(ItemType::Varlist)
TARVEX_ITEM_PROGRAMS(ItemType::Matrix)
TARVEX_ITEM_PROGRAMS(ItemType::Log)
TARVEX_ITEM_PROGRAMS(ItemType::Layout)
#undef TARVEX_ITEM_PROGRAMS
