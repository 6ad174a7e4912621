#pragma once
// The recording of a session of `frostline serve`, from its first frame:
// an ordinary scenario that `frostline run` replays in a fresh world frame
// for frame. It opens with what the session started from (the seed, the
// content's identity, the store as the session found it, the network's
// state, the first scene's `load`), then holds every line that carried out
// what a page did, in the scenario language's words (serve_lines.h), with
// `frames N` for the frames between them. After a page's input the line
// notes the world's state (`  # state HASH`), which `run --trace-state`
// checks. A recording ends (when it is saved, or the server stops) with
// `frames N` to its last frame, what the page showed then as comments, and
// `expect state HASH`.
//
// The lines go to a file as the session goes, at least once a second: the
// one named, so that a server killed outright leaves a file that replays as
// far as it got (a server that stops writes the end), or else a temporary
// file of the recording's own, which nobody sees and which goes with it.
// So a session that lasts for hours holds a second of its recording in
// memory, not hours; the recording is read back from its file when asked
// for. Where no file can be written, the recording is kept in memory. A
// recording holds at most kMaxRecordingBytes, its refused lines too: past
// them it ends there, and the game goes on unrecorded.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace frost::app::serve {

inline constexpr std::size_t kMaxRecordingBytes = 32 << 20;

// What a session starts from, for the recording's first lines.
struct RecordingStart {
    std::uint64_t seed = 1;
    std::string content;  // the content's identity (frostline --version)
    std::string program;  // the program's version
    bool offline = false;
    bool liveServices = false;  // a live network or promotion server: a replay may differ
};

class Recorder {
public:
    // Throws std::runtime_error when the file named cannot be written.
    // Reads the world's store, as the session found it, for the first lines.
    Recorder(World& world, const RecordingStart& start, std::optional<std::filesystem::path> file = std::nullopt);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Lines that carried out what a page did. They ran from frame
    // `ranFrom` (the frames run before them): the frames a line ran itself
    // (`load`) are its own, not the next `frames N`'s. With `input`, the
    // last line notes the world's state after them.
    void lines(const std::vector<std::string>& lines, std::int64_t ranFrom, bool input);
    // A line of a page's that was refused, as a comment: it did nothing.
    void refused(const std::string& line, const std::string& why);

    // The recording so far, ended at the current frame with what `shown`
    // tells of it (comments, without their "# "). It goes on recording.
    // Throws std::runtime_error when its file cannot be read back.
    std::string text(const std::vector<std::string>& shown) const;
    // Writes the end to the file (if any) and records no more.
    void end(const std::vector<std::string>& shown);

    // Writes what came since the last write to the file, once `every` has
    // gone since (at once with zero).
    void flush(std::chrono::steady_clock::duration every = std::chrono::seconds(1));

    std::size_t lineCount() const { return lineCount_; }
    std::size_t bytes() const { return written_ + pending_.size(); }
    // What of it is held in memory: the lines not yet written to its file.
    std::size_t heldBytes() const { return pending_.size(); }
    bool ended() const { return ended_; }
    bool full() const { return full_; }
    const std::optional<std::filesystem::path>& file() const { return path_; }

private:
    void add(const std::string& line);
    void framesTo(std::int64_t frame);
    // Whether `size` bytes more fit; when not, the recording ends.
    bool roomFor(std::size_t size);
    std::string ending(const std::vector<std::string>& shown) const;
    // What the file holds of the recording, read back.
    std::string written() const;

    World& world_;
    std::optional<std::filesystem::path> path_;
    std::FILE* file_ = nullptr;  // the file named, or the recording's own; none where neither could be made
    std::string pending_;        // the recording past what the file holds
    std::size_t written_ = 0;    // the bytes the file holds
    std::chrono::steady_clock::time_point flushedAt_{};
    std::int64_t lastFrame_ = 0;
    std::size_t lineCount_ = 0;
    bool ended_ = false;
    bool full_ = false;
    bool writeFailed_ = false;
};

}  // namespace frost::app::serve
