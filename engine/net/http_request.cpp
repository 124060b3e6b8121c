#include "engine/net/http_request.h"

namespace engine {

void HttpRequest::FinishWithReply(int status, std::string body) {
    state_ = HttpState::Done;
    status_ = status;
    body_ = std::move(body);
    error_.clear();
}

void HttpRequest::FinishWithError(std::string error) {
    state_ = HttpState::Done;
    status_ = 0;
    body_.clear();
    // A network error always has a message, so networkError() can tell it from a reply.
    error_ = error.empty() ? "network error" : std::move(error);
}

}  // namespace engine
