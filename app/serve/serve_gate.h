#pragma once
// What `frostline serve` asks of a request's head before it reads anything
// more of it (docs/front-end.md, "Security"). The server listens on
// 127.0.0.1 only, but every page the same person has open in a browser can
// reach that address, so the head must show that the request comes from
// the server's own page or from a program on this machine:
//   - the Host is this server (127.0.0.1, localhost or [::1] with its
//     port): a page of another name that resolves to 127.0.0.1 is refused;
//   - on the API, the browser's Origin (or, without one, its Referer) is
//     the page's own origin, and its Sec-Fetch-Site, when sent, says the
//     same: a page of another origin is refused. A program that sends none
//     of them is no browser page, and is served;
//   - a command is JSON (application/json), which no form or plain-text
//     post of another page can send without the browser asking first;
//   - the path and query hold no NUL or other control character.

#include <string>
#include <utility>
#include <vector>

#include "platform/services/local_http_server.h"
#include "serve/serve_request.h"

namespace frost::app::serve {

// Throws Refusal (400, 403 or 415) with the reason when the request with
// this head is not served by the server listening on `port`.
void admit(const HttpAsk& head, int port);

// The header fields of every answer: no page of another origin may frame
// the page, the browser runs only the page's own files and takes every
// file as the type it is served as, and no request of the page names it to
// another server.
const std::vector<std::pair<std::string, std::string>>& answerHeaders();

}  // namespace frost::app::serve
