// items/item_programs.h — the programs of the four item managers. One handler serves the same
// row of every manager, instantiated per item type; the add and delete handlers take their
// variant (open, create, save-as; the four deletes) from their row's mode.
#pragma once
#include "items/item_type.h"
#include "matrix/matrix.h"
#include "shell/program_entry.h"

template <ItemType type> void select_current_item_program(const ProgramCall& call);  // row 0
template <ItemType type> void add_item_program(const ProgramCall& call);             // 1, 2, 7
template <ItemType type> void view_item_program(const ProgramCall& call);            // 3
template <ItemType type> void print_item_program(const ProgramCall& call);           // 4
template <ItemType type> void save_current_item_program(const ProgramCall& call);    // 5
template <ItemType type> void save_all_items_program(const ProgramCall& call);       // 6
template <ItemType type> void delete_item_program(const ProgramCall& call);          // 8-11
template <ItemType type> void reset_item_program(const ProgramCall& call);  // 12 (not Matrix)
template <ItemType type> void rename_item_program(const ProgramCall& call);  // eren mren lren lyren

void synchronize_env_program(const ProgramCall& call);    // sync
void edit_matrix_program(const ProgramCall& call);        // medit
void edit_log_program(const ProgramCall& call);           // ledit
void log_buffer_length_program(const ProgramCall& call);  // slblen
void flush_log_buffer_program(const ProgramCall& call);   // elbuf

#define TARVEX_ITEM_PROGRAMS(type)                                   \
    extern template void select_current_item_program<type>(const ProgramCall&); \
    extern template void add_item_program<type>(const ProgramCall&);            \
    extern template void view_item_program<type>(const ProgramCall&);           \
    extern template void print_item_program<type>(const ProgramCall&);          \
    extern template void save_current_item_program<type>(const ProgramCall&);   \
    extern template void save_all_items_program<type>(const ProgramCall&);      \
    extern template void delete_item_program<type>(const ProgramCall&);         \
    extern template void reset_item_program<type>(const ProgramCall&);          \
    extern template void rename_item_program<type>(const ProgramCall&);
TARVEX_ITEM_PROGRAMS(ItemType::Varlist)
TARVEX_ITEM_PROGRAMS(ItemType::Matrix)
TARVEX_ITEM_PROGRAMS(ItemType::Log)
TARVEX_ITEM_PROGRAMS(ItemType::Layout)
#undef TARVEX_ITEM_PROGRAMS
