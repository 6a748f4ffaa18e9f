// app/menu.h — the menu engine: one program table shown as a lettered menu.
#pragma once
#include <string>
#include <string_view>

struct ProgramTable;

// Shows `table` until the user chooses Exit from PROGRAM.
void run_menu(const ProgramTable& table);

std::string description_file_name(std::string_view text);

// Copies a text file to the console with the stop protocol; false if it cannot be opened.
bool show_text_file(const std::string& path);

// Seams the higher folders register at start-up.
struct MenuHooks {
    void (*show_operations_list)() = nullptr;  // the Base Calculator's operations
    void (*reset_engine_lists)() = nullptr;    // "Reset Consts List and Functions List"
};
MenuHooks& menu_hooks();
