#pragma once
// The scene, template and settings files of a content folder, each parsed
// once and kept as it is: programs that make many worlds over the same
// content (a sweep forks a run per seed, a run of scenario files makes a
// world for each) parse it once, and every world's library builds its
// objects from these instead of reading and parsing the files again. A
// file's value never changes once parsed, so worlds that read it share
// nothing that either could change.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/json.h"

namespace frost {

class ParsedContent {
public:
    enum class When {
        Now,       // settings.json and each *.json under scenes/ and templates/ of
                   // `root`, before read() returns, as a program that forks needs them
        WhenAsked  // each file the first time a library asks for it
    };

    // A file that cannot be read or parsed is left out: the library reads it
    // itself when it is needed and reports what is wrong with it then, as it
    // would without this.
    static std::shared_ptr<const ParsedContent> read(const std::filesystem::path& root, When when = When::Now);

    ParsedContent(const ParsedContent&) = delete;
    ParsedContent& operator=(const ParsedContent&) = delete;

    // The file as parsed, or null when it is not among them or did not
    // parse. Worlds on several threads may ask at once: a file is parsed by
    // the first to ask, and the others wait for it.
    const Json* find(const std::filesystem::path& file) const;

private:
    enum State : int { kWaiting, kParsing, kParsed, kFailed };
    struct File {
        std::string path;  // as found under the root, lexically normal
        std::atomic<int> state{kWaiting};
        Json value;  // written once, by whoever took the file, before its state says so
    };

    explicit ParsedContent(When when) : when_(when) {}
    File* entry(const std::string& path) const;
    // Parses the file if nobody has taken it yet, else waits for the one who has.
    static const Json* settle(File& file);

    const When when_;
    mutable std::mutex mutex_;  // over the map, not the files: a file is parsed outside it
    mutable std::map<std::string, std::unique_ptr<File>, std::less<>> files_;
};

}  // namespace frost
