#include "platform/data/parsed_content.h"

#include <algorithm>

#include "platform/data/json_text.h"

namespace frost {
namespace {

std::vector<std::string> contentFiles(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / "settings.json", ec))
        out.push_back((root / "settings.json").lexically_normal().string());
    for (const char* folder : {"scenes", "templates"}) {
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::end(it); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                out.push_back(it->path().lexically_normal().string());
        ec.clear();
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::shared_ptr<const ParsedContent> ParsedContent::read(const std::filesystem::path& root, When when) {
    std::shared_ptr<ParsedContent> content(new ParsedContent(contentFiles(root)));
    if (when == When::Now)
        for (std::size_t i = 0; i < content->count_; ++i) content->settle(content->files_[i]);
    return content;
}

ParsedContent::ParsedContent(std::vector<std::string> paths)
    : files_(std::make_unique<File[]>(paths.size())), count_(paths.size()) {
    for (std::size_t i = 0; i < count_; ++i) files_[i].path = std::move(paths[i]);
}

const nlohmann::json* ParsedContent::settle(File& file) const {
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

const nlohmann::json* ParsedContent::find(const std::filesystem::path& file) const {
    const std::string path = file.lexically_normal().string();
    File* const end = files_.get() + count_;
    File* const it = std::lower_bound(files_.get(), end, path, [](const File& f, const std::string& p) { return f.path < p; });
    if (it == end || it->path != path) return nullptr;
    return settle(*it);
}

}  // namespace frost
