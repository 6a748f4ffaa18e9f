// The expression help page lists exactly the functions and constants the engine registers:
// every function row with its id and argument bounds, every constant with its value, in the
// order of the constants table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "expr/functions/internal_constants.h"
#include "expr/functions/internal_functions.h"
#include "platform/numbers.h"

namespace {

// Reads the workspace's help page and compares its table rows with the tables compiled into the
// engine. Both tests pull rows out with a regular expression that follows the page's markup
// exactly, so a change of attribute order or spacing makes rows disappear from the result.
// Functions are matched by name, constants by position. An unreadable file comes back as empty
// text.
std::string help_page() {
    std::ifstream in(TARVEX_SOURCE_DIR "/share/workspace/exprhelp/expressions.html", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PageFunction {
    int id, min_args, max_args, refs;
};

}  // namespace

TEST(HelpPage, ListsEveryFunctionWithItsIdAndBounds) {
    const std::string page = help_page();
    ASSERT_FALSE(page.empty());
    // The numbers allow a minus sign because a bound may be negative. The iterators below point
    // into page, which must outlive them.
    const std::regex row(R"re(<tr class="function" id="f-(\w+)" data-id="(-?\d+)" data-min-args="(-?\d+)")re"
                         R"re( data-max-args="(-?\d+)" data-refs="(-?\d+)">)re");
    std::map<std::string, PageFunction> listed;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        // emplace refuses a name already in the map, which is how a repeated row is noticed.
        EXPECT_TRUE(listed.emplace(m[1], PageFunction{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                                                      std::stoi(m[5])}).second)
            << m[1] << " is listed twice";
    }
    for (const InternalFunction& f : internal_functions()) {
        SCOPED_TRACE(f.name);
        const auto found = listed.find(f.name);
        if (found == listed.end()) {
            ADD_FAILURE() << "missing from the page";
            continue;
        }
        EXPECT_EQ(found->second.id, f.id);
        EXPECT_EQ(found->second.min_args, f.min_args);
        EXPECT_EQ(found->second.max_args, f.max_args);
        // The page has one data-refs number, so it can describe a function only if both reference
        // bounds agree.
        EXPECT_EQ(f.min_refs, f.max_refs);
        EXPECT_EQ(found->second.refs, f.min_refs);
        // Matched names are removed, so what remains after the loop has no engine row.
        listed.erase(found);
    }
    for (const auto& [name, unused] : listed) ADD_FAILURE() << name << " is on the page but not in the engine";
}

TEST(HelpPage, ListsEveryConstantWithItsValueInTableOrder) {
    const std::string page = help_page();
    const std::regex row(R"re(<tr class="constant" id="c-(\w+)"><td><code>(\w+)</code></td><td class="value">([^<]*)</td>)re");
    std::vector<std::pair<std::string, std::string>> listed;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1], (*it)[2]);
        listed.emplace_back((*it)[1], (*it)[3]);
    }
    const auto constants = internal_constants();
    // Stops here on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(listed.size(), constants.size());
    for (std::size_t i = 0; i < constants.size(); ++i) {
        SCOPED_TRACE(constants[i].name);
        EXPECT_EQ(listed[i].first, constants[i].name);
        double value = 0.0;
        std::size_t consumed = 0;
        ASSERT_TRUE(platform::parse_double_prefix(listed[i].second, value, consumed));
        // Text left over after the number would otherwise go unnoticed.
        EXPECT_EQ(consumed, listed[i].second.size());
        // Exact equality: the page must print enough digits to read back as the same double.
        EXPECT_EQ(value, constants[i].value);
    }
}
