#pragma once
// A GET request of the network, seen from the main thread: it is done once
// its answer has been delivered through the main-thread queue. Only a 2xx
// answer within the size limit counts (and, for a picture, one that
// decodes); anything else leaves the text empty and the picture unset, with
// the reason in error().

#include <memory>
#include <string>

#include "platform/base/picture.h"

namespace frost {

enum class WebAnswer { Text, Picture };

// What came back: the status (0 when nothing did) and the body, or why the
// transfer did not complete.
struct WebResponse {
    int status = 0;
    std::string body;
    std::string error;
};

class WebRequest {
public:
    WebRequest() = default;
    WebRequest(std::string url, WebAnswer kind) : state_(std::make_shared<State>()) {
        state_->url = std::move(url);
        state_->kind = kind;
    }

    bool valid() const { return state_ != nullptr; }
    bool done() const { return state_ && state_->done; }
    bool succeeded() const { return done() && state_->error.empty(); }
    const std::string& url() const { return state_->url; }
    WebAnswer kind() const { return state_->kind; }
    int status() const { return state_->status; }
    // The body of a text request that succeeded; empty otherwise.
    const std::string& text() const { return state_->text; }
    // The decoded picture of a picture request that succeeded; null otherwise.
    const PictureRef& picture() const { return state_->picture; }
    const std::string& error() const { return state_->error; }

    // Main thread only, once: the answer as it will be seen.
    void complete(int status, std::string text, PictureRef picture, std::string error) {
        state_->status = status;
        state_->text = std::move(text);
        state_->picture = std::move(picture);
        state_->error = std::move(error);
        state_->done = true;
    }

private:
    struct State {
        std::string url;
        WebAnswer kind = WebAnswer::Text;
        bool done = false;
        int status = 0;
        std::string text;
        PictureRef picture;
        std::string error;
    };
    std::shared_ptr<State> state_;
};

}  // namespace frost

#include "platform/core/sequence.h"

namespace frost {

// A step of a timed sequence that ends once the request is done.
Sequence untilDone(WebRequest request);

}  // namespace frost
