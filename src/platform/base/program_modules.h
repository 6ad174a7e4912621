#pragma once
// Parts of the program that bring large libraries with them (the live HTTP
// client with libcurl and its TLS stacks, the browser view's server with
// cpp-httplib and OpenSSL) are built as modules and loaded at their first
// use, so that a run that needs neither does not map and relocate some
// thirty-five shared libraries as it starts (8 of the 14 ms of a start).
//
// A module is found in $FROSTLINE_MODULES when it is set, else beside the
// program, installed or in its build folder:
//
//   PREFIX/bin/frostline                     the program
//   PREFIX/lib/frostline/NAME.so             its modules
//
// A module is loaded once and kept for the life of the process: the
// libraries it brings register exit handlers and worker state that must
// not be unmapped under them.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace frost {

inline constexpr const char* kModulesVariable = "FROSTLINE_MODULES";

// The running program's own file; empty when the system does not say.
std::filesystem::path runningProgram();

// Where modules are looked for: the variable, else PROGRAM/../lib/frostline.
std::filesystem::path moduleFolder();

// The entry point `symbol` of the module `name` (NAME.so in moduleFolder()),
// loading the module at the first call. Throws std::runtime_error naming
// the file and why it could not be loaded or has no such entry point.
void* moduleEntry(const std::string& name, const char* symbol);

template <class Function>
Function* moduleFunction(const std::string& name, const char* symbol) {
    return reinterpret_cast<Function*>(moduleEntry(name, symbol));
}

// What the entry point `symbol` of the module `name` makes of `settings`.
// No exception crosses a module's seam: an entry point that cannot make its
// object gives null and says why, and that is thrown here as
// std::runtime_error.
template <class Function, class Settings>
auto moduleMade(const std::string& name, const char* symbol, const Settings& settings) {
    using Made = std::remove_pointer_t<std::invoke_result_t<Function&, const Settings&, std::string&>>;
    std::string whyNot;
    std::unique_ptr<Made> made(moduleFunction<Function>(name, symbol)(settings, whyNot));
    if (!made) throw std::runtime_error(whyNot);
    return made;
}

}  // namespace frost
