/*
 * Draws one status line over itself on a stream. update turns the finished count and the time
 * since the start into text through line, and wipe erases it. onScreen_ links the two, so that
 * wipe, and the destructor through it, writes nothing unless a line is showing.
 */
#include "sweep/sweep_progress.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace frost::app {
namespace {

// Seconds and minutes are rounded up: 61 seconds give "2 min left".
std::string timeLeft(double seconds) {
    char text[64];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%.0f s left", std::ceil(seconds));
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%.0f min left", std::ceil(seconds / 60));
    else
        std::snprintf(text, sizeof text, "%.1f h left", seconds / 3600);
    return text;
}

}  // namespace

SweepProgress::SweepProgress(std::ostream& err, std::size_t runs, bool shown, Clock::time_point start)
    : err_(err), runs_(runs), shown_(shown), start_(start) {}

SweepProgress::~SweepProgress() { wipe(); }

std::string SweepProgress::line(std::size_t done, std::size_t runs, double seconds) {
    char text[160];
    // Without a finished run or elapsed time there is no rate to divide by.
    if (done == 0 || seconds <= 0) {
        std::snprintf(text, sizeof text, "%zu/%zu runs", done, runs);
        return text;
    }
    const double rate = static_cast<double>(done) / seconds;
    // `done` must not exceed `runs`, as the difference is unsigned. With 1200 of 400000 done at
    // 201.5 runs/s, 398800 / 201.5 is about 1979 s, shown as "33 min left".
    std::snprintf(text, sizeof text, "%zu/%zu runs, %.1f runs/s, %s", done, runs, rate,
                  timeLeft(static_cast<double>(runs - done) / rate).c_str());
    return text;
}

void SweepProgress::update(std::size_t done, Clock::time_point now) {
    if (!shown_) return;
    // The first line and the final count are drawn even within 100 ms of the last drawing.
    if (onScreen_ && now - drawn_ < std::chrono::milliseconds(100) && done < runs_) return;
    drawn_ = now;
    // A carriage return and "erase to the end of the line": the line is drawn over itself.
    err_ << "\r\x1b[K" << line(done, runs_, std::chrono::duration<double>(now - start_).count()) << std::flush;
    onScreen_ = true;
}

void SweepProgress::wipe() {
    if (!onScreen_) return;
    err_ << "\r\x1b[K" << std::flush;
    onScreen_ = false;
}

}  // namespace frost::app
