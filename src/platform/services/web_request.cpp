#include "platform/services/web_request.h"

namespace frost {

// Out of line: clang 14's undefined-behaviour sanitizer cannot place an
// inline coroutine's parts.
Sequence untilDone(WebRequest request) {
    while (!request.done()) co_await NextFrame{};
}

}  // namespace frost
