/*
 * Writes a run's output as text or as one JSON object per line, and keeps a progress line out of
 * the way of both. Records and the summary erase the progress line before they print; text sent to
 * the notes stream is gathered by character and becomes a record at each newline.
 */
#include "autopilot/play_report.h"

#include <ostream>

namespace frost::app {

PlayReport::PlayReport(std::ostream& out, std::ostream& err, ReportOptions options)
    : out_(out), err_(err), options_(options) {
    // Progress needs the plain text form, so asking for JSON or quiet turns it off whatever the
    // caller set.
    options_.progress = options_.progress && !options_.json && !options_.quiet;
}

void PlayReport::clearProgress() {
    if (!progressShown_) return;
    // Goes back to the start of the line and erases it, leaving the cursor where the next record
    // begins.
    out_ << "\r\033[K";
    progressShown_ = false;
}

void PlayReport::record(const std::string& text, const nlohmann::ordered_json& object) {
    if (options_.quiet) return;
    clearProgress();
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw.
    if (options_.json)
        out_ << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n" << std::flush;
    else
        out_ << text << "\n" << std::flush;
}

void PlayReport::summary(const std::string& text, const nlohmann::ordered_json& object) {
    clearProgress();
    if (options_.json)
        out_ << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n" << std::flush;
    else
        out_ << text << "\n" << std::flush;
}

void PlayReport::note(const std::string& text) { record(text, {{"note", text}}); }

// The buffer has no put area, so every character written arrives here. Text without a final
// newline waits in line_ and is not shown until one comes.
int PlayReport::NoteBuffer::overflow(int ch) {
    if (ch == traits_type::eof()) return traits_type::not_eof(ch);
    if (ch == '\n') {
        report_.note(line_);
        line_.clear();
    } else {
        line_ += static_cast<char>(ch);
    }
    return ch;
}

void PlayReport::speed(const std::string& text) {
    if (!options_.quiet) err_ << text << "\n";
}

bool PlayReport::progressDue() {
    if (!options_.progress) return false;
    const auto now = std::chrono::steady_clock::now();
    // The 100 ms wait holds only while a progress line is on screen; after a record has cleared
    // it, the next one is due at once.
    if (progressShown_ && now - lastProgress_ < std::chrono::milliseconds(100)) return false;
    lastProgress_ = now;
    return true;
}

void PlayReport::showProgress(const std::string& text) {
    out_ << "\r" << text << "\033[K" << std::flush;
    progressShown_ = true;
}

}  // namespace frost::app
