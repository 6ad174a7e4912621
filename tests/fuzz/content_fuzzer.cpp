// Fuzz target of the content loader: each input is read as a scene and as a
// template of a content folder that holds the shipped templates, so that
// references to them resolve. What loads is dumped and the template cloned;
// a refusal must be a ContentError, and nothing may crash or leak.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_types.h"
#include "platform/data/content_error.h"
#include "platform/data/dump.h"
#include "platform/core/world.h"
#include "platform/data/content_library.h"

namespace {

namespace fs = std::filesystem;

fs::path g_root;

// The shipped templates under a folder of this run, beside its own scene
// and template file.
void makeContentFolder() {
    std::string pattern = (fs::temp_directory_path() / "frostline-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    g_root = pattern;
    fs::create_directories(g_root / "scenes");
    fs::create_directories(g_root / "templates");
    for (const auto& entry : fs::directory_iterator(fs::path(FROSTLINE_CONTENT_DIR) / "templates"))
        fs::create_symlink(fs::absolute(entry.path()), g_root / "templates" / entry.path().filename());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
}

void write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerGameTypes();
    makeContentFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write(g_root / "scenes" / "Fuzz.json", data, size);
    write(g_root / "templates" / "fuzz.json", data, size);
    frost::WorldSettings settings;
    settings.services.add(std::make_unique<frost::ContentLibrary>(g_root));
    frost::World world(std::move(settings));
    try {
        for (const auto& root : content(world).scene("Fuzz"))
            if (root) frost::dumpObject(*root);
    } catch (const frost::ContentError&) {
    }
    try {
        const frost::Template t = content(world).loadTemplate("fuzz");
        if (frost::GameObject* clone = world.instantiate(t)) frost::dumpObject(*clone);
    } catch (const frost::ContentError&) {
    }
    return 0;
}
