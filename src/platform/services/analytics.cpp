/*
 * Records game events in memory and appends them as JSON lines to a file at the end of each frame.
 * Every event is stamped with frame, game time and scene, checked against the run's byte limit,
 * then both stored and added to a buffer of unwritten text. The buffer is emptied only after a
 * complete write, so after a failure the same lines go out later, in their original order.
 */
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/base/data_folder_file.h"
#include "platform/core/world.h"

namespace frost {

std::string AnalyticsEvent::line() const {
    nlohmann::ordered_json j;
    j["seq"] = sequence;
    j["frame"] = frame;
    // 12.34567 becomes 12.346.
    j["time"] = std::round(time * 1000) / 1000;  // game seconds, to the millisecond
    j["scene"] = scene;
    j["event"] = name;
    j["parameters"] = parameters;
    // No indent keeps the event on one line, and text that is not valid UTF-8 gets replacement
    // characters instead of making dump throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) checkDataFolderFile(file_);
}

Analytics::~Analytics() {
    for (auto& check : checks_) check.wait();
}

void Analytics::checkDependencies(std::function<void(DependencyStatus)> answer) {
    // Copied on the main thread, so the worker never touches simulation.
    const DependencyStatus status = simulation.dependencies;
    // The answer is worked out off the main thread and waited for where the
    // queue delivers it, so that it comes in the same frame on every run.
    std::shared_future<DependencyStatus> check = std::async(std::launch::async, [status] { return status; }).share();
    checks_.push_back(check);
    world_->mainThread().post([check, answer = std::move(answer)] { answer(check.get()); });
}

void Analytics::logEvent(const std::string& name) { record(name, Json::object()); }

void Analytics::logEvent(const std::string& name, const std::string& parameter, int value) {
    record(name, Json{{parameter, value}});
}

void Analytics::record(const std::string& name, Json parameters) {
    AnalyticsEvent e;
    // Numbered from 1 without gaps, since refused events are not stored.
    e.sequence = events_.size() + 1;
    e.frame = world_->time().frameCount();
    e.time = world_->time().time();
    e.scene = world_->activeSceneName();
    e.name = name;
    e.parameters = std::move(parameters);
    std::string line = e.line();
    // The limit itself may be reached: with 4194200 bytes used, a line of 104 still fits and one
    // of 105 does not. After the first refusal even a short line is refused, so what is kept is an
    // unbroken start of the run.
    if (full_ || bytes_ + line.size() > kMaxBytesPerRun) {
        if (!full_)
            world_->log().error("analytics: this run's events have reached their limit of " +
                                std::to_string(kMaxBytesPerRun / (1024 * 1024)) + " MiB; the later ones are not kept" +
                                (file_.empty() ? "" : " nor written to " + file_.string()));
        full_ = true;
        return;
    }
    bytes_ += line.size();
    unwritten_ += line;
    events_.push_back(std::move(e));
}

int Analytics::count(const std::string& name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events_) n += e.name == name;
    return n;
}

void Analytics::endFrame() {
    if (file_.empty() || unwritten_.empty()) return;
    if (write(unwritten_)) unwritten_.clear();
}

// The frame's lines whole or not at all: a short write is cut back.
bool Analytics::write(const std::string& text) {
    std::string problem;
    int fd = -1;
    try {
        fd = openDataFolderFile(file_, O_WRONLY | O_APPEND);
        if (fd < 0) problem = std::strerror(errno);
    } catch (const DataFolderFileError& e) {
        problem = e.what();  // put there after the start, which refuses it
    }
    if (fd >= 0) {
        struct stat before {};
        ::fstat(fd, &before);
        std::size_t done = 0;
        while (done < text.size()) {
            // A write may take only part of the text, so the loop goes on from where it stopped;
            // an interrupted call is simply repeated.
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                problem = n < 0 ? std::strerror(errno) : "nothing was written";
                // Without this, the retry would append the whole text after the part already
                // written and duplicate lines.
                if (::ftruncate(fd, before.st_size) != 0) problem += " (and the partial line could not be removed)";
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    if (problem.empty()) return true;
    // The flag is never reset, so a failure after a recovery is not logged either.
    if (!writeFailed_)
        world_->log().error("analytics: cannot write " + file_.string() + ": " + problem +
                            "; the events are kept and written when it can be");
    writeFailed_ = true;
    return false;
}

}  // namespace frost
