// The command line through CLI11, which only this file includes.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "cli.h"
#include "platform/core/suggest.h"

namespace frost::app::cli {
namespace {

// Puts the Command interface over one CLI11 subcommand. Each method registers an option and
// returns *this, so that calls can be chained. CLI11 keeps references to the `into` variables and
// fills them during Parser::run, so they must still be alive then.
class CommandOptions final : public Command {
public:
    explicit CommandOptions(CLI::App& app) : app_(app) {}

    Command& option(const std::string& name, std::string& into, const std::string& help,
                    const std::string& valueName) override {
        app_.add_option(name, into, help)->type_name(valueName);
        return *this;
    }
    Command& option(const std::string& name, std::string& into, const std::string& help, const std::string& valueName,
                    std::function<std::string(const std::string&)> check) override {
        // CLI11 takes an empty string returned by `check` as acceptance, and any other text as the
        // message of the parse error. As `check` gets a const reference, it can refuse a value but
        // not rewrite it.
        app_.add_option(name, into, help)->check(CLI::Validator(std::move(check), valueName))->type_name(valueName);
        return *this;
    }
    Command& choice(const std::string& name, std::string& into, const std::vector<std::string>& choices,
                    const std::string& help) override {
        std::string names;
        // The bar goes before every name but the first: a, b and c become a|b|c, which the help
        // shows as the value's type.
        for (const std::string& c : choices) names += (names.empty() ? "" : "|") + c;
        app_.add_option(name, into, help)->check(CLI::IsMember(choices))->type_name(names);
        return *this;
    }
    Command& option(const std::string& name, std::uint64_t& into, const std::string& help,
                    const std::string& valueName) override {
        app_.add_option(name, into, help)->type_name(valueName);
        return *this;
    }
    Command& option(const std::string& name, int& into, int min, int max, const std::string& help,
                    const std::string& valueName) override {
        // Both ends are accepted: with 1 and 20, the values 1 and 20 pass, and 0 and 21 are usage
        // errors.
        app_.add_option(name, into, help)->check(CLI::Range(min, max))->type_name(valueName);
        return *this;
    }
    Command& optionalValue(const std::string& name, std::optional<std::string>& into, const std::string& help,
                           const std::string& valueName) override {
        // Gives three outcomes: `into` is untouched when the option is absent, holds the default
        // string when it stands alone, and holds the value when one follows.
        app_.add_option_function<std::string>(
                name, [&into](const std::string& value) { into = value; }, help)
            ->expected(0, 1)
            ->default_str("")
            ->type_name(valueName);
        return *this;
    }
    Command& existingFolder(const std::string& name, std::optional<std::filesystem::path>& into,
                            const std::string& help) override {
        app_.add_option_function<std::string>(
                name, [&into](const std::string& folder) { into = folder; }, help)
            ->check(CLI::ExistingDirectory)
            ->type_name("DIR");
        return *this;
    }
    Command& flag(const std::string& name, bool& into, const std::string& help) override {
        app_.add_flag(name, into, help);
        return *this;
    }
    Command& arguments(const std::string& name, std::vector<std::string>& into, const std::string& help,
                       bool required) override {
        app_.add_option(name, into, help)->required(required);
        return *this;
    }
    Command& action(std::function<int()> run) override {
        // A second call replaces the first action. Until one is set run_ is empty, and calling it
        // throws std::bad_function_call, which Parser::run reports as a failure.
        run_ = std::move(run);
        return *this;
    }
    const std::function<int()>& run() const { return run_; }

private:
    CLI::App& app_;
    std::function<int()> run_;
};

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
// For the command "frostline play" the hint reads (see frostline play --help).
int usageError(const std::string& command, const std::string& what) {
    std::cerr << command << ": " << what << " (see " << command << " --help)\n";
    return kUsage;
}

}  // namespace

struct Parser::Impl {
    CLI::App app;
    // The CLI::App pointers belong to `app`, which is declared first and so destroyed last. The
    // unique_ptr keeps each CommandOptions at one address while the vector grows, as
    // Parser::command has handed out references to them.
    std::vector<std::pair<CLI::App*, std::unique_ptr<CommandOptions>>> commands;
};

Parser::Parser(const std::string& description, std::function<std::string()> version) : impl_(std::make_unique<Impl>()) {
    impl_->app.description(description);
    // Exactly one subcommand must be given; otherwise the parse throws, and run reports a usage
    // error.
    impl_->app.require_subcommand(1);
    // CLI11 calls `version` only when --version is met, so other commands do not pay for making
    // the text.
    impl_->app.set_version_flag("--version", std::move(version),
                                "print the version and the identity of the content, and exit");
}

// Defined here, where Impl is complete, since destroying the unique_ptr needs the whole type.
Parser::~Parser() = default;

Command& Parser::command(const std::string& name, const std::string& description) {
    CLI::App* app = impl_->app.add_subcommand(name, description);
    impl_->commands.emplace_back(app, std::make_unique<CommandOptions>(*app));
    return *impl_->commands.back().second;
}

int Parser::run(int argc, char** argv) {
    std::vector<std::string> names;
    for (const auto& [app, options] : impl_->commands) names.push_back(app->get_name());
    // A mistyped command is told with the one meant, as a mistyped name is everywhere.
    if (argc > 1 && argv[1][0] != '-' && std::find(names.begin(), names.end(), argv[1]) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        return usageError("frostline",
                          "unknown command " + std::string(argv[1]) + " (" + known + ")" + didYouMean(argv[1], names));
    }
    // The name that messages begin with: `frostline play --die-at 30` is told as "frostline play",
    // while a line that starts with an option is told as plain "frostline".
    const std::string command = argc > 1 && argv[1][0] != '-' ? std::string("frostline ") + argv[1] : "frostline";
    try {
        impl_->app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help and version requests are themselves ParseErrors in CLI11, so they must be
        // caught before the general case, or asking for help would end as a usage error. exit
        // prints the text asked for and returns the exit code.
        return impl_->app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return impl_->app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return impl_->app.exit(e);
    } catch (const CLI::ParseError& e) {
        return usageError(command, e.what());
    }
    for (const auto& [app, options] : impl_->commands) {
        if (!app->parsed()) continue;
        try {
            // The action runs only after the whole parse has succeeded, so every option already
            // has its value. A UsageError from it still counts as a mistake on the command line
            // and gives kUsage; other exceptions give kFailed.
            return options->run()();
        } catch (const UsageError& e) {
            return usageError(command, e.what());
        } catch (const std::exception& e) {
            std::cerr << "frostline: " << e.what() << "\n";
            return kFailed;
        }
    }
    return kUsage;  // require_subcommand has made sure one was given
}

}  // namespace frost::app::cli
