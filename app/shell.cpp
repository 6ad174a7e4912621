/*
 * Reads command lines from a stream or a terminal and runs them against a scenario until the input
 * ends, a quit word comes or the application quits. runShell() sees just a LineSource, so both
 * inputs share one loop. The terminal source goes through libedit, whose plain callbacks share the
 * file's global state; that allows one terminal source at a time. Ctrl-C arrives as a note that
 * the key reader turns into editing keys.
 */
#include "shell.h"

#include <editline/readline.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>

#include "interrupt.h"
#include "platform/core/application.h"
#include "platform/core/world.h"
#include "scenario_tokens.h"
#include "session.h"
#include "shell_completion.h"
#include "shell_help.h"

namespace frost::app {
namespace {

constexpr int kHistoryLines = 1000;

class StreamLines final : public LineSource {
public:
    explicit StreamLines(std::istream& in) : in_(in) {}
    std::optional<std::string> next() override {
        std::string line;
        if (!std::getline(in_, line)) return std::nullopt;
        return line;
    }

private:
    std::istream& in_;
};

// libedit calls back through plain functions: the one terminal shell's state.
World* completionWorld = nullptr;
std::vector<std::string> pendingMatches;
std::deque<int> pendingKeys;

// Called repeatedly by the library, with state 0 on the first call, until it returns null.
// Reversing once lets pop_back give the words in their order: a, b, c is stored as c, b, a, and a
// comes off first. Each match is a malloc'd copy because the library frees it.
char* nextMatch(const char*, int state) {
    if (state == 0) std::reverse(pendingMatches.begin(), pendingMatches.end());
    if (pendingMatches.empty()) return nullptr;
    char* match = strdup(pendingMatches.back().c_str());
    pendingMatches.pop_back();
    return match;
}

char** complete(const char* text, int, int end) {
    rl_attempted_completion_over = 1;  // no file names
    pendingMatches.clear();
    rl_completion_append_character = ' ';
    if (completionWorld != nullptr) {
        try {
            // The whole line up to the cursor is passed, not just the word in `text`, so that
            // earlier words can decide what fits.
            Completion found =
                completions(*completionWorld, std::string_view(rl_line_buffer, static_cast<std::size_t>(end)));
            pendingMatches = std::move(found.words);
            if (found.targets) rl_completion_append_character = '\0';  // a `.` may follow
        } catch (const std::exception&) {
            pendingMatches.clear();  // a world that cannot answer completes nothing
        }
    }
    return rl_completion_matches(text, nextMatch);
}

// Reads a key; Ctrl-C (noted by the interrupt handler, which lets the read
// return) drops the line typed so far: to its start, cut to its end, enter.
int readKey(FILE*) {
    // Keys queued by a Ctrl-C go out before the terminal is read again, so nothing typed later
    // gets between them.
    if (!pendingKeys.empty()) {
        const int key = pendingKeys.front();
        pendingKeys.pop_front();
        return key;
    }
    while (true) {
        unsigned char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n == 0) return EOF;
        if (errno != EINTR) return EOF;
        // A signal that left no note just restarts the read.
        if (interrupted()) {
            clearInterrupt();
            std::cout << "^C" << std::flush;
            // The returned Ctrl-A is handled first, then these two on the next calls; readline
            // then returns an empty line, which next() keeps out of the history.
            pendingKeys = {'\x0b', '\n'};
            return '\x01';
        }
    }
}

class TerminalLines final : public LineSource {
public:
    TerminalLines(World& world, std::filesystem::path historyFile) : historyFile_(std::move(historyFile)) {
        completionWorld = &world;
        rl_readline_name = "frostline";
        // libedit must not install its own signal handlers, or the program's would no longer note
        // Ctrl-C while a line is edited.
        rl_catch_signals = 0;
        rl_getc_function = readKey;
        rl_attempted_completion_function = complete;
        // Only a space ends a word, so a name with a dot or other punctuation in it is completed
        // as one piece.
        rl_basic_word_break_characters = " ";
        rl_completer_word_break_characters = const_cast<char*>(" ");
        rl_initialize();
        stifle_history(kHistoryLines);
        // A folder that cannot be made is ignored: the shell still starts, at worst without saved
        // history.
        std::error_code ec;
        std::filesystem::create_directories(historyFile_.parent_path(), ec);
        read_history(historyFile_.c_str());
    }
    // The callback checks this pointer, so clearing it keeps a later completion away from a world
    // that may be gone.
    ~TerminalLines() override { completionWorld = nullptr; }

    std::optional<std::string> next() override {
        std::cout << std::flush;
        char* raw = readline("> ");
        if (raw == nullptr) {
            std::cout << "\n";
            return std::nullopt;
        }
        std::string line(raw);
        std::free(raw);
        if (line.find_first_not_of(' ') != std::string::npos) {
            add_history(line.c_str());
            // Written after each line rather than at exit, so the history survives a program that
            // is killed.
            write_history(historyFile_.c_str());
        }
        return line;
    }

private:
    std::filesystem::path historyFile_;
};

void writeLines(std::ostream& out, const std::vector<std::string>& lines, const char* indent) {
    for (const std::string& l : lines) out << indent << l << "\n";
}

bool isBlank(const std::string& line) {
    try {
        return scenario::tokenize(line).empty();
    } catch (const std::exception&) {
        return false;  // a line that cannot be read is no blank: running it tells why
    }
}

}  // namespace

std::unique_ptr<LineSource> streamLines(std::istream& in) { return std::make_unique<StreamLines>(in); }

std::unique_ptr<LineSource> terminalLines(World& world, const std::filesystem::path& historyFile) {
    return std::make_unique<TerminalLines>(world, historyFile);
}

int runShell(Scenario& scenario, LineSource& lines, std::ostream& out, std::ostream& err, bool interactive) {
    bool failed = false;
    while (const std::optional<std::string> line = lines.next()) {
        // Forgets a Ctrl-C noted before this line, which would otherwise stop the command about to
        // run.
        clearInterrupt();
        const scenario::Tokens words = [&] {
            try {
                return scenario::tokenize(*line);
            } catch (const std::exception&) {
                // An unreadable line yields no words, so it matches neither quit nor help and goes
                // on to runLine().
                return scenario::Tokens{};
            }
        }();
        // The word must stand alone: "quit now" is run as a scenario line.
        if (words.size() == 1 && (scenario::isWord(words[0], "quit") || scenario::isWord(words[0], "exit"))) break;
        if (!words.empty() && scenario::isWord(words[0], "help")) {
            const std::string about = words.size() > 1 ? words[1].text : "";
            if (const auto text = helpText(about)) {
                out << *text;
            } else {
                err << "no command named " << about << " (help lists them)\n";
                failed = true;
            }
            continue;
        }
        const Scenario::LineOutcome outcome = scenario.runLine(*line);
        if (outcome.failure) {
            failed = true;
            if (interactive && interrupted()) err << "\n";  // past the terminal's ^C
            err << *outcome.failure << "\n";
            // The failure comes first, with the lines logged on the way indented beneath it.
            writeLines(err, outcome.logged, "  ");
            continue;
        }
        writeLines(err, outcome.logged, "");
        if (interactive && !isBlank(*line)) out << "ok\n";
        if (scenario.world().application().quitRequested()) {
            out << "the application quit\n";
            break;
        }
    }
    // A failed line does not end the loop. Input that is not interactive runs on and reports 1 at
    // the end; an interactive shell returns 0 even after failures, since the user has seen them.
    return failed && !interactive ? 1 : 0;
}

}  // namespace frost::app
