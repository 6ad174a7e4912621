/*
 * Builds a session's scenario in pending_ and moves it to a file from time to time: the first
 * written_ bytes of the file, followed by pending_, are the whole recording. lines() first writes
 * the frames that passed since lastFrame_, then the lines themselves, so the order of calls is the
 * order of the replay. text() and end() share ending(): the first puts it on a copy, the second
 * closes the recording, after which lines() and refused() do nothing.
 */
#include "serve/serve_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/store/storage.h"
#include "scenario/state_hash.h"
#include "serve/serve_lines.h"

namespace frost::app::serve {
namespace {

std::vector<std::string> storeLines(World& world) {
    std::vector<std::string> out;
    for (const auto& [key, value] : prefs(world).values()) {
        // The type held decides the form: an int 3 is written as 3, a float 3 as 3.0, and a text
        // always in quotes, so that "3" stays a text.
        if (const int* i = std::get_if<int>(&value)) {
            out.push_back("set pref " + word(key) + " " + std::to_string(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            out.push_back(std::isfinite(*f) ? "set pref " + word(key) + " " + exactNumber(*f, true)
                                            : "# " + key + " holds " + std::to_string(*f) +
                                                  ", which no scenario can store: the replay starts without it");
        } else {
            out.push_back("set pref " + word(key) + " " + textLiteral(std::get<std::string>(value)));
        }
    }
    for (const auto& [tag, value] : saveFile(world).values())
        out.push_back(std::isfinite(value) ? "set save " + word(tag) + " " + exactNumber(value, true)
                                           : "# the save file's " + tag + " holds " + std::to_string(value) +
                                                 ", which no scenario can store: the replay starts without it");
    return out;
}

// A file of the recording's own, gone once closed: none where the
// temporary folder takes none, and the recording stays in memory.
std::FILE* ownFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return nullptr;
    // O_TMPFILE opens a file without a name, which the system frees with its last descriptor, even
    // when the process is killed. O_CLOEXEC keeps a program started from here from holding it
    // open. Where the file system does not support this, open fails.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w+b");
    // fdopen takes over the descriptor only when it succeeds.
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace

Recorder::Recorder(World& world, const RecordingStart& start, std::optional<std::filesystem::path> file)
    : world_(world), path_(std::move(file)) {
    if (path_) {
        // Read back as well as written: the page's save reads the recording from it.
        file_ = std::fopen(path_->c_str(), "w+b");
        if (file_ == nullptr)
            throw std::runtime_error("cannot write the recording to " + path_->string() + ": " + std::strerror(errno));
    } else {
        // Null is no error here, unlike for a file that was named: flush() then returns early and
        // everything stays in pending_.
        file_ = ownFile();
    }
    const std::string seed = start.seed == 1 ? "" : " --seed " + std::to_string(start.seed);
    pending_ = "# A session of frostline serve, recorded from its first frame.\n";
    pending_ +=
        "# frostline run" + seed + " FILE replays it; with --trace-state it checks the state after each input too.\n";
    pending_ +=
        "# seed " + std::to_string(start.seed) + ", content " + start.content + ", frostline " + start.program + "\n";
    if (start.liveServices)
        pending_ +=
            "# Played on a live network or promotion server, whose answers are not recorded: a replay may "
            "differ.\n";
    const std::vector<std::string> store = storeLines(world);
    if (!store.empty()) pending_ += "# The store as the session found it:\n";
    for (const std::string& line : store) add(line);
    if (start.offline) add("network offline");
    // Frames are counted from here, so a world that has already run some does not have them in the
    // first `frames N`.
    lastFrame_ = world_.time().frameCount();
    flush(std::chrono::seconds(0));
}

// Closes without writing pending_: end() must come first for the last lines and the ending to
// reach the file.
Recorder::~Recorder() {
    if (file_ != nullptr) std::fclose(file_);
}

void Recorder::add(const std::string& line) {
    pending_ += line + "\n";
    if (!line.starts_with("#")) ++lineCount_;
}

// With lastFrame_ at 120, framesTo(150) adds `frames 30`. For the same frame it adds nothing, so
// two inputs in one frame follow each other directly.
void Recorder::framesTo(std::int64_t frame) {
    if (frame > lastFrame_) add("frames " + std::to_string(frame - lastFrame_));
    lastFrame_ = frame;
}

bool Recorder::roomFor(std::size_t size) {
    // bytes() counts file and memory together, so the limit does not depend on when the last flush
    // was.
    if (bytes() + size <= kMaxRecordingBytes) return true;
    full_ = true;
    // The shift turns bytes into MiB: 32 << 20 is shown as 32.
    end({"the recording is full (" + std::to_string(kMaxRecordingBytes >> 20) +
         " MiB): the session went on unrecorded from here"});
    return false;
}

void Recorder::lines(const std::vector<std::string>& lines, std::int64_t ranFrom, bool input) {
    if (ended_ || lines.empty()) return;
    std::size_t size = 0;
    // The 40 bytes are a rough allowance for what goes around a line: its line break, the `frames
    // N` before it and the note of the state.
    for (const std::string& l : lines) size += l.size() + 40;
    if (!roomFor(size)) return;
    framesTo(ranFrom);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) add(lines[i]);
    // The hash is of the world as it is now, so the call must come right after the lines ran,
    // before another frame.
    add(input ? lines.back() + "  # state " + scenario::stateHash(world_) : lines.back());
    // Read from the world, not taken from `ranFrom`: a `load` that ran from frame 100 to 101
    // leaves 101 here, and its own frame is not replayed a second time by the next `frames N`.
    lastFrame_ = world_.time().frameCount();
}

void Recorder::refused(const std::string& line, const std::string& why) {
    if (ended_) return;
    // A line break inside the comment would make the rest of the refused line a command in the
    // replay.
    std::string flat = line;
    for (char& c : flat)
        if (c == '\n' || c == '\r') c = ' ';
    const std::string comment = "# refused, and so not played: " + flat + " (" + why.substr(0, 200) + ")\n";
    if (roomFor(comment.size() + 40)) pending_ += comment;
}

// Changes neither pending_ nor lastFrame_, so a page can save many times while the recording goes
// on.
std::string Recorder::ending(const std::vector<std::string>& shown) const {
    std::string out;
    const std::int64_t now = world_.time().frameCount();
    if (now > lastFrame_) out += "frames " + std::to_string(now - lastFrame_) + "\n";
    out += "# At frame " + std::to_string(now) + " the page showed:\n";
    for (const std::string& s : shown) out += "#   " + s + "\n";
    return out + "expect state " + scenario::stateHash(world_) + "\n";
}

std::string Recorder::written() const {
    std::string text(written_, '\0');
    for (std::size_t done = 0; done < written_;) {
        // pread takes its own offset and leaves the stream's position alone, so the next fwrite
        // still lands at the end.
        const ssize_t n = ::pread(::fileno(file_), text.data() + done, written_ - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw std::runtime_error("the recording cannot be read back from " +
                                     (path_ ? path_->string() : std::string("its temporary file")) + " (" +
                                     (n < 0 ? std::strerror(errno) : "it is shorter than was written") + ")");
        done += static_cast<std::size_t>(n);
    }
    return text;
}

std::string Recorder::text(const std::vector<std::string>& shown) const {
    std::string text = written() + pending_;
    // An ended recording already holds its ending, in the file or in pending_.
    return ended_ ? text : text + ending(shown);
}

void Recorder::end(const std::vector<std::string>& shown) {
    if (ended_) return;
    pending_ += ending(shown);
    ended_ = true;
    flush(std::chrono::seconds(0));
}

void Recorder::flush(std::chrono::steady_clock::duration every) {
    if (file_ == nullptr || writeFailed_ || pending_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (every > std::chrono::steady_clock::duration::zero() && now - flushedAt_ < every) return;
    // fflush hands the bytes to the system, where the pread in written() finds them. After a
    // failure the file may hold part of pending_, and another try would put that part there twice,
    // so writing stays off. written_ is not moved on, so written() reads only what went through
    // whole.
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size() || std::fflush(file_) != 0) {
        // What did not reach the file stays in memory, for the page to save.
        writeFailed_ = true;
        if (path_)
            world_.log().error("the recording cannot be written to " + path_->string() + " (" + std::strerror(errno) +
                               "); the page can still save it");
        return;
    }
    written_ += pending_.size();
    pending_.clear();
    flushedAt_ = now;
}

}  // namespace frost::app::serve
