/*
 * Manages a temporary folder per test and describes the two test components to the type registry.
 * Each description is built once, on the first call of its typeInfo(), and registerTestTypes()
 * puts both in the global registry, which main does before the tests run.
 */
#include "test_support.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace frost::testing {

// The process id keeps test programs running side by side apart, and the counter separates the
// folders of one program. Process ids are reused, so a folder left by an earlier run is cleared
// first.
TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("frostline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do. A folder that cannot be removed simply stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    // Lets a path such as "scenes/Panel.json" be written without creating its folder first. The
    // stream below is a temporary, so the file is closed and complete on return.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::vector<std::string>& Recorder::journal() {
    // One list for the whole program: it outlives each World, so a test that counts entries clears
    // it first.
    static std::vector<std::string> j;
    return j;
}

void Recorder::Start() {
    note("start");
    if (!scheduleCall.empty()) invoke(scheduleCall, scheduleSeconds);
}

// These names are what scene files use, as in "Recorder.Ping" or the field "label", so renaming
// one here means changing the scenes as well.
const TypeInfo& Recorder::typeInfo() {
    static const TypeInfo type = TypeBuilder<Recorder>("Recorder")
                                     .field("label", &Recorder::label)
                                     .field("scheduleCall", &Recorder::scheduleCall)
                                     .field("scheduleSeconds", &Recorder::scheduleSeconds)
                                     .operation("Ping", &Recorder::Ping)
                                     .operation("Pong", &Recorder::Pong)
                                     .operation("Watch", &Recorder::Watch)
                                     .build();
    return type;
}

const TypeInfo& Holder::typeInfo() {
    static const TypeInfo type = TypeBuilder<Holder>("Holder")
                                     .field("flag", &Holder::flag)
                                     .field("count", &Holder::count)
                                     .field("speed", &Holder::speed, Range{0, 100})
                                     .field("words", &Holder::words)
                                     .field("point", &Holder::point)
                                     .field("other", &Holder::other)
                                     .field("recorder", &Holder::recorder)
                                     .field("list", &Holder::list)
                                     .field("templates", &Holder::templates)
                                     .field("onUse", &Holder::onUse)
                                     .field("numbers", &Holder::numbers, Range{-10, 10})
                                     .build();
    return type;
}

void registerTestTypes() {
    TypeRegistry::global().add<Recorder>();
    TypeRegistry::global().add<Holder>();
}

}  // namespace frost::testing
