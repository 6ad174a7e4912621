#include "shell/shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "session/interrupt.h"
#include "shell/line_editor.h"
#include "platform/base/application.h"
#include "platform/base/program_modules.h"
#include "platform/base/data_folder_file.h"
#include "platform/core/world.h"
#include "scenario/scenario_tokens.h"
#include "session/session.h"
#include "shell/shell_completion.h"
#include "shell/shell_help.h"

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

// The terminal's lines through the line editor's module, which completes
// over the live world.
class TerminalLines final : public LineSource {
public:
    TerminalLines(World& world, const std::filesystem::path& historyFile) {
        std::error_code ec;
        std::filesystem::create_directories(historyFile.parent_path(), ec);
        LineEditorSettings settings;
        // The editor opens the history by a name, each time it writes it:
        // given the file already opened, as the descriptor's own name, a
        // link put in its place later is not followed either. A file that
        // cannot be opened keeps its name, and the editor keeps no history.
        history_.fd = openDataFolderFile(historyFile, O_RDWR);
        settings.historyFile = history_.fd >= 0 ? "/proc/self/fd/" + std::to_string(history_.fd) : historyFile.string();
        settings.historyLines = kHistoryLines;
        settings.complete = [&world](std::string_view typed, bool& glued) noexcept {
            try {
                Completion found = completions(world, typed);
                glued = found.targets;
                return std::move(found.words);
            } catch (const std::exception&) {
                return std::vector<std::string>{};  // a world that cannot answer completes nothing
            }
        };
        settings.takeInterrupt = []() noexcept {
            const bool was = interrupted();
            if (was) clearInterrupt();
            return was;
        };
        editor_ = moduleMade<MakeLineEditor>(kLineEditorModule, kLineEditorEntry, settings);
    }

    std::optional<std::string> next() override {
        std::cout << std::flush;
        std::optional<std::string> line = editor_->readLine("> ");
        if (!line) std::cout << "\n";
        return line;
    }

private:
    struct OpenFile {
        OpenFile() = default;
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        ~OpenFile() {
            if (fd >= 0) ::close(fd);
        }
        int fd = -1;
    };
    OpenFile history_;  // outlives the editor, which writes it
    std::unique_ptr<LineEditor> editor_;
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
        clearInterrupt();
        const scenario::Tokens words = [&] {
            try {
                return scenario::tokenize(*line);
            } catch (const std::exception&) {
                return scenario::Tokens{};
            }
        }();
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
    return failed && !interactive ? 1 : 0;
}

}  // namespace frost::app
