// expr/functions/internal_constant_tables.cpp — the 62 constants in registration order (the
// mathematical ones, the physical ones, binary multiples, then times in seconds). To add one,
// append a row and raise internal_constant_count.
#include <iterator>

#include "expr/functions/internal_constants.h"

namespace {

// Seven times the T_D row: 7 * 86400 = 604800. It is a double, so the products in the T_ rows are
// computed in double as well.
constexpr double week = 604800;

// Integer literals are accepted in these braces only where a double holds them exactly:
// 1152921504606846976 is 2 to the 60th and passes, while 9007199254740993 (2 to the 53rd plus 1)
// would be rejected as narrowing.
constexpr InternalConstant rows[] = {
    {"M_E", 2.718281828459045},        {"M_LOG2E", 1.4426950408889634},
    {"M_LOG10E", 0.4342944819032518},  {"M_LN2", 0.6931471805599453},
    {"M_LN10", 2.302585092994046},     {"M_PI", 3.141592653589793},
    {"M_PI_2", 1.5707963267948966},    {"M_PI_4", 0.7853981633974483},
    {"M_1_PI", 0.3183098861837907},    {"M_2_PI", 0.6366197723675814},
    {"M_1_SQRTPI", 0.56418958354776},  {"M_2_SQRTPI", 1.1283791670955126},
    {"M_SQRT2", 1.4142135623730951},   {"M_1_SQRT2", 0.7071067811865476},
    {"F_G", 6.67259e-11},              {"F_GA", 9.80665},
    {"F_LA", 1.63},                    {"F_MRS", 3.72},
    {"F_KB", 1.3806503e-23},           {"F_R", 8.314},
    {"F_C", 299792458},                {"F_EPS0", 8.854187817e-12},
    {"F_MI0", 1.2566370614359173e-06}, {"F_P", 6.62606876e-34},
    {"F_EC", 1.602176462e-19},         {"F_ESM", 9.10938188e-31},
    {"F_PSM", 1.67262158e-27},         {"F_NSM", 1.67492716e-27},
    {"F_AMU", 1.66053873e-27},         {"F_AV", 6.02214199e+23},
    {"F_F", 9.64853415},               {"F_ALPHA", 0.007297352533},
    {"F_BHR", 5.291772083e-11},        {"F_RDB", 10973731.568549},
    {"F_MBHR", 9.27400899e-24},        {"F_IV", 22.710981},
    {"F_EH", 4.35974381e-18},          {"F_EMM", -9.28476362e-24},
    {"F_EMP", 1.41060761e-26},         {"F_NM", 5.0507866e-27},
    {"F_PGMR", 2.67522128},            {"F_SB", 5.6704e-08},
    {"F_FR", 3.7417749e-16},           {"F_SR", 0.1438769},
    {"M_KIB", 1024},                   {"M_MIB", 1048576},
    {"M_GIB", 1073741824},             {"M_TIB", 1099511627776},
    {"M_PIB", 1125899906842624},       {"M_EIB", 1152921504606846976},
    {"T_M", 60},                       {"T_H", 3600},
    {"T_D", 86400},                    {"T_W", week},
    {"T_MT", 30 * week},               {"T_M1", 31 * week},
    {"T_BM", 28 * week},               {"T_BM1", 29 * week},
    {"T_Y", 360 * week},               {"T_Y1", 372 * week},
    {"T_BY", 336 * week},              {"T_BY1", 348 * week},
};
// The array takes its size from its rows, so a row added or dropped without changing the constant
// in the header stops the build here.
static_assert(std::size(rows) == internal_constant_count);

}  // namespace

// The span views the static array, so it stays valid for the whole run and needs no copy.
std::span<const InternalConstant> internal_constants() { return rows; }

// Stops at the first failing add and does not take back what went before: if the tenth row fails,
// the first nine adds have been made and the caller still holds that list.
EngineError register_internal_constants(ValueList* list) {
    if (!list) return EngineError::NullArgument;
    for (const InternalConstant& c : rows)
        if (auto code = add_value(list, c.name, c.value); failed(code)) return code;
    return EngineError::Ok;
}
