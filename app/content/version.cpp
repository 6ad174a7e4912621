/*
 * Gives the program's version and a digest that identifies a content folder. Paths are taken
 * relative to the folder, so a copy elsewhere has the same identity, while renaming a file changes
 * what is digested.
 */
#include "content/version.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/base/digest.h"

#ifndef FROSTLINE_VERSION
#define FROSTLINE_VERSION "unknown"
#endif

namespace frost::app {

const char* programVersion() { return FROSTLINE_VERSION; }

std::string contentIdentity(const std::filesystem::path& contentRoot) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(contentRoot));
    // Directory order can differ between machines, and the digest depends on the order of what is
    // added.
    std::sort(files.begin(), files.end());
    Digest digest;
    std::vector<char> buffer(1 << 16);
    for (const std::filesystem::path& file : files) {
        const std::string name = file.generic_string();
        // The extra byte is the terminating zero, which marks where the name ends and the file's
        // bytes begin.
        digest.add(name.c_str(), name.size() + 1);
        std::ifstream in(contentRoot / file, std::ios::binary);
        // The last, short read fails but still delivers bytes, so gcount keeps the loop going for
        // them; the next read delivers none and ends it.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            digest.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    return digest.hex();
}

}  // namespace frost::app
