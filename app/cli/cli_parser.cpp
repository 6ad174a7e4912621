// The command line through CLI11, which only this file includes.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "cli/cli.h"
#include "platform/base/suggest.h"

namespace frost::app::cli {
namespace {

// A whole number in plain decimal digits, from `min` to `max`; why not, or
// "" for a good one. The library's own reading takes "-1" as the largest
// unsigned number, a number past 64 bits as that too, "010" as octal and ""
// as 0: a seed or a port given so was played with without a word.
template <class T>
std::string wholeNumberFault(const std::string& text, T min, T max) {
    // A leading minus is set apart so that the test below sees digits alone: "-5" leaves "5", and
    // a lone "-" leaves nothing.
    const bool negative = text.starts_with('-');
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // This refuses "-", "+5" and "1.5" alike. Past it the text is digits after at most one minus,
    // which is why `end` need not be looked at.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return "expected a whole number from " + range + ", got \"" + text + "\"";
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error test is needed beside the range test: "18446744073709551616" is one past the
    // largest 64-bit number, and from_chars then leaves `value` at 0, which a range from 0 would
    // let through. A minus is refused wherever `min` is not below zero, so even "-0" is no port.
    if ((negative && !std::cmp_less(min, 0)) || error != std::errc() || value < min || value > max)
        return "Value " + text + " not in range " + range;
    return {};
}

// Reads text that wholeNumberFault has already passed, so the result of from_chars is not looked
// at; text it could not read would come back as 0. The base is ten, so "010" gives 10.
template <class T>
T wholeNumber(const std::string& text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Declares options on one CLI11 subcommand and keeps the function to run after the parse. Each
// option holds a reference to the caller's variable and fills it only during Parser::run, after
// the declaring function has returned, so the variable must live until then. A command can see to
// that by capturing a shared_ptr to its options in its action.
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
        // An empty answer from `check` passes the value; any other text becomes the message of a
        // CLI11 parse error, which Parser::run reports as a usage error.
        app_.add_option(name, into, help)->check(CLI::Validator(std::move(check), valueName))->type_name(valueName);
        return *this;
    }
    Command& choice(const std::string& name, std::string& into, const std::vector<std::string>& choices,
                    const std::string& help) override {
        std::string names;
        // The separator goes in only once there is a name before it, so the choices a and b are
        // shown as "a|b".
        for (const std::string& c : choices) names += (names.empty() ? "" : "|") + c;
        app_.add_option(name, into, help)->check(CLI::IsMember(choices))->type_name(names);
        return *this;
    }
    Command& option(const std::string& name, std::uint64_t& into, const std::string& help,
                    const std::string& valueName) override {
        // The zero is spelled as a std::uint64_t because the template deduces one T from `into`,
        // `min` and `max`; a plain 0 would be an int and not compile.
        return wholeNumberOption(name, into, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), help,
                                 valueName);
    }
    Command& option(const std::string& name, int& into, int min, int max, const std::string& help,
                    const std::string& valueName) override {
        return wholeNumberOption(name, into, min, max, help, valueName);
    }
    Command& optionalValue(const std::string& name, std::optional<std::string>& into, const std::string& help,
                           const std::string& valueName) override {
        // The name may stand with no value after it. The callback runs only when the option is on
        // the line, so an `into` that starts without a value still has none when the option was
        // not given.
        app_.add_option_function<std::string>(
                name, [&into](const std::string& value) { into = value; }, help)
            ->expected(0, 1)
            ->default_str("")
            ->type_name(valueName);
        return *this;
    }
    Command& existingFolder(const std::string& name, std::optional<std::filesystem::path>& into,
                            const std::string& help) override {
        // CLI11 runs the check before the callback, so `into` is set only to a folder that exists.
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
        // A name without dashes is positional to CLI11, and a vector takes several values. With
        // `required`, giving none is a parse error.
        app_.add_option(name, into, help)->required(required);
        return *this;
    }
    Command& action(std::function<int()> run) override {
        run_ = std::move(run);
        return *this;
    }
    // Parser::run calls this after a good parse, so a command must have set its action by then:
    // calling an empty std::function throws.
    const std::function<int()>& run() const { return run_; }

private:
    // Every whole number of every command, read the one way.
    template <class T>
    Command& wholeNumberOption(const std::string& name, T& into, T min, T max, const std::string& help,
                               const std::string& valueName) {
        // The value is taken as text to keep the library's own number reading out of it. The check
        // comes first and the callback converts only what passed: "--port 70000" ends as "Value
        // 70000 not in range 0 to 65535" and leaves the port as it was.
        app_.add_option_function<std::string>(
                name, [&into](const std::string& text) { into = wholeNumber<T>(text); }, help)
            ->check(CLI::Validator([min, max](std::string& text) { return wholeNumberFault(text, min, max); },
                                   valueName))
            ->type_name(valueName);
        return *this;
    }

    // Belongs to the CLI::App in Parser::Impl, which is declared before the options there and so
    // is destroyed after them.
    CLI::App& app_;
    std::function<int()> run_;
};

// A command the line does not name: what it would take is not declared.
class UnnamedCommand final : public Command {
public:
    Command& option(const std::string&, std::string&, const std::string&, const std::string&) override { return *this; }
    Command& option(const std::string&, std::string&, const std::string&, const std::string&,
                    std::function<std::string(const std::string&)>) override {
        return *this;
    }
    Command& choice(const std::string&, std::string&, const std::vector<std::string>&, const std::string&) override {
        return *this;
    }
    Command& option(const std::string&, std::uint64_t&, const std::string&, const std::string&) override {
        return *this;
    }
    Command& option(const std::string&, int&, int, int, const std::string&, const std::string&) override {
        return *this;
    }
    Command& optionalValue(const std::string&, std::optional<std::string>&, const std::string&,
                           const std::string&) override {
        return *this;
    }
    Command& existingFolder(const std::string&, std::optional<std::filesystem::path>&, const std::string&) override {
        return *this;
    }
    Command& flag(const std::string&, bool&, const std::string&) override { return *this; }
    Command& arguments(const std::string&, std::vector<std::string>&, const std::string&, bool) override {
        return *this;
    }
    // The function is dropped here, and with it its hold on the options it captured.
    Command& action(std::function<int()>) override { return *this; }
};

// Gives back the exit code so that a caller can report and return in one statement.
int usageError(const std::string& command, const std::string& what) {
    std::cerr << command << ": " << what << " (see " << command << " --help)\n";
    return kUsage;
}

}  // namespace

// What the parser keeps between its construction, the declaring of the commands and run().
// `options` stays null unless a declared command has the name on the line, and run() takes that as
// the sign of an unknown command.
struct Parser::Impl {
    CLI::App app;
    int argc = 0;
    char** argv = nullptr;
    std::string named;  // the command the line names, if any
    std::vector<std::string> names;
    std::unique_ptr<CommandOptions> options;  // the named command's
    UnnamedCommand unnamed;
};

// The command's name is picked out before any command is declared, since command() needs it to
// choose which one gets real options. Only the first argument counts: "frostline play --free"
// names play, while "frostline --version" names none.
Parser::Parser(const std::string& description, std::function<std::string()> version, int argc, char** argv)
    : impl_(std::make_unique<Impl>()) {
    impl_->argc = argc;
    impl_->argv = argv;
    if (argc > 1 && argv[1][0] != '-') impl_->named = argv[1];
    impl_->app.description(description);
    impl_->app.require_subcommand(1);
    // The version text is asked for only when the flag is met, so other launches do not pay for
    // finding and identifying the content.
    impl_->app.set_version_flag("--version", std::move(version),
                                "print the version and the identity of the content, and exit");
}

Parser::~Parser() = default;

// Adds the command to CLI11 whether or not the line names it, so the general help can list it, but
// gives only the named one a Command that declares anything. Call it before run(); the reference
// is good for as long as the parser lives.
Command& Parser::command(const std::string& name, const std::string& description) {
    CLI::App* app = impl_->app.add_subcommand(name, description);
    impl_->names.push_back(name);
    if (name != impl_->named) return impl_->unnamed;
    impl_->options = std::make_unique<CommandOptions>(*app);
    return *impl_->options;
}

// Turns the line into an exit code in three steps: an unknown command is refused, CLI11 parses and
// fills the bound variables, and then the command's action runs. Errors of the line give kUsage,
// and other exceptions from the action give kFailed.
int Parser::run() {
    const std::vector<std::string>& names = impl_->names;
    const std::string& named = impl_->named;
    // A mistyped command is told with the one meant, as a mistyped name is everywhere.
    if (!named.empty() && !impl_->options) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        // This returns before the parse, so the message is this one and not CLI11's.
        return usageError("frostline", "unknown command " + named + " (" + known + ")" + didYouMean(named, names));
    }
    const std::string command = named.empty() ? "frostline" : "frostline " + named;
    try {
        impl_->app.parse(impl_->argc, impl_->argv);
    } catch (const CLI::CallForHelp& e) {
        // The help and version requests derive from ParseError in CLI11, so they must be caught
        // before it, or asking for help would be told as a mistake. exit() prints the text asked
        // for.
        return impl_->app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return impl_->app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return impl_->app.exit(e);
    } catch (const CLI::ParseError& e) {
        return usageError(command, e.what());
    }
    if (!impl_->options) return kUsage;  // require_subcommand has made sure one was given
    try {
        // The first call fetches the kept function and the second runs it; what it returns is the
        // program's exit code.
        return impl_->options->run()();
    } catch (const UsageError& e) {
        // Thrown by an action for options that are each good but do not go together, which the
        // checks of single values cannot see.
        return usageError(command, e.what());
    } catch (const std::bad_alloc&) {
        // What was read when it ran out (content, the store) says so by name where it is read.
        std::cerr << command << ": out of memory: the system would give the program no more\n";
        // std::bad_alloc is itself a std::exception, so its handler has to stay above the general
        // one.
        return kFailed;
    } catch (const std::exception& e) {
        std::cerr << "frostline: " << e.what() << "\n";
        return kFailed;
    }
}

}  // namespace frost::app::cli
