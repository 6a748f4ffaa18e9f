// Value lists and function tables: the identifier rule, newest-first enumeration, bound
// values, bound normalisation, and lists left unchanged by failed adds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "expr/engine_alloc.h"
#include "expr/function_table.h"
#include "expr/identifier.h"
#include "expr/functions/internal_constants.h"
#include "expr/functions/internal_functions.h"
#include "expr/value_list.h"

namespace {

// Starts with a null cursor and hands each returned entry back to get the next, until null ends
// the walk. The names come out in enumeration order, so one comparison checks order, count and
// spelling together.
std::vector<std::string> names_of(ValueList* list) {
    std::vector<std::string> names;
    const char* name = nullptr;
    for (ValueEntry* e = next_value_entry(list, &name, nullptr, nullptr, nullptr); e;
         e = next_value_entry(list, &name, nullptr, nullptr, e))
        names.push_back(name);
    return names;
}

// Gives each test its own empty list and table, owned by the fixture. Tests may fill or clear them
// but must not free them, since TearDown does.
struct ListFixture : ::testing::Test {
    ValueList* list = nullptr;
    FunctionTable* table = nullptr;
    void SetUp() override {
        ASSERT_EQ(create_value_list(&list), EngineError::Ok);
        ASSERT_EQ(create_function_table(&table), EngineError::Ok);
    }
    void TearDown() override {
        // Reset before anything else, so that a failure count armed by a test cannot reach the
        // SetUp of the next one.
        fail_engine_alloc_after(0);
        free_value_list(list);
        free_function_table(table);
    }
};

}  // namespace

TEST(Identifier, Rule) {
    struct Case { const char* text; bool valid; };
    // A leading underscore and inner digits pass, a leading digit does not. The \xC3\xA9 row is
    // one accented letter in UTF-8: letters outside ASCII are refused, and null is answered with
    // false like any bad name.
    const Case cases[] = {{"_x1", true}, {"x", true}, {"Ab_9", true}, {"1x", false}, {"", false},
                          {"a-b", false}, {"a b", false}, {"\xC3\xA9", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(is_valid_name(c.text), c.valid);
    }
}

TEST_F(ListFixture, AddRefusesBadAndDuplicateNamesKeepingTheFirstValue) {
    EXPECT_EQ(add_value(list, "x", 1.0), EngineError::Ok);
    // The second add must fail without storing its 2.0; the reads below expect 1.0 and a single
    // entry.
    EXPECT_EQ(add_value(list, "x", 2.0), EngineError::DuplicateName);
    EXPECT_EQ(add_value(list, "1x", 0.0), EngineError::BadName);
    EXPECT_EQ(add_value(list, "", 0.0), EngineError::BadName);
    EXPECT_EQ(add_value(nullptr, "y", 0.0), EngineError::NullArgument);
    double v = 0.0;
    EXPECT_EQ(get_value(list, "x", &v), EngineError::Ok);
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(names_of(list), std::vector<std::string>{"x"});
}

TEST_F(ListFixture, EnumerationGivesNewestFirst) {
    for (const char* n : {"a", "b", "c"}) ASSERT_EQ(add_value(list, n, 0.0), EngineError::Ok);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(next_value_entry(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(ListFixture, BoundValueWritesThroughToItsOwner) {
    // The list keeps only a pointer to this double. It goes out of scope before TearDown frees the
    // list, so freeing a bound entry must leave its target alone.
    double owner = 27.2;
    ASSERT_EQ(add_bound_value(list, "global", &owner), EngineError::Ok);
    double* address = nullptr;
    ASSERT_EQ(get_value_address(list, "global", &address), EngineError::Ok);
    EXPECT_EQ(address, &owner);
    EXPECT_EQ(set_value(list, "global", 5.0), EngineError::Ok);
    EXPECT_EQ(owner, 5.0);
    // Written behind the list's back: both get_value and the enumeration have to read through the
    // pointer, not from a copy taken at binding time.
    owner = 7.0;
    double read = 0.0, enumerated = 0.0;
    EXPECT_EQ(get_value(list, "global", &read), EngineError::Ok);
    next_value_entry(list, nullptr, &enumerated, nullptr, nullptr);
    EXPECT_EQ(read, 7.0);
    EXPECT_EQ(enumerated, 7.0);
    // Resetting also goes through the binding, so it zeroes the caller's own variable.
    EXPECT_EQ(reset_values(list), EngineError::Ok);
    EXPECT_EQ(owner, 0.0);
}

TEST_F(ListFixture, LookupsReportMissingHandleAndNames) {
    double somewhere = 1.0;
    double* address = &somewhere;  // set to none before the failure is returned
    EXPECT_EQ(get_value_address(list, "nope", &address), EngineError::NameNotFound);
    EXPECT_EQ(address, nullptr);
    // A lookup does not judge the spelling: an empty or null name is simply not found, where
    // add_value reports BadName for an empty one. Only a null list gives NullArgument.
    EXPECT_EQ(get_value_address(list, "", &address), EngineError::NameNotFound);
    EXPECT_EQ(get_value_address(nullptr, "x", &address), EngineError::NullArgument);
    EXPECT_EQ(set_value(list, nullptr, 1.0), EngineError::NameNotFound);
    EXPECT_EQ(free_value_list(nullptr), EngineError::Ok);
    EXPECT_EQ(free_function_table(nullptr), EngineError::Ok);
}

TEST_F(ListFixture, FunctionBoundsArePutInOrderWhenBothAreSet) {
    struct Case { const char* name; int lo, hi, rlo, rhi; int want_lo, want_hi, want_rlo, want_rhi; };
    // Row f has 3 and 1 swapped to 1 and 3, and row h shows the same for the reference bounds. A
    // negative bound means not set, so row k keeps 5, -1 and -1, -3 as given; swapping them would
    // move the unset mark to the other end.
    const Case cases[] = {
        {"f", 3, 1, 0, 0, 1, 3, 0, 0},
        {"g", -1, 2, 0, 0, -1, 2, 0, 0},
        {"h", 0, 0, 2, 1, 0, 0, 1, 2},
        {"k", 5, -1, -1, -3, 5, -1, -1, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four rows share id 1 in one table and are accepted, so only the name has to be
        // unique.
        ASSERT_EQ(add_internal_function(table, c.name, 1, c.lo, c.hi, c.rlo, c.rhi), EngineError::Ok);
        int id = 0, lo = 0, hi = 0, rlo = 0, rhi = 0;
        FunctionHandler handler = nullptr;
        ASSERT_EQ(find_function(table, c.name, &handler, &id, &lo, &hi, &rlo, &rhi), EngineError::Ok);
        EXPECT_EQ(handler, nullptr);
        EXPECT_EQ(id, 1);
        EXPECT_EQ(std::vector<int>({lo, hi, rlo, rhi}),
                  std::vector<int>({c.want_lo, c.want_hi, c.want_rlo, c.want_rhi}));
    }
}

TEST_F(ListFixture, FunctionLookupAndAddErrors) {
    ASSERT_EQ(add_internal_function(table, "sin", 23, 1, 1, 0, 0), EngineError::Ok);
    EXPECT_EQ(add_internal_function(table, "sin", 24, 1, 1, 0, 0), EngineError::DuplicateName);
    EXPECT_EQ(add_internal_function(table, "2sin", 24, 1, 1, 0, 0), EngineError::BadName);
    EXPECT_EQ(add_internal_function(nullptr, "cos", 31, 1, 1, 0, 0), EngineError::NullArgument);
    // Every output may be null, which lets a caller ask only whether a name exists.
    EXPECT_EQ(find_function(table, "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              EngineError::NameNotFound);
    EXPECT_EQ(find_function(table, "cos", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              EngineError::NameNotFound);
    EXPECT_EQ(find_function(nullptr, "sin", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              EngineError::NullArgument);
    int id = 0;
    EXPECT_EQ(add_handler_function(table, "h", [](Expression*, const ExprNode*, int, double* const*,
                                                  int, double*) { return EngineError::Ok; },
                                   0, 0, 0, 0),
              EngineError::Ok);
    EXPECT_EQ(find_function(table, "h", nullptr, &id, nullptr, nullptr, nullptr, nullptr), EngineError::Ok);
    // A function added with a handler has no id of its own; this shared id tells it from the
    // internal ones.
    EXPECT_EQ(id, handler_function_id);
    EXPECT_EQ(clear_function_table(table), EngineError::Ok);
    // Clearing empties the table but does not free it, so TearDown can still release the handle.
    EXPECT_EQ(table->first, nullptr);
}

TEST_F(ListFixture, ALongListFindsEveryNameAndRefusesEveryDuplicate) {
    // Far past the length where the names are indexed, and through several index growths.
    constexpr int count = 5000;
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(add_value(list, ("v" + std::to_string(i)).c_str(), i), EngineError::Ok);
    for (int i = 0; i < count; ++i) {
        const std::string name = "v" + std::to_string(i);
        double v = -1;
        ASSERT_EQ(get_value(list, name.c_str(), &v), EngineError::Ok) << name;
        EXPECT_EQ(v, i);
        // Tried after each successful lookup; the size check below also proves that none of these
        // 5000 refused adds left an entry behind.
        EXPECT_EQ(add_value(list, name.c_str(), 0), EngineError::DuplicateName) << name;
    }
    EXPECT_EQ(find_value_entry(list, "v5000"), nullptr);
    // The view covers only "v12" of "v12x", with no terminator after it. A lookup that ignored the
    // length would search for "v12x" and find nothing.
    EXPECT_EQ(find_value_entry(list, std::string_view("v12x", 3))->own_value, 12);
    const std::vector<std::string> names = names_of(list);  // newest first, as ever
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(names.front(), "v4999");
    EXPECT_EQ(names.back(), "v0");
}

TEST_F(ListFixture, FailedAllocationsLeaveListsUnchanged) {
    ASSERT_EQ(add_value(list, "kept", 1.0), EngineError::Ok);
    for (long n : {1L, 2L}) {  // the entry, then the copy of its name
        SCOPED_TRACE(n);
        fail_engine_alloc_after(n);
        EXPECT_EQ(add_value(list, "lost", 2.0), EngineError::NoMemory);
        // With n = 2 the entry already exists when copying its name fails, so it must be discarded
        // before it is linked into the list.
        EXPECT_EQ(names_of(list), std::vector<std::string>{"kept"});
        // Armed again because the count runs from this point, and the add above has already used
        // up its own.
        fail_engine_alloc_after(n);
        EXPECT_EQ(add_internal_function(table, "lost", 1, 0, 0, 0, 0), EngineError::NoMemory);
        EXPECT_EQ(table->first, nullptr);
    }
    // Starts as a live pointer so that the null written on failure can be seen. The fixture still
    // holds the list and frees it.
    ValueList* other = list;
    fail_engine_alloc_after(1);
    EXPECT_EQ(create_value_list(&other), EngineError::NoMemory);
    EXPECT_EQ(other, nullptr);
}

TEST(InternalLists, RegisteredInTableOrderSoTheNewestComesFirst) {
    FunctionTable* table = nullptr;
    ValueList* constants = nullptr;
    ASSERT_EQ(create_function_table(&table), EngineError::Ok);
    ASSERT_EQ(create_value_list(&constants), EngineError::Ok);
    ASSERT_EQ(register_internal_functions(table), EngineError::Ok);
    ASSERT_EQ(register_internal_constants(constants), EngineError::Ok);
    // New entries go in at the front, so the head of the table must be the last row registered.
    EXPECT_EQ(table->first->internal_id, internal_functions().back().id);
    // Registration looks for duplicates among the older entries only: the rows must differ.
    std::set<std::string_view> distinct;
    for (const InternalFunction& row : internal_functions()) EXPECT_TRUE(distinct.insert(row.name).second) << row.name;
    EXPECT_EQ(names_of(constants).size(), static_cast<std::size_t>(internal_constant_count));
    EXPECT_EQ(names_of(constants).front(), "T_BY1");
    EXPECT_EQ(names_of(constants).back(), "M_E");
    // Every name is already present from the first registration, so a repeat is reported and not
    // silently accepted.
    EXPECT_EQ(register_internal_functions(table), EngineError::DuplicateName);
    EXPECT_EQ(register_internal_functions(nullptr), EngineError::NullArgument);
    free_value_list(constants);
    free_function_table(table);
}
