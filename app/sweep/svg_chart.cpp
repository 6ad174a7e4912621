/*
 * Turns numbers into SVG text: a Scale maps values to pixels, an Svg gathers shapes in one growing
 * string, and the draw functions take positions from the first and append shapes to the second.
 * SVG paints in document order, so what is appended later covers what came before; a grid
 * therefore belongs ahead of the boxes and bars on it. Labels, tooltips and text content are
 * escaped on the way in, but class names and anchors are written as given and must be plain words.
 */
#include "sweep/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sweep/sweep_spread.h"

namespace frost::app {
namespace {

// Coordinates to a tenth of a pixel: enough for any screen, and the same
// text on every machine.
std::string px(double value) {
    char text[32];
    // Values that would round to zero are set to 0.0 first, since -0.04 would otherwise print as
    // "-0.0".
    std::snprintf(text, sizeof text, "%.1f", std::abs(value) < 0.05 ? 0.0 : value);
    return text;
}

double niceStep(double rough) {
    // Written as a negation so that NaN is caught along with zero and negatives, before the
    // logarithm.
    if (!(rough > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double f = rough / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

// An element with its attributes, and a tooltip as its title if it has one.
std::string element(const char* name, const std::string& attributes, const std::string& tooltip) {
    if (tooltip.empty()) return "<" + std::string(name) + attributes + "/>";
    return "<" + std::string(name) + attributes + "><title>" + escapedHtml(tooltip) + "</title></" + name + ">";
}

}  // namespace

// Works in one pass, so the & of an entity just written is not escaped again. The five characters
// are ASCII, so the bytes of longer UTF-8 characters pass through untouched.
std::string escapedHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string shownNumber(double value) {
    char text[64];
    // Within 0.05 of a whole number the decimal is dropped: 2.98 shows as "3", not "3.0".
    const bool whole = std::abs(value - std::round(value)) < 0.05;
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.1f", whole ? std::round(value) : value);
    std::string digits = text;
    // Rounding a small negative such as -0.04 leaves a negative zero.
    if (digits == "-0") digits = "0";
    // Thousands apart, in the whole part only.
    const std::size_t start = digits[0] == '-' ? 1 : 0;
    std::size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    // Goes from the right, so an insertion never shifts the places still to come: "1234567" gets
    // its comma at 4, then at 1. Stopping at start + 3 keeps a comma from following the minus
    // sign, as in "-100".
    for (std::size_t at = end; at > start + 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// For 3 to 47 with 5 ticks the rough step is 8.8, rounded to 10, so the scale runs from 0 to 50
// with six ticks: `ticks` is a target, not a count.
Scale Scale::rounded(double low, double high, double from, double to, int ticks) {
    // Also taken when high is below low, in which case high is ignored. A lone 50 becomes 45 to
    // 55, a lone 0 becomes 0 to 1.
    if (!(high > low)) {  // one value: a range around it
        const double around = low != 0 ? std::abs(low) * 0.1 : 1;
        high = low + around;
        if (low != 0) low -= around;
    }
    const double step = niceStep((high - low) / std::max(1, ticks));
    Scale s;
    s.low_ = std::floor(low / step) * step;
    s.high_ = std::ceil(high / step) * step;
    s.from_ = from;
    s.to_ = to;
    // Repeated adding drifts, so half a step of slack keeps the last tick, and a tick that should
    // be zero but is off by a hair is set to 0.
    for (double t = s.low_; t <= s.high_ + step / 2; t += step) s.ticks_.push_back(std::abs(t) < step / 1e6 ? 0 : t);
    return s;
}

double Scale::at(double value) const {
    const double f = high_ > low_ ? (value - low_) / (high_ - low_) : 0;
    // A value outside the range lands on the nearest end, so the position alone does not tell that
    // it was cut; drawBox compares with high() for that.
    return from_ + std::clamp(f, 0.0, 1.0) * (to_ - from_);
}

// Width and height only set the coordinate system of the viewBox; the style sheet stretches the
// drawing to its container. The tag stays open in text_, and str() closes a copy, so shapes can
// still be added after it.
Svg::Svg(double width, double height, const std::string& label, const std::string& cssClass) {
    text_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"" + cssClass + "\" viewBox=\"0 0 " + px(width) + " " +
            px(height) + "\" role=\"img\" aria-label=\"" + escapedHtml(label) + "\">";
}

void Svg::rect(double x, double y, double width, double height, const std::string& cssClass,
               const std::string& tooltip) {
    // SVG does not allow negative sizes, and drawHistogram's column less its gap can fall below
    // zero.
    text_ += element("rect",
                     " class=\"" + cssClass + "\" x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" +
                         px(std::max(0.0, width)) + "\" height=\"" + px(std::max(0.0, height)) + "\"",
                     tooltip);
}

void Svg::line(double x1, double y1, double x2, double y2, const std::string& cssClass) {
    text_ += "<line class=\"" + cssClass + "\" x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) +
             "\" y2=\"" + px(y2) + "\"/>";
}

void Svg::circle(double x, double y, double radius, const std::string& cssClass, const std::string& tooltip) {
    text_ += element("circle",
                     " class=\"" + cssClass + "\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"" + px(radius) + "\"",
                     tooltip);
}

// y is the baseline of the text, which is why callers add about 3.5 to a row's middle to centre
// the small figures on it.
void Svg::text(double x, double y, const std::string& content, const std::string& cssClass, const char* anchor) {
    text_ += "<text class=\"" + cssClass + "\" x=\"" + px(x) + "\" y=\"" + px(y) + "\" text-anchor=\"" + anchor +
             "\">" + escapedHtml(content) + "</text>";
}

void drawGrid(Svg& svg, const Scale& scale, double top, double bottom, bool numbered) {
    for (const double tick : scale.ticks()) {
        const double x = scale.at(tick);
        svg.line(x, top, x, bottom, "grid");
        if (numbered) svg.text(x, bottom + 11, shownNumber(tick), "tick", "middle");
    }
}

void drawBox(Svg& svg, const Scale& scale, double y, double height, const Distribution& values,
             const std::string& cssClass, const std::string& what) {
    if (values.size() == 0) return;
    const double mid = y + height / 2;
    // These are pixels already held within the scale, while the tooltip below reads the values
    // again and tells them uncut.
    const double p10 = scale.at(values.at(0.1)), p25 = scale.at(values.at(0.25)), p50 = scale.at(values.median()),
                 p75 = scale.at(values.at(0.75)), p90 = scale.at(values.at(0.9));
    const std::string tooltip = what + ": lowest " + shownNumber(values.lowest()) + ", 10% " +
                                shownNumber(values.at(0.1)) + ", 25% " + shownNumber(values.at(0.25)) + ", median " +
                                shownNumber(values.median()) + ", 75% " + shownNumber(values.at(0.75)) + ", 90% " +
                                shownNumber(values.at(0.9)) + ", highest " + shownNumber(values.highest());
    svg.line(p10, mid, p25, mid, "whisker " + cssClass);
    svg.line(p75, mid, p90, mid, "whisker " + cssClass);
    svg.line(p10, y + height * 0.25, p10, y + height * 0.75, "whisker " + cssClass);
    svg.line(p90, y + height * 0.25, p90, y + height * 0.75, "whisker " + cssClass);
    // At least a pixel wide, so that runs alike in a figure still show a box and have something to
    // point at for the tooltip.
    svg.rect(p25, y, std::max(p75 - p25, 1.0), height, "box " + cssClass, tooltip);
    svg.line(p50, y - 1, p50, y + height + 1, "median");
    for (const double extreme : {values.lowest(), values.highest()}) {
        // Only the upper end gets an arrow; a value below the scale is drawn as a dot at its
        // start.
        if (extreme > scale.high())
            svg.text(scale.to(), mid + 3, "\u25B8", "beyond " + cssClass, "end");
        else
            svg.circle(scale.at(extreme), mid, 1.6, "extreme " + cssClass);
    }
    // The number is the median, though it stands past the upper whisker, where it is clear of the
    // box.
    svg.text(std::min(p90, scale.to()) + 4, mid + 3.5, shownNumber(values.median()), "figure");
}

// The bar starts at the scale's low end, so its length is in proportion to the value only when
// that end is 0. A value past the scale is cut there, but `shown` is printed as given.
void drawBar(Svg& svg, const Scale& scale, double y, double height, double value, const std::string& shown,
             const std::string& cssClass) {
    const double end = scale.at(value);
    svg.rect(scale.from(), y, end - scale.from(), height, "bar " + cssClass);
    svg.text(end + 4, y + height / 2 + 3.5, shown, "figure");
}

void drawHistogram(Svg& svg, double x, double y, double width, double height, const Distribution& values,
                   std::size_t bins, bool whole, const std::string& cssClass) {
    if (values.size() == 0 || bins == 0) return;
    const double lowest = values.lowest(), highest = values.highest();
    // Whole values from 3 to 12 are ten different ones, not nine, hence the 1 added: with 10 bins
    // the step is then 1 and each value has its own column.
    double step = niceStep((highest - lowest + (whole ? 1 : 0)) / static_cast<double>(bins));
    if (whole) step = std::max(1.0, std::round(step));
    // Starting on a multiple of the step gives round bin edges: with a lowest of 7 and a step of 5
    // the bins begin at 5. A highest of 20 then opens a fourth bin, 20 to 25, as each bin holds
    // its lower edge and not its upper.
    const double start = std::floor(lowest / step) * step;
    // A few bins at least, so that runs alike in a figure stand as one column among empty ones.
    const std::size_t count = std::max<std::size_t>(static_cast<std::size_t>(std::floor((highest - start) / step)) + 1,
                                                    std::min<std::size_t>(bins, 10));
    std::vector<std::size_t> counts(count, 0);
    for (const auto& [value, runs] : values.counts())
        counts[std::min(count - 1, static_cast<std::size_t>(std::floor((value - start) / step)))] += runs;
    const std::size_t most = *std::max_element(counts.begin(), counts.end());
    const double column = width / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double low = start + step * static_cast<double>(i);
        // Heights are relative to the fullest bin: at 60 pixels, 2 runs against a most of 8 stand
        // 15 tall.
        const double tall = height * static_cast<double>(counts[i]) / static_cast<double>(most);
        const std::string range =
            whole && step == 1 ? shownNumber(low) : shownNumber(low) + " to " + shownNumber(low + step);
        // SVG's y grows downward, so a column's top is the base less its height. The half pixel on
        // either side leaves a gap of one between columns.
        svg.rect(x + column * static_cast<double>(i) + 0.5, y + height - tall, column - 1, tall, "bar " + cssClass,
                 range + ": " + std::to_string(counts[i]) + (counts[i] == 1 ? " run" : " runs"));
    }
    svg.line(x, y + height, x + width, y + height, "axis");
    svg.text(x, y + height + 11, shownNumber(start), "tick", "start");
    // This is the upper edge of the last bin, which lies past the highest value.
    svg.text(x + width, y + height + 11, shownNumber(start + step * static_cast<double>(count)), "tick", "end");
    svg.text(x, y - 3, std::to_string(most) + (most == 1 ? " run" : " runs") + " at most", "tick", "start");
}

}  // namespace frost::app
