#pragma once
// Bad content: a data file that does not hold what the game expects. The
// message names the file, the JSON path and what was expected.

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace frost {

// One fault of a file: where it is (the file and a JSON pointer into it,
// empty for the whole file) and what is wrong there.
struct ContentFault {
    std::string source;
    std::string pointer;
    std::string message;
};

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
    // `what` tells the first fault; `faults` holds every one the file showed.
    ContentError(const std::string& what, std::vector<ContentFault> faults)
        : std::runtime_error(what), faults_(std::make_shared<const std::vector<ContentFault>>(std::move(faults))) {}

    // Every fault found, each in its place; empty when the error names no
    // place inside a file (a file that cannot be read, a missing scene).
    const std::vector<ContentFault>& faults() const {
        static const std::vector<ContentFault> none;
        return faults_ ? *faults_ : none;
    }

private:
    std::shared_ptr<const std::vector<ContentFault>> faults_;
};

// What `read` of the file `source` returns; memory running out on the way is
// told as a ContentError of the file, like any other reason it cannot be used.
template <class Read>
auto readingFile(const std::string& source, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw ContentError(source + ": out of memory while reading the file");
    }
}

}  // namespace frost
