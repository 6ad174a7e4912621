#include "platform/data/parsed_content.h"

#include <string_view>

#include "platform/data/json_text.h"

namespace frost {
namespace {

// Whether a path is its own lexically normal form: no ".", ".." or empty
// part. The library's paths are all such (its root and plain names), and
// spelling one anew through the list of its parts cost each template a
// world reads more than finding its file.
bool plainParts(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const std::string_view part = path.substr(start, i - start);
        if ((part.empty() && i != 0) || part == "." || part == "..") return false;
        start = i + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<const ParsedContent> ParsedContent::read(const std::filesystem::path& root, When when) {
    std::shared_ptr<ParsedContent> content(new ParsedContent(when));
    if (when == When::WhenAsked) return content;
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / "settings.json", ec))
        content->files_[(root / "settings.json").lexically_normal().string()] = std::make_unique<File>();
    for (const char* folder : {"scenes", "templates"}) {
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::end(it); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                content->files_[it->path().lexically_normal().string()] = std::make_unique<File>();
        ec.clear();
    }
    for (auto& [path, file] : content->files_) {
        file->path = path;
        settle(*file);
    }
    return content;
}

ParsedContent::File* ParsedContent::entry(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    if (const auto it = files_.find(path); it != files_.end()) return it->second.get();
    if (when_ == When::Now) return nullptr;
    auto& made = files_[path];
    made = std::make_unique<File>();
    made->path = path;
    return made.get();
}

const Json* ParsedContent::settle(File& file) {
    int state = kWaiting;
    if (file.state.compare_exchange_strong(state, kParsing, std::memory_order_acquire)) {
        try {
            file.value = parseJsonFile(file.path);
            state = kParsed;
        } catch (...) {
            state = kFailed;  // left to the library, which names the fault when the file is used
        }
        file.state.store(state, std::memory_order_release);
        file.state.notify_all();
    }
    while (state == kParsing) {
        file.state.wait(kParsing, std::memory_order_acquire);
        state = file.state.load(std::memory_order_acquire);
    }
    return state == kParsed ? &file.value : nullptr;
}

const Json* ParsedContent::find(const std::filesystem::path& file) const {
    File* const known = entry(plainParts(file.native()) ? file.native() : file.lexically_normal().string());
    return known ? settle(*known) : nullptr;
}

}  // namespace frost
