#include "platform/data/parsed_content.h"

#include <fstream>
#include <sstream>

#include "platform/data/json_text.h"

namespace frost {

std::shared_ptr<const ParsedContent> ParsedContent::read(const std::filesystem::path& root) {
    auto content = std::make_shared<ParsedContent>();
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        try {
            content->files_.emplace(it->path().lexically_normal().string(), parseJsonText(text.str(), it->path().string()));
        } catch (const std::exception&) {
            // Left to the library, which names the fault when the file is used.
        }
    }
    return content;
}

const nlohmann::json* ParsedContent::find(const std::filesystem::path& file) const {
    const auto it = files_.find(file.lexically_normal().string());
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace frost
