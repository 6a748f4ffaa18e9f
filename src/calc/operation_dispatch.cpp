// calc/operation_dispatch.cpp — hands each operation number to its group.
#include "calc/operation_dispatch.h"

namespace {

struct Group {
    int last;  // the group covers the numbers after the previous group's last up to this one
    OperationResult (*run)(const OperationRequest&);
};

constexpr Group groups[] = {
    {op::program_version, run_arithmetic},
    {op::change_factorial_mmi, run_setting},
    {op::acot, run_trigonometry},
    {op::factorial_sum, run_sequence},
    {op::median, run_media},
    {op::speed_units, run_conversion},
    {op::base_conversion, run_sequence},
    {op::calculator_informations, run_screen},
};

}  // namespace

OperationResult run_operation(const OperationRequest& request) {
    for (const Group& group : groups)
        if (request.number <= group.last) return group.run(request);
    return std::nullopt;
}
