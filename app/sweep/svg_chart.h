#pragma once
// The charts of a sweep's page, drawn as SVG text here: a scale with round
// ticks, and the few shapes the page needs (box plots, bars, histograms).
// Nothing is loaded to draw them, so the page opens without a network, and
// the same numbers give the same page byte for byte.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace frost::app {

class Distribution;

// Text for HTML and SVG: &, <, >, " and ' as entities.
std::string escapedHtml(std::string_view text);
// A figure as the page shows it: whole numbers without decimals, others
// with one, thousands apart ("12,400", "3.5", "-20").
std::string shownNumber(double value);

// Values from `low` to `high` onto pixels from `from` to `to`.
class Scale {
public:
    // The range widened to round ends ("nice" ticks: 1, 2 or 5 times a power
    // of ten); a range of one value is widened around it.
    static Scale rounded(double low, double high, double from, double to, int ticks = 5);
    double at(double value) const;  // held within the pixels
    const std::vector<double>& ticks() const { return ticks_; }
    double low() const { return low_; }
    double high() const { return high_; }
    double from() const { return from_; }
    double to() const { return to_; }

private:
    double low_ = 0, high_ = 1, from_ = 0, to_ = 1;
    std::vector<double> ticks_;
};

// One SVG element, built shape by shape. Each shape has a class for the
// page's style sheet (colours live there, and in the print style).
class Svg {
public:
    // `label` is what a screen reader says of the whole chart.
    Svg(double width, double height, const std::string& label, const std::string& cssClass);
    void rect(double x, double y, double width, double height, const std::string& cssClass,
              const std::string& tooltip = "");
    void line(double x1, double y1, double x2, double y2, const std::string& cssClass);
    void circle(double x, double y, double radius, const std::string& cssClass, const std::string& tooltip = "");
    // anchor: start, middle or end
    void text(double x, double y, const std::string& content, const std::string& cssClass,
              const char* anchor = "start");
    std::string str() const { return text_ + "</svg>"; }

private:
    std::string text_;
};

// The pale lines of a scale's ticks over a panel from `top` to `bottom`,
// with the ticks' numbers below when `numbered`.
void drawGrid(Svg& svg, const Scale& scale, double top, double bottom, bool numbered);
// A box plot along a row: whiskers from the 10th to the 90th percentile, the
// box from the 25th to the 75th, a bar at the median and dots at the lowest
// and highest; a figure past the scale's end stops at it, with an arrow.
void drawBox(Svg& svg, const Scale& scale, double y, double height, const Distribution& values,
             const std::string& cssClass, const std::string& what);
// A bar from the scale's start to `value`, its figure beside it.
void drawBar(Svg& svg, const Scale& scale, double y, double height, double value, const std::string& shown,
             const std::string& cssClass);
// The count of values in each of about `bins` bins of round width over the
// values' range, as columns over an axis.
void drawHistogram(Svg& svg, double x, double y, double width, double height, const Distribution& values,
                   std::size_t bins, bool whole, const std::string& cssClass);

}  // namespace frost::app
