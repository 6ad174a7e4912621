#pragma once
// What `play` shows, in one of two forms: text lines (the default) or one
// JSON object per line (--json), for scripts and dashboards. Each record
// is given in both forms by the autopilot; the report picks one. On a
// terminal the text form also keeps one line that it updates with the
// progress; piped, it prints the lines alone. --quiet keeps the summary.

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>

namespace frost::app {

struct ReportOptions {
    bool json = false;
    bool quiet = false;
    // Updates a progress line (only in the text form, not quiet).
    bool progress = false;
};

class PlayReport {
public:
    PlayReport(std::ostream& out, std::ostream& err, ReportOptions options);
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // A level's line, or an event of free play.
    void record(const std::string& text, const nlohmann::ordered_json& object);
    // The run's summary: always shown.
    void summary(const std::string& text, const nlohmann::ordered_json& object);
    // How fast it went: a line to stderr unless quiet (it changes from run
    // to run, so it stays out of stdout in both forms).
    void speed(const std::string& text);
    // The line that the terminal shows while playing, at most ten times a
    // second; `spell` makes its text only when it will be shown, as a frame
    // is far shorter than the time that spelling numbers takes.
    template <class Spell>
    void progress(Spell&& spell) {
        if (progressDue()) showProgress(spell());
    }
    // Where the other lines of a run go (the menu's, the settings panel's):
    // each whole line is a note, `{"note": "..."}` in the JSON form, and
    // none when quiet.
    std::ostream& notes() { return notes_; }

    bool json() const { return options_.json; }

private:
    bool progressDue();
    void showProgress(const std::string& text);
    void clearProgress();
    void note(const std::string& text);

    class NoteBuffer final : public std::streambuf {
    public:
        explicit NoteBuffer(PlayReport& report) : report_(report) {}

    protected:
        int overflow(int ch) override;

    private:
        PlayReport& report_;
        std::string line_;
    };

    std::ostream& out_;
    std::ostream& err_;
    ReportOptions options_;
    bool progressShown_ = false;
    std::chrono::steady_clock::time_point lastProgress_{};
    NoteBuffer noteBuffer_{*this};
    std::ostream notes_{&noteBuffer_};
};

}  // namespace frost::app
