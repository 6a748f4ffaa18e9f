// tests/unit/program_call_support.h — runs a program's handler the way the menu and the
// command executor do: with no words, or with the words after its command name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/command_lookup.h"
#include "shell/program_entry.h"

inline const ProgramEntry& program_named(std::string_view name) {
    const ProgramEntry* entry = find_program(name);
    if (!entry) throw std::string("no program ") + std::string(name);
    return *entry;
}

inline void run_with_words(const ProgramEntry& entry, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    entry.handler(ProgramCall{entry, argv});
}

inline void run_with_words(std::string_view name, std::vector<std::string> words) {
    run_with_words(program_named(name), std::move(words));
}
