#include "platform/services/web_request.h"

namespace frost {

// clang 14's function-type sanitizer cannot place the parts of a coroutine
// that is not a member function ("cannot represent a difference across
// sections"), so this one is left out of that check.
#if defined(__clang__)
#define FROSTLINE_NO_FUNCTION_SANITIZER __attribute__((no_sanitize("function")))
#else
#define FROSTLINE_NO_FUNCTION_SANITIZER
#endif

FROSTLINE_NO_FUNCTION_SANITIZER Sequence untilDone(WebRequest request) {
    while (!request.done()) co_await NextFrame{};
}

}  // namespace frost
