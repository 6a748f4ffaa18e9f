// shell/output.cpp — the output routines: colour, timestamp, echo into the logs.
#include "shell/output.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/clock.h"
#include "platform/console.h"
#include "shell/messages.h"
#include "shell/shell_hooks.h"

namespace {

constexpr std::size_t message_limit = 2047;
ShellHooks hooks;  // kept here, where every printed piece reads it
bool echoing = false;  // a log append that prints never echoes into the log again

bool call(bool (*predicate)()) { return predicate && predicate(); }

// Quiet mode keeps what a command answers and drops the chrome around it: the screens and
// listings written inside a QuietHidden scope, separator lines and empty lines. Error
// messages go whole to standard error, everything else to standard output.
struct Quiet {
    bool on = false;
    bool hidden = false;    // inside a QuietHidden scope: chrome
    bool in_error = false;  // inside an error message
    bool out_line_start = true, err_line_start = true;
    std::size_t errors = 0;
};
Quiet quiet;

// A line of nothing but underscores: the separator between screens.
bool separator_line(std::string_view line) {
    return !line.empty() && line.find_first_not_of('_') == std::string_view::npos;
}

// The quiet form of a console write: whole lines judged where a write holds them whole.
void quiet_write(std::string_view text) {
    if (quiet.hidden && !quiet.in_error) return;
    bool& line_start = quiet.in_error ? quiet.err_line_start : quiet.out_line_start;
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const bool whole = end != std::string_view::npos;
        const std::string_view line = text.substr(at, whole ? end - at : std::string_view::npos);
        at = whole ? end + 1 : text.size();
        if (line_start && whole && (line.empty() || separator_line(line))) continue;
        kept.append(line);
        if (whole) kept += '\n';
        line_start = whole || (line_start && line.empty());
    }
    if (kept.empty()) return;
    if (quiet.in_error) platform::write_err(kept);
    else platform::write_out(kept);
}

void console_out(std::string_view text) {
    if (quiet.on) quiet_write(text);
    else platform::write_out(text);
}
void console_err(std::string_view text) {
    if (quiet.on) quiet_write(text);
    else platform::write_err(text);
}

std::size_t closing_breaks(std::string_view text) {
    const std::size_t last = text.find_last_not_of('\n');
    return last == std::string_view::npos ? text.size() : text.size() - 1 - last;
}

// A message cut at the limit keeps its closing line breaks, so what follows it still starts
// on a line of its own.
void cut_to_limit(std::string& text, std::size_t breaks) {
    if (text.size() > message_limit) text.resize(message_limit);
    breaks = std::min(breaks, text.size());
    text.replace(text.size() - breaks, breaks, breaks, '\n');
}

std::string with_timestamp(std::string_view message) {
    std::string stamped = "[";
    stamped.append(platform::local_time_text(platform::now())).append("] - ").append(message);
    if (stamped.size() > message_limit) cut_to_limit(stamped, closing_breaks(message));
    return stamped;
}

// The text of one printf-style call, formatted once into a buffer on the stack; only a text
// cut at the limit (which keeps its closing line breaks) goes to the heap.
class Formatted {
public:
    // vprintf-style: the attribute tells the compiler the format comes from a checked caller.
    __attribute__((format(printf, 2, 0))) Formatted(const char* format, std::va_list args) {
        const int n = std::vsnprintf(buffer_, sizeof buffer_, format, args);
        if (n < 0) return;
        if (static_cast<std::size_t>(n) <= message_limit) {
            size_ = static_cast<std::size_t>(n);
            return;
        }
        cut_.assign(buffer_, message_limit);
        cut_to_limit(cut_, closing_breaks(format));  // the breaks its format ends with
        cut_used_ = true;
    }
    Formatted(const Formatted&) = delete;
    Formatted& operator=(const Formatted&) = delete;
    std::string_view view() const { return cut_used_ ? std::string_view(cut_) : std::string_view(buffer_, size_); }
    operator std::string_view() const { return view(); }
    const char* data() const { return view().data(); }
    std::size_t size() const { return view().size(); }

private:
    char buffer_[message_limit + 1];
    std::size_t size_ = 0;
    std::string cut_;
    bool cut_used_ = false;
};

void write_in_attribute(std::uint8_t attribute, std::string_view text) {
    // A pipe has no colour to set or restore; nor has quiet text that is dropped or that goes
    // to standard error.
    if (!platform::colors_enabled() || (quiet.on && (quiet.hidden || quiet.in_error))) {
        console_out(text);
        return;
    }
    platform::set_foreground(attribute);
    console_out(text);
    platform::set_foreground(color_of(ColorRole::Default));
}

void write_in_role(ColorRole role, std::string_view text) {
    write_in_attribute(color_of(role), text);
}

void echo(void (*sink)(std::string_view), std::string_view text) {
    if (!sink || echoing) return;
    echoing = true;
    sink(text);
    echoing = false;
}

void colored(std::uint8_t attribute, std::string_view message) {
    const bool log = call(hooks.log_loaded);
    if (call(hooks.timestamps_setting) || log) {
        const std::string stamped = with_timestamp(message);
        write_in_attribute(attribute, stamped);
        if (log) echo(hooks.log_append, stamped);
        return;
    }
    write_in_attribute(attribute, message);
    if (log) echo(hooks.log_append, message);
}

// The system and error roles: the system log's timestamp rule and copy.
void systemic(ColorRole role, std::string_view message) {
    const bool active = call(hooks.system_log_active);
    if (call(hooks.timestamps_setting) || active) {
        const std::string stamped = with_timestamp(message);
        write_in_role(role, stamped);
        if (active) echo(hooks.system_log_append, stamped);
        return;
    }
    write_in_role(role, message);
    if (active) echo(hooks.system_log_append, message);
}

}  // namespace

std::string format_text_v(const char* format, std::va_list args) {
    char buffer[message_limit + 1];
    std::va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0) return {};
    std::string text(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), message_limit));
    // The closing line breaks of a cut message are those its format ends with.
    if (static_cast<std::size_t>(n) > message_limit) cut_to_limit(text, closing_breaks(format));
    return text;
}

std::string format_text(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format_text_v(format, args);
    va_end(args);
    return text;
}

void append_format(std::string& text, const char* format, ...) {
    const std::size_t used = text.size();
    text.resize(std::max<std::size_t>(text.capacity(), used + 64));
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(text.data() + used, text.size() - used + 1, format, copy);
    va_end(copy);
    if (n < 0) {
        text.resize(used);
    } else if (used + static_cast<std::size_t>(n) <= text.size()) {
        text.resize(used + static_cast<std::size_t>(n));
    } else {
        text.resize(used + static_cast<std::size_t>(n));
        std::vsnprintf(text.data() + used, static_cast<std::size_t>(n) + 1, format, args);
    }
    va_end(args);
}

#define TARVEX_FORMAT_ARGS(text, format)        \
    std::va_list args;                          \
    va_start(args, format);                     \
    const Formatted text(format, args);         \
    va_end(args)

void print_plain(const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    console_out(text);
}

void print_colored(ColorRole role, const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    colored(color_of(role), std::move(text));
}

void print_fixed(std::uint8_t attribute, const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    colored(attribute, std::move(text));
}

void print_system(const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    systemic(ColorRole::System, std::move(text));
}

void print_system_error(const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    const ErrorMessage error;
    systemic(ColorRole::System, std::move(text));
}

void print_error(int code, const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    const ErrorMessage error;
    platform::discard_pending_input();
    print_plain("%s", SEPARATOR_LINE);
    systemic(ColorRole::Errors, text);
    std::string report = ".\nERRORE: ";
    report.append(std::strerror(code)).append("\n");
    console_err(report);
    print_plain("%s", SEPARATOR_LINE);
}

void print_stream(std::FILE* stream, const char* format, ...) {
    TARVEX_FORMAT_ARGS(text, format);
    write_stream(stream, text);
}

void write_stream(std::FILE* stream, std::string_view text) {
    if (stream == stdout)
        write_in_role(ColorRole::User, text);
    else
        std::fwrite(text.data(), 1, text.size(), stream);
    if (call(hooks.log_loaded)) echo(hooks.log_append, text);
}

namespace {

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                           100000000, 1000000000, 10000000000, 100000000000,
                                           1000000000000, 10000000000000, 100000000000000,
                                           1000000000000000};

__extension__ typedef unsigned __int128 Wide;  // GCC and clang

// The common case exactly: |value| below 2^53 and at most 15 decimals. value = m * 2^e, so
// value * 10^p = m * 10^p * 2^e fits 128 bits; it is rounded to an integer half to even (what
// printf does with the exact binary value) and written with the point p digits from the right.
std::optional<std::string_view> small_fixed(char* buffer, double value, int precision) {
    if (!(std::fabs(value) < 9007199254740992.0) || precision < 0 || precision > 15) return std::nullopt;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) mantissa |= std::uint64_t{1} << 52;
    const int shift = biased == 0 ? 1074 : 1075 - biased;  // value = mantissa / 2^shift, >= 0 here
    Wide scaled = static_cast<Wide>(mantissa) * powers_of_ten[precision];
    if (shift >= 120) {
        scaled = 0;  // far below half a unit of the last decimal
    } else if (shift > 0) {
        const Wide rest = scaled & ((static_cast<Wide>(1) << shift) - 1);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        scaled >>= shift;
        if (rest > half || (rest == half && (scaled & 1))) ++scaled;
    }
    // Below 2^53 * 10^15: at most 31 digits, as a high part of 10^19s and a low part.
    constexpr std::uint64_t nineteen = 10000000000000000000ull;
    std::uint64_t high = 0, low = static_cast<std::uint64_t>(scaled);
    if (scaled >= nineteen) {
        high = static_cast<std::uint64_t>(scaled / nineteen);
        low = static_cast<std::uint64_t>(scaled % nineteen);
    }
    char digits[48];
    int count = 0;
    if (high != 0) {
        for (int i = 0; i < 19; ++i, low /= 10) digits[count++] = static_cast<char>('0' + low % 10);
        for (; high != 0; high /= 10) digits[count++] = static_cast<char>('0' + high % 10);
    } else {
        do digits[count++] = static_cast<char>('0' + low % 10);
        while ((low /= 10) != 0);
    }
    while (count <= precision) digits[count++] = '0';  // at least one digit before the point
    char* out = buffer;
    if (bits >> 63) *out++ = '-';
    for (int i = count - 1; i >= precision; --i) *out++ = digits[i];
    if (precision > 0) {
        *out++ = '.';
        for (int i = precision - 1; i >= 0; --i) *out++ = digits[i];
    }
    return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
}

}  // namespace
void write_plain(std::string_view text) { console_out(text); }
void write_colored(ColorRole role, std::string_view text) { colored(color_of(role), text); }
void write_system(std::string_view text) { systemic(ColorRole::System, text); }

void write_pieces(std::initializer_list<OutputPiece> pieces) {
    char buffer[1024];
    std::size_t size = 0;
    bool whole = !quiet.on && !platform::colors_enabled() && !call(hooks.log_loaded) &&
                 !call(hooks.timestamps_setting);
    for (const OutputPiece& piece : pieces) {
        if (!whole || piece.text.size() > sizeof buffer - size) {
            whole = false;
            break;
        }
        piece.text.copy(buffer + size, piece.text.size());
        size += piece.text.size();
    }
    if (whole) {
        console_out(std::string_view(buffer, size));
        return;
    }
    for (const OutputPiece& piece : pieces) {
        if (piece.plain) write_plain(piece.text);
        else write_colored(piece.role, piece.text);
    }
}

QuietHidden::QuietHidden(bool hide) : previous_(quiet.hidden) { quiet.hidden = previous_ || hide; }
QuietHidden::~QuietHidden() { quiet.hidden = previous_; }

ErrorMessage::ErrorMessage() : previous_(quiet.in_error) {
    ++quiet.errors;
    quiet.in_error = true;
}
ErrorMessage::~ErrorMessage() {
    // Whole on its stream: the next error or answer starts on a line of its own.
    if (!previous_ && quiet.on && !quiet.err_line_start) {
        platform::write_err("\n");
        quiet.err_line_start = true;
    }
    quiet.in_error = previous_;
}

void set_quiet_output(bool on) { quiet = Quiet{on}; }
bool quiet_output() { return quiet.on; }
std::size_t error_messages_printed() { return quiet.errors; }

std::string_view format_fixed(char (&buffer)[fixed_text_size], double value, int precision) {
    if (const auto text = small_fixed(buffer, value, precision)) return *text;
    // to_chars converts exactly as printf does in the C locale; the rare wide or non-finite
    // cases keep printf itself.
    if (std::isfinite(value) && precision >= 0 && precision <= 40) {
        const std::to_chars_result r =
            std::to_chars(buffer, buffer + fixed_text_size, value, std::chars_format::fixed, precision);
        if (r.ec == std::errc()) return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
    }
    const int n = std::snprintf(buffer, fixed_text_size, "%.*f", precision, value);
    if (n < 0) return {};
    return std::string_view(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), fixed_text_size - 1));
}

void set_text_color(std::uint8_t attribute) { platform::set_foreground(attribute); }

ShellHooks& shell_hooks() { return hooks; }

bool report_out_of_memory(const void* pointer) {
    if (pointer) return false;
    print_message<messages::out_of_memory>();
    print_system("\n(Sub)Program Terminating...\n\n");
    if (!quiet.on) platform::pause();
    return true;
}

bool check_overflow(double value, bool is_output) {
    if (!std::isinf(value)) return false;
    print_colored(ColorRole::Errors, "\n%sPUT OVERFLOW ERROR.\n\n", is_output ? "OUT" : "IN");
    return true;
}
