// Saved numbers read back: every value of the table, saved in a varlist and in a matrix file at
// every precision, reloads to the value its display text gives where that text reads back,
// and to itself exactly where it does not (too wide for the reader, infinite, NaN). A matrix
// file reads back the same with the expression parser on and off.
#include <gtest/gtest.h>

#include "test_files.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/number_input.h"
#include "expr/value_list.h"
#include "items/item_lists.h"
#include "items/matrix_payload.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/saved_number.h"
#include "shell/shell_state.h"

namespace {

const double values[] = {
    0.0, -0.0, std::numeric_limits<double>::denorm_min(), DBL_MAX, -DBL_MAX, 1e252, 1e-252,
    HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), 1.0 / 3,
};

std::string display_text(double value, int precision) {
    char text[700];
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    return text;
}

// The display text reads back when it is a number token the reader takes.
bool display_reads_back(double value, int precision) {
    const std::string text = display_text(value, precision);
    return std::isfinite(value) && text.size() - (text[0] == '-') <= 255;
}

double expected_back(double value, int precision) {
    return display_reads_back(value, precision) ? std::strtod(display_text(value, precision).c_str(), nullptr)
                                                : value;
}

void expect_same(double back, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(back)) << back;
        return;
    }
    EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << back << " for " << expected;
}

struct SavedNumbers : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        init_engine_lists();
    }
    void TearDown() override {
        reset_item_lists_for_tests();
        free_engine_lists();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
    static void configure(int precision, bool parser) {
        current_layout().precision = static_cast<std::uint8_t>(precision);
        current_layout().set(BoolSetting::MatrixesItemsInsertingParser, parser);
        current_layout().set(BoolSetting::ShowAverageTimeAfterOperations, false);
    }
    static Matrix* open_matrix(const std::string& path) {
        if (!item_open_path(ItemType::Matrix, path)) return nullptr;
        return matrix_of(item_at(0, ItemType::Matrix));
    }
};

}  // namespace

// 255 is wider than the settings programs allow: every value is written exact there.
const int precisions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};

TEST_F(SavedNumbers, VarlistValuesReadBackAtEveryPrecision) {
    for (const int precision : precisions) {
        for (const double value : values) {
            SCOPED_TRACE(testing::Message() << value << " at precision " << precision);
            reset_item_lists_for_tests();
            configure(precision, false);
            write_file("v.tvvl", "x = 0;\n");
            ASSERT_TRUE(item_open_path(ItemType::Varlist, "v.tvvl"));
            ASSERT_EQ(set_value(varlist_hooks().variables(), "x", value), EngineError::Ok);
            ASSERT_TRUE(item_save(0, ItemType::Varlist));
            const std::string file = read_file("v.tvvl");
            if (display_reads_back(value, precision)) {  // as it always was
                EXPECT_EQ(file, "x = " + display_text(value, precision) + ";\n");
            }

            reset_item_lists_for_tests();
            configure(precision, false);
            out.clear();
            ASSERT_TRUE(item_open_path(ItemType::Varlist, "v.tvvl"));
            EXPECT_EQ(out, "") << file;  // no parse or evaluation error
            double back = 0;
            ASSERT_TRUE(parse_number_input("x", back));
            expect_same(back, expected_back(value, precision));
        }
    }
}

TEST_F(SavedNumbers, MatrixElementsReadBackWithTheParserOnAndOff) {
    for (const int precision : precisions) {
        reset_item_lists_for_tests();
        configure(precision, false);
        std::string zeros;
        for (std::size_t i = 0; i < std::size(values); ++i) zeros += "0 ";
        write_file("m.tvmat", zeros + "\n");
        Matrix* m = open_matrix("m.tvmat");
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->columns, std::size(values));
        std::copy(std::begin(values), std::end(values), m->data[0].begin());
        ASSERT_TRUE(item_save(0, ItemType::Matrix));
        const std::string file = read_file("m.tvmat");
        std::size_t start = 0;
        for (const double value : values) {  // each element and its "; ", the display text as ever
            const std::size_t end = file.find("; ", start);
            ASSERT_NE(end, std::string::npos) << file;
            if (display_reads_back(value, precision)) {
                EXPECT_EQ(file.substr(start, end - start), display_text(value, precision));
            }
            start = end + 2;
        }
        EXPECT_EQ(file.substr(start), "\n");
        for (const bool parser : {false, true}) {
            SCOPED_TRACE(testing::Message() << "precision " << precision << ", parser " << parser);
            reset_item_lists_for_tests();
            configure(precision, parser);
            out.clear();
            Matrix* back = open_matrix("m.tvmat");
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(out, "") << file;
            ASSERT_EQ(back->columns, std::size(values)) << file;
            for (std::size_t i = 0; i < std::size(values); ++i)
                expect_same(back->data[0][i], expected_back(values[i], precision));
        }
    }
}

TEST(SavedNumberText, WideAndNonFiniteValuesAreExactProductsThatReadBack) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 3, "2.500"},                          // shown exactly: as ever
        {1e252, 0, nullptr},                        // 253 digits: still the display text
        {1e252, 2, "1228551629943301*2^787"},       // 256 characters: exact
        {-DBL_MAX, 15, "-9007199254740991*2^971"},
        {std::numeric_limits<double>::denorm_min(), 255, "1*2^-1022*2^-52"},
        {-0.0, 255, "-0*2^0"},
        {HUGE_VAL, 2, "2^1023*2"},
        {-HUGE_VAL, 2, "-2^1023*2"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "2^1023*2*0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        char buffer[fixed_text_size];
        const std::string text(saved_number_text(buffer, c.value, c.precision));
        EXPECT_EQ(text, c.text ? std::string(c.text) : display_text(c.value, c.precision));
    }
    // The reader takes products with a power of two only, as a whole: anything else is not one.
    struct Form {
        const char* text;
        double value;  // NaN: none
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Form forms[] = {
        {"3*2^4", 48},      {" -3*2^-2; ", -0.75}, {"5*2^-1022*2^-52", 5 * std::numeric_limits<double>::denorm_min()},
        {"2^1023*2", HUGE_VAL}, {"2*3", none},     {"2^5", none},
        {"3*2^", none},     {"3*2^4x", none},      {"3.5*2^1", none},
        {"", none},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.text);
        const std::optional<double> value = exact_form_value(f.text);
        EXPECT_EQ(value.has_value(), !std::isnan(f.value));
        if (value && !std::isnan(f.value)) {
            EXPECT_EQ(*value, f.value);
        }
    }
    EXPECT_TRUE(std::isnan(exact_form_value("2^1023*2*0").value_or(0)));
}
