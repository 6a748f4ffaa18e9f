// calc/operation_dispatch.cpp — hands each operation number to its group.
#include "calc/operation_dispatch.h"

namespace {

struct Group {
    int last;  // the group covers the numbers after the previous group's last up to this one
    OperationResult (*run)(const OperationRequest&);
};

constexpr Group groups[] = {
    {18, run_arithmetic}, {23, run_setting},    {37, run_trigonometry}, {45, run_sequence},
    {53, run_media},      {65, run_conversion}, {80, run_sequence},     {82, run_screen},
};

}  // namespace

OperationResult run_operation(const OperationRequest& request) {
    for (const Group& group : groups)
        if (request.number <= group.last) return group.run(request);
    return std::nullopt;
}
