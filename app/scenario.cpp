/*
 * Runs lines of scenario commands against a world, from a file or from a prompt. Both ways pass
 * each line to execute, which finds the handler by the first word and throws ScenarioFailure for
 * an unknown command. A file stops at its first failure, while the shell prints it and reads on.
 * Both stop once the application has asked to quit.
 */
#include "scenario.h"

#include <fstream>
#include <iostream>

#include "scenario_values.h"

namespace frost::app {

void Scenario::execute(std::string_view line) {
    const scenario::Tokens tokens = scenario::tokenize(line);
    // A line without tokens does nothing and is no failure.
    if (tokens.empty()) return;
    const scenario::Handler run = scenario::command(tokens[0].text);
    if (run == nullptr)
        throw ScenarioFailure("unknown command " + tokens[0].text + " (" + scenario::kCommands + ")");
    run({world_, out_, tokens});
}

int Scenario::runFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << path << ": cannot be read\n";
        return 1;
    }
    std::string line;
    // Blank lines are counted too, so the number told is the line's place in the file, starting
    // from 1.
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            execute(line);
        } catch (const ScenarioFailure& e) {
            err << path << ":" << number << ": " << e.what() << "\n";
            return 1;
        }
        // Asked after each line, since any command may lead to a quit. Quitting is not a failure,
        // so the result is 0.
        if (world_.application().quitRequested()) {
            out_ << path << ":" << number << ": the application quit; the lines after it are not run\n";
            return 0;
        }
    }
    return 0;
}

// Returns 0 even when commands have failed, as their messages were already printed. Exceptions
// other than ScenarioFailure pass through to the caller.
int Scenario::runShell(std::istream& in, bool interactive) {
    std::string line;
    while (true) {
        // The prompt has no line end, so it is flushed to be seen before the wait for input.
        if (interactive) out_ << "> " << std::flush;
        if (!std::getline(in, line)) break;
        if (line == "quit" || line == "exit") break;
        try {
            execute(line);
            // Reached only when execute has not thrown; empty lines and those starting with # get
            // no answer.
            if (interactive && !line.empty() && line[0] != '#') out_ << "ok\n";
        } catch (const ScenarioFailure& e) {
            out_ << e.what() << "\n";
        }
        if (world_.application().quitRequested()) {
            out_ << "the application quit\n";
            break;
        }
    }
    return 0;
}

}  // namespace frost::app
