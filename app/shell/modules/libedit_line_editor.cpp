// The shell's line editing on a terminal, through libedit's readline
// interface: the prompt, the history, Tab completion by the shell's
// callback, and Ctrl-C dropping the line typed so far.

#include <editline/readline.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>

#include "shell/line_editor.h"

namespace frost::app {
namespace {

// libedit calls back through plain functions: the one terminal's state.
const LineEditorSettings* current = nullptr;
std::vector<std::string> pendingMatches;
std::deque<int> pendingKeys;

char* nextMatch(const char*, int state) {
    if (state == 0) std::reverse(pendingMatches.begin(), pendingMatches.end());
    if (pendingMatches.empty()) return nullptr;
    char* match = strdup(pendingMatches.back().c_str());
    pendingMatches.pop_back();
    return match;
}

char** complete(const char* text, int, int end) {
    rl_attempted_completion_over = 1;  // no file names
    rl_completion_append_character = ' ';
    bool glued = false;
    pendingMatches = current->complete(std::string_view(rl_line_buffer, static_cast<std::size_t>(end)), glued);
    if (glued) rl_completion_append_character = '\0';
    return rl_completion_matches(text, nextMatch);
}

// Reads a key; Ctrl-C (noted by the program's interrupt handler, which lets
// the read return) drops the line typed so far: to its start, cut to its
// end, enter.
int readKey(FILE*) {
    if (!pendingKeys.empty()) {
        const int key = pendingKeys.front();
        pendingKeys.pop_front();
        return key;
    }
    while (true) {
        unsigned char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n == 0 || errno != EINTR) return EOF;
        if (current->takeInterrupt()) {
            std::fputs("^C", stdout);
            std::fflush(stdout);
            pendingKeys = {'\x0b', '\n'};
            return '\x01';
        }
    }
}

class LibeditLineEditor final : public LineEditor {
public:
    explicit LibeditLineEditor(const LineEditorSettings& settings) : settings_(settings) {
        current = &settings_;
        rl_readline_name = "frostline";
        rl_catch_signals = 0;
        rl_getc_function = readKey;
        rl_attempted_completion_function = complete;
        rl_basic_word_break_characters = " ";
        rl_completer_word_break_characters = const_cast<char*>(" ");
        rl_initialize();
        stifle_history(settings_.historyLines);
        read_history(settings_.historyFile.c_str());
    }
    ~LibeditLineEditor() override { current = nullptr; }

    std::optional<std::string> readLine(const char* prompt) override {
        char* raw = readline(prompt);
        if (raw == nullptr) return std::nullopt;
        std::string line(raw);
        std::free(raw);
        if (line.find_first_not_of(' ') != std::string::npos) {
            add_history(line.c_str());
            write_history(settings_.historyFile.c_str());
        }
        return line;
    }

private:
    LineEditorSettings settings_;
};

}  // namespace
}  // namespace frost::app

extern "C" __attribute__((visibility("default"))) frost::app::LineEditor* frostline_line_editor(
    const frost::app::LineEditorSettings& settings, std::string& whyNot) noexcept {
    try {
        return new frost::app::LibeditLineEditor(settings);
    } catch (const std::exception& e) {
        whyNot = std::string("the line editor cannot start: ") + e.what();
        return nullptr;
    }
}
