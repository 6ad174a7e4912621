#pragma once
// Reads a section of content/settings.json with the codecs of the content
// (`Codec<T>::read`), so that a bad setting is reported as a field of a scene
// is: the file, the path of the setting and what was expected. Settings name
// no objects or templates.

#include <filesystem>
#include <string>

#include "platform/data/read_context.h"

namespace frost {

class SettingsReader final : public ReadContext {
public:
    explicit SettingsReader(std::filesystem::path file) : file_(std::move(file)) {}
    std::string source() const override { return file_.string(); }
    GameObject* resolveObject(std::string_view name, std::string& whyNot) override;
    Template loadTemplate(const std::string& path) override;

private:
    std::filesystem::path file_;
};

}  // namespace frost
