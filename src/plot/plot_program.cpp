// plot/plot_program.cpp — the plot command: its words, the sampling and the two outputs.
#include "plot/plot_program.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "expr/number_read.h"
#include "matrix/matrix_text.h"
#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/screen.h"
#include "plot/curve_sampler.h"
#include "plot/plot_window.h"
#include "plot/svg_plot.h"
#include "plot/text_plot.h"
#include "settings/layout.h"
#include "shell/output.h"

namespace {

// The x window when neither limits nor data points supply one.
constexpr double default_from = -10, default_to = 10;

struct PlotRequest {
    std::optional<PlotSeries> data;
    std::string expression;  // empty: data only
    std::optional<PlotWindow> range;  // x always, y when both limits were given
    bool y_given = false;
    std::string svg_path;
};

// A comma outside parentheses cannot be part of an expression: the word is a matrix.
bool looks_like_matrix(const std::string& word) {
    // Depth tells an argument comma from a matrix comma: in "max(x,1)" the comma stands at depth 1
    // and is passed over, in "1,2" it stands at depth 0 and decides.
    int depth = 0;
    for (char c : word) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == ',' && depth <= 0) return true;
    }
    return false;
}

// Accepts exactly two rows with at least one column: the first row becomes x, the second y. `out`
// is left untouched on failure.
bool data_series(const std::string& word, PlotSeries& out) {
    Matrix m;
    if (!matrix_parse(word, m, read_matrix_element) || m.rows != 2 || m.columns == 0) return false;
    out.label = "data";
    out.points = true;
    out.x = m.data[0];
    out.y = m.data[1];
    return true;
}

// Infinities and NaN are refused here, so the window limits are finite before they are compared.
bool finite_number(const std::string& word, double& value) {
    return scratch_argument_number(word, value) && std::isfinite(value);
}

// False when the words do not form a plot: the caller shows the usage.
bool read_request(std::vector<std::string> words, PlotRequest& request) {
    // "-o" may stand anywhere. It is taken out with its file name first, because the rest is read
    // by position: "sin(x) -o a.svg 0 5" leaves "sin(x) 0 5".
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "-o") continue;
        if (i + 1 >= words.size() || words[i + 1].empty()) return false;
        request.svg_path = words[i + 1];
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                    words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        if (std::find(words.begin(), words.end(), "-o") != words.end()) return false;  // one file
        break;
    }
    std::size_t at = 0;
    // Only the first remaining word may be the data matrix. Once it looks like one, a failed parse
    // refuses the whole request instead of trying the word as an expression.
    if (at < words.size() && looks_like_matrix(words[at])) {
        PlotSeries data;
        if (!data_series(words[at], data)) return false;
        request.data = std::move(data);
        ++at;
    }
    // What follows is an expression, then 0, 2 or 4 numbers; with data the expression may
    // be left out, which the count of the words shows.
    const std::size_t rest = words.size() - at;
    // The limits come in pairs, so an odd count means that an expression leads. After data, "x^2 0
    // 5" is three words and starts with an expression, while "0 5" is two and is only a range.
    // Without data the first word is taken as the expression whatever the count.
    if (!request.data || rest % 2 == 1) {
        if (rest == 0) return false;
        request.expression = words[at++];
    }
    const std::size_t numbers = words.size() - at;
    if (numbers != 0 && numbers != 2 && numbers != 4) return false;
    // In order: x from, x to, y min, y max.
    double v[4] = {};
    for (std::size_t i = 0; i < numbers; ++i)
        if (!finite_number(words[at + i], v[i])) return false;
    // A window wider than the largest double cannot be scaled onto the canvas.
    auto window = [](double low, double high) { return low < high && std::isfinite(high - low); };
    if (numbers >= 2) {
        if (!window(v[0], v[1])) return false;
        // The y limits are placeholders; as `y_given` stays false, they are fitted after the
        // sampling.
        request.range = PlotWindow{v[0], v[1], 0, 0};
    }
    if (numbers == 4) {
        if (!window(v[2], v[3])) return false;
        request.range->y_min = v[2];
        request.range->y_max = v[3];
        request.y_given = true;
    }
    return true;
}

// The roles repeat after five series, so series 5 has the colour of series 0.
ColorRole series_role(int series) {
    constexpr ColorRole roles[] = {ColorRole::User, ColorRole::Errors, ColorRole::Credits,
                                   ColorRole::System, ColorRole::Author};
    return roles[static_cast<unsigned>(series) % std::size(roles)];
}

// Text that belongs to no series carries a negative number and is written plain, as is everything
// when colours are off.
void print_text_plot(const PlotPicture& picture, TextPlotSize size, DotStyle style, int precision) {
    write_plain("\n");
    for (const TextLine& line : render_text_plot(picture, size, style, precision)) {
        for (const TextRun& run : line) {
            if (run.series >= 0 && platform::colors_enabled()) write_colored(series_role(run.series), run.text);
            else write_plain(run.text);
        }
        write_plain("\n");
    }
    write_plain("\n");
}

bool write_svg(const PlotPicture& picture, const std::string& path) {
    if (!platform::write_file_atomically(path, render_svg_plot(picture))) {
        // errno may still be 0 after a failure; EIO then gives the message an error to name.
        print_error(errno ? errno : EIO, "Unable to write File:\n%s", path.c_str());
        return false;
    }
    print_plain("%s\n", path.c_str());
    return true;
}

}  // namespace

// The order matters: the x window must be settled before sampling, and the sampled values must
// exist before the y range can be fitted to them.
void plot_program(const ProgramCall& call) {
    std::vector<std::string> words(call.args.begin(), call.args.end());
    PlotRequest request;
    if (!read_request(words, request)) {
        report_usage_error(call.entry);
        return;
    }
    CurveSampler sampler;
    if (!request.expression.empty()) {
        // The parser has already printed its error, so nothing is added here.
        if (!sampler.parse(request.expression)) return;
        // Data counts as a series too: with a limit of 8 it leaves room for seven curves. Checked
        // before any sampling is done.
        if (sampler.curve_count() + (request.data ? 1 : 0) > max_plot_series) {
            report_usage_error(call.entry);
            return;
        }
    }

    PlotPicture picture;
    // Data goes in first and so is series 0; the curves are appended after it.
    if (request.data) picture.series.push_back(*request.data);
    // A reference: later changes to `w` reach the picture that is drawn.
    PlotWindow& w = picture.window;
    w = {default_from, default_to, 0, 0};
    // Limits given by the user win over the extent of the data. If the data has no finite x,
    // data_x_range changes nothing and the default window stays.
    if (request.range) w = *request.range;
    else if (request.data) data_x_range(picture.series, w.x_min, w.x_max);

    const int precision = current_layout().precision;
    const platform::ScreenSize screen = platform::screen_size();
    const TextPlotSize size{screen.columns, screen.rows};
    const DotStyle style = platform::unicode_output() ? DotStyle::Braille : DotStyle::Ascii;
    if (!request.expression.empty()) {
        // The y range is not known before sampling; labels of ±1 stand in for its width.
        const std::size_t series = sampler.curve_count() + picture.series.size();
        // In the terminal, one sample per dot column of the plotting area is enough; an SVG has no
        // such grid and takes a fixed number.
        const int samples =
            request.svg_path.empty()
                ? text_plot_dot_columns(series, {w.x_min, w.x_max, -1, 1}, size, style, precision)
                : svg_samples;
        platform::install_interrupt_handler();
        if (sampler.sample(sample_positions(w.x_min, w.x_max, static_cast<std::size_t>(samples)),
                           picture.series) == EngineError::Interrupted) {
            // A terminating signal stops the sampling in the same way as Ctrl+C, so that case is
            // handled before the interrupt is cleared and the command returns normally. Without
            // the clearing, the request would still be pending for whatever runs next.
            platform::stop_if_terminating();
            platform::clear_interrupt();
            print_system("\nPlot stopped.\n\n");
            return;
        }
    }
    // Fits over data and curves together; limits typed by the user are kept as they are.
    if (!request.y_given) fit_y_range(picture.series, w.y_min, w.y_max);

    // The file replaces the terminal plot; only its path is printed.
    if (!request.svg_path.empty()) write_svg(picture, request.svg_path);
    else print_text_plot(picture, size, style, precision);
}
