// items/varlist_payload.cpp — Varlist items: the variable list with its "global" and "ANS",
// the file executed line by line, the assignments written back, and the engine's seam to the
// current varlist.
#include "items/varlist_payload.h"

#include <vector>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "items/atomic_file.h"
#include "platform/clock.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/output.h"

namespace {

constexpr double initial_global = 27.2;

class VarlistPayload final : public ItemPayload {
public:
    ValueList* values = nullptr;
    double* ans_slot = nullptr;
    double global_value = initial_global;  // the storage of the variable "global"

    VarlistPayload() = default;
    VarlistPayload(const VarlistPayload&) = delete;
    VarlistPayload& operator=(const VarlistPayload&) = delete;
    ~VarlistPayload() override { free_value_list(values); }

    bool save(const std::string& path) override {
        return replace_file_atomically(path, [this](std::FILE* file) {
            write_assignments(file);
            return true;
        });
    }
    void view(bool) override { list_on_console(); }
    std::unique_ptr<ItemPayload> clone() const override;

    // Every name and value, "ANS" and "global" included: the engine changes them in place.
    std::uint64_t fingerprint() const {
        Fingerprint print;
        const char* name = nullptr;
        double value = 0;
        for (const ValueEntry* e = next_value_entry(values, &name, &value, nullptr, nullptr); e;
             e = next_value_entry(values, &name, &value, nullptr, e)) {
            print.add(name, std::string_view(name).size() + 1);
            print.add(value);
        }
        return print.value();
    }
    bool differs_from_cleared() const override { return fingerprint() != cleared_; }
    void remember_content() override { cleared_ = fingerprint(); }
    std::uint64_t cleared_ = 0;

    // Every variable the user added, newest first; "ANS" and "global" were added first, so the
    // first of them met ends the list.
    void write_assignments(std::FILE* file) const {
        const int precision = current_layout().precision;
        const char* name = nullptr;
        double value = 0;
        for (const ValueEntry* e = next_value_entry(values, &name, &value, nullptr, nullptr); e;
             e = next_value_entry(values, &name, &value, nullptr, e)) {
            if (std::string_view(name) == "ANS" || std::string_view(name) == "global") break;
            std::fprintf(file, "%s = %.*f;\n", name, precision, value);
        }
    }

    void list_on_console() const {
        const int precision = current_layout().precision;
        print_stream(stdout, "\nVariable list items:\n\n");
        const char* name = nullptr;
        double value = 0;
        for (const ValueEntry* e = next_value_entry(values, &name, &value, nullptr, nullptr); e;
             e = next_value_entry(values, &name, &value, nullptr, e))
            print_stream(stdout, "%s = %.*f;\n", name, precision, value);
    }
};

// A payload with only "global" (27.2) and "ANS" (0); null after reporting a failure.
std::unique_ptr<VarlistPayload> new_payload() {
    auto payload = std::make_unique<VarlistPayload>();
    if (failed(create_value_list(&payload->values))) {
        print_system("Var List Creation Error\n");
        return nullptr;
    }
    if (failed(add_bound_value(payload->values, "global", &payload->global_value))) {
        print_system("Var List Init Error\n");
        return nullptr;
    }
    if (failed(add_value(payload->values, "ANS", 0.0))) {
        print_system("Error adding variable '%s'\n", "ANS");
        return nullptr;
    }
    if (failed(get_value_address(payload->values, "ANS", &payload->ans_slot))) {
        print_system("Unable to get address of '%s'\n", "ANS");
        return nullptr;
    }
    return payload;
}

std::unique_ptr<ItemPayload> VarlistPayload::clone() const {
    std::unique_ptr<VarlistPayload> copy = new_payload();
    if (!copy) return nullptr;
    copy->global_value = global_value;
    *copy->ans_slot = *ans_slot;
    // Added oldest first, so that the copy enumerates in the same order.
    std::vector<const ValueEntry*> entries;
    for (const ValueEntry* e = next_value_entry(values, nullptr, nullptr, nullptr, nullptr); e;
         e = next_value_entry(values, nullptr, nullptr, nullptr, e))
        entries.push_back(e);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::string_view name = (*it)->name;
        if (name == "ANS" || name == "global") continue;
        add_value(copy->values, (*it)->name, *value_address(const_cast<ValueEntry*>(*it)));
    }
    return copy;
}

// One statement line of a varlist file, run over the payload's own variables. Failures are
// reported and the line is skipped (the load is then lossy). Adds the whole seconds the
// evaluation took to `seconds`.
void run_line(VarlistPayload& payload, const std::string& line, double& seconds) {
    Expression* raw = nullptr;
    if (failed(create_expression(&raw, program_functions, payload.values, program_constants,
                                 nullptr, nullptr))) {
        report_creation_error();
        payload.lossy = true;
        return;
    }
    const ExpressionPtr expr(raw);
    if (failed(parse_expression(expr.get(), line.c_str()))) {
        report_parse_error(expr.get());
        payload.lossy = true;
        return;
    }
    const std::time_t start = platform::now();
    double result = 0;
    if (const EngineError code = evaluate_expression(expr.get(), &result); failed(code)) {
        report_eval_error(code);
        payload.lossy = true;
    }
    seconds += static_cast<double>(platform::now() - start);
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

VarlistPayload* current = nullptr;

VarlistPayload* payload_at(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= item_count(ItemType::Varlist))
        return nullptr;
    return dynamic_cast<VarlistPayload*>(
        item_at(static_cast<std::size_t>(position), ItemType::Varlist).payload.get());
}

void register_engine_seam() {
    VarlistHooks& hooks = varlist_hooks();
    hooks.loaded_count = [] { return static_cast<int>(item_count(ItemType::Varlist)); };
    hooks.current_position = [] { return static_cast<int>(current_index(ItemType::Varlist)); };
    hooks.variables = []() -> ValueList* { return current ? current->values : nullptr; };
    hooks.ans_slot = []() -> double* { return current ? current->ans_slot : nullptr; };
    hooks.show = [](int position) {
        if (const VarlistPayload* payload = payload_at(position)) payload->list_on_console();
    };
    hooks.save = [](int position) {
        return position >= 0 &&
               item_save_if_changed(static_cast<std::size_t>(position), ItemType::Varlist);
    };
}

}  // namespace

std::unique_ptr<ItemPayload> load_varlist_payload(const std::string& path) {
    std::unique_ptr<VarlistPayload> payload = new_payload();
    if (!payload) return nullptr;
    double seconds = 0;
    // Lines are read whole: a long statement is never split into two.
    const bool opened = read_file_lines(path, [&](std::string& line) {
        if (!blank(line)) run_line(*payload, line, seconds);
        return true;
    });
    if (!opened) return nullptr;
    if (setting_on(BoolSetting::ShowAverageTimeAfterOperations)) {
        print_plain("%s", SEPARATOR_LINE);
        print_system("Average Time: %.*f;\n", 2, seconds);
        print_plain("%s", SEPARATOR_LINE);
    }
    payload->clear_changed();
    return payload;
}

void make_varlist_current(ItemPayload* payload) {
    current = dynamic_cast<VarlistPayload*>(payload);
    register_engine_seam();
}

void store_last_result(double value) {
    if (item_count(ItemType::Varlist) > 0 && current && current->ans_slot &&
        setting_on(BoolSetting::SaveLastResults))
        *current->ans_slot = value;
}

bool write_current_assignments(std::FILE* file) {
    if (!current) return false;
    current->write_assignments(file);
    return true;
}
