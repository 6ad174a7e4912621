#include "platform/base/program_modules.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

namespace frost {

std::filesystem::path runningProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path moduleFolder() {
    if (const char* named = std::getenv(kModulesVariable); named != nullptr && *named != '\0') return named;
    const std::filesystem::path program = runningProgram();
    return (program.empty() ? std::filesystem::path("frostline") : program).parent_path().parent_path() / "lib" /
           "frostline";
}

void* moduleEntry(const std::string& name, const char* symbol) {
    const std::filesystem::path file = moduleFolder() / (name + ".so");
    // dlopen counts its own loads, so a module asked for again is the one
    // already mapped; RTLD_NODELETE keeps it mapped whatever closes it.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr) {
        const char* why = ::dlerror();
        throw std::runtime_error("the module " + file.string() + " cannot be loaded: " +
                                 (why != nullptr ? why : "no reason given") + " (set " + kModulesVariable +
                                 "=DIR to load it from elsewhere)");
    }
    void* entry = ::dlsym(module, symbol);
    if (entry == nullptr)
        throw std::runtime_error("the module " + file.string() + " has no entry point " + symbol +
                                 ": it belongs to another build of the program");
    return entry;
}

}  // namespace frost
