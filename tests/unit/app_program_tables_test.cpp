// The program catalogue: lookup order, the scripts table kept out of it, and a description
// file in the default workspace for every menu and program.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_lookup.h"
#include "app/menu.h"
#include "app/program_tables.h"

TEST(ProgramTables, LookupWalksEveryTableButTheScriptsOne) {
    std::size_t listed = 0;
    // The total over the looked-up tables is pinned, so adding or removing an entry in one of them
    // means changing 127 as well.
    for (TableId id : command_lookup_order()) listed += program_table(id).entries.size();
    EXPECT_EQ(listed, 127u);
    // "CALC" is not found although "calc" is: names are matched by case. "exit" is offered by
    // completion but not found here.
    for (const char* name : {"cmd", "exec", "info", "CALC", "exit"})
        EXPECT_EQ(find_program(name), nullptr) << name;
    for (const char* name : {"calc", "tvload", "tvcreate", "flu", "lyren"})
        EXPECT_NE(find_program(name), nullptr) << name;
    // Addresses are compared, so find_program must return the table's own entry, and moving a row
    // changes these indexes.
    EXPECT_EQ(find_program("tvcreate"), &program_table(TableId::StartupFiles).entries[1]);
    EXPECT_EQ(find_program("flu"), &program_table(TableId::LinearAlgebra).entries[18]);
}

TEST(ProgramTables, EveryMenuAndProgramHasADescriptionFile) {
    const std::filesystem::path workspace =
        std::filesystem::path(TARVEX_SOURCE_DIR) / "share" / "workspace";
    EXPECT_TRUE(std::filesystem::exists(workspace / "descriptions" / "suite.NFO"));
    EXPECT_TRUE(std::filesystem::exists(workspace / "base_calculator.NFO"));
    // Counts through the ids instead of using command_lookup_order(), which leaves the scripts
    // table out; the cast needs ids running from 0 without gaps.
    for (int t = 0; t < program_table_count; ++t)
        for (const ProgramEntry& entry : program_table(static_cast<TableId>(t)).entries) {
            const auto file = workspace / "descriptions" / description_file_name(entry.name);
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }
}
