/*
 * Writes the HTML around a page's body: writePageStart goes first, the caller then puts the body's
 * elements on the same stream, and writePageEnd closes what the start left open. The style sheet
 * is one raw string, sent inline with each page. Its class names are a contract with
 * svg_chart.cpp, which draws shapes with classes such as "whisker", "median", "tick" and "grid"
 * and sets no colour itself, so renaming a class on one side alone leaves its shapes unstyled.
 * Colour classes set fill for SVG shapes and background for the HTML swatches of the legend, which
 * keeps the two alike.
 */
#include "sweep/report_page.h"

#include <ostream>

#include "sweep/svg_chart.h"

namespace frost::app {
namespace {

// The charts' colours are here, for the screen and for print alike: the
// fills print as they show (print-color-adjust), on white.
constexpr const char* kStyle = R"(
:root { color-scheme: light; --ink: #1d232b; --pale: #5b6470; --rule: #d8dde3; }
* { box-sizing: border-box; }
body { font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; color: var(--ink); background: #fff;
       margin: 0 auto; padding: 24px 28px 48px; max-width: 1080px; -webkit-print-color-adjust: exact;
       print-color-adjust: exact; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 28px 0 8px; border-bottom: 1px solid var(--rule); padding-bottom: 4px; }
p.lead { font-size: 15px; margin: 0 0 12px; }
.partial { border: 2px solid #b3261e; color: #b3261e; padding: 8px 12px; margin: 12px 0; font-weight: 600; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: 2px 16px; margin: 0; }
dl.facts dt { color: var(--pale); }
dl.facts dd { margin: 0; }
code { font: 12.5px/1.3 ui-monospace, "DejaVu Sans Mono", monospace; background: #f3f5f7; padding: 1px 4px; }
table { border-collapse: collapse; width: 100%; margin: 4px 0; }
th, td { text-align: left; padding: 3px 10px 3px 0; border-bottom: 1px solid var(--rule); vertical-align: top; }
th { color: var(--pale); font-weight: 600; }
td.number, th.number { text-align: right; font-variant-numeric: tabular-nums; }
figure { margin: 0; break-inside: avoid; page-break-inside: avoid; }
figure.level { display: grid; grid-template-columns: 84px 1fr; align-items: center; border-bottom: 1px solid var(--rule); }
figure.level figcaption { font-weight: 600; }
figure.level figcaption small { display: block; font-weight: 400; color: var(--pale); }
.axes { display: grid; grid-template-columns: 84px 1fr; }
.histograms { display: grid; grid-template-columns: repeat(auto-fill, minmax(320px, 1fr)); gap: 12px 20px; }
.histograms figcaption { font-weight: 600; }
.legend { color: var(--pale); margin: 4px 0 8px; }
.swatch { display: inline-block; width: 10px; height: 10px; margin: 0 4px 0 10px; vertical-align: baseline; }
svg { display: block; width: 100%; height: auto; overflow: visible; }
svg text { font: 10px system-ui, sans-serif; fill: var(--ink); }
svg .tick { fill: var(--pale); }
svg .title { font-weight: 600; }
svg .figure { font-variant-numeric: tabular-nums; }
svg .grid { stroke: #e6e9ed; stroke-width: 1; }
svg .axis { stroke: #8a929c; stroke-width: 1; }
svg .median { stroke: var(--ink); stroke-width: 2; }
svg .whisker { stroke-width: 1.2; }
svg .extreme { stroke: none; }
.won, .swatch.won { fill: #2e7d32; background: #2e7d32; stroke: #2e7d32; }
.time, .swatch.time { fill: #9fc3e6; background: #9fc3e6; stroke: #2f6ea5; }
.deaths, .swatch.deaths { fill: #c0504d; background: #c0504d; stroke: #c0504d; }
.retries, .swatch.retries { fill: #e3a33b; background: #e3a33b; stroke: #b57a17; }
.earned, .swatch.earned { fill: #a8d5a2; background: #a8d5a2; stroke: #3d7d36; }
.spent, .swatch.spent { fill: #f2c48f; background: #f2c48f; stroke: #b06b1c; }
.hunger, .swatch.hunger { fill: #d9b99b; background: #d9b99b; stroke: #8a5a2b; }
.thirst, .swatch.thirst { fill: #a9d3e0; background: #a9d3e0; stroke: #2a7891; }
.longer, .swatch.longer { fill: #c0504d; background: #c0504d; }
.shorter, .swatch.shorter { fill: #2f6ea5; background: #2f6ea5; }
svg .median-mark { stroke: var(--ink); stroke-width: 1; }
@media print {
  body { padding: 0; max-width: none; font-size: 10.5pt; }
  h2 { break-after: avoid; page-break-after: avoid; }
  a { color: inherit; text-decoration: none; }
  code { background: none; padding: 0; }
}
)";

}  // namespace

// Leaves body and html open, so nothing may come before this on the stream and writePageEnd has to
// follow. The title is taken as plain text and escaped here: "A & B" is written as "A &amp; B",
// while a title escaped beforehand would be escaped twice and show its entities.
void writePageStart(std::ostream& out, const std::string& title) {
    // The charset stands ahead of the title so that the browser knows the encoding before it meets
    // text that may not be ASCII. kStyle goes out unescaped on purpose: entities are not decoded
    // inside a style element, so escaping would break the quoted font names.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>"
        << escapedHtml(title) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
}

// Closes the two elements writePageStart left open. The stream is neither flushed nor checked, so
// a failed write stays in its state for the owner to find.
void writePageEnd(std::ostream& out) { out << "</body>\n</html>\n"; }

}  // namespace frost::app
