/*
 * Turns a scenario's JSON into a list of fake HTTP replies and serves them to world-time requests.
 * FromSection settles whether the section is missing, a single object or a list, and OneReply
 * checks each object field by field, stopping at the first bad one with its place in the error
 * text. Install takes the finished list, which must not be empty, and keeps its own count of
 * requests to choose the next reply.
 */
#include "game/scenes/world_time_reply.h"

#include <algorithm>
#include <memory>

#include "engine/sim/scenario.h"

void WorldTimeReply::Allow() {
    engine::AllowScenarioSection(kSection);
}

bool WorldTimeReply::IsWorldTimeUrl(const std::string& url) {
    // Query and fragment are cut off before the ending is compared, so "/api/ip?x=1" matches and
    // "/api/ip/x" does not. Without either mark, find_first_of gives npos and substr keeps the
    // whole text.
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string tail = kPath;
    // The length test comes first because the subtraction below is unsigned and would wrap for a
    // path shorter than the tail.
    return path.size() >= tail.size() &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

namespace {

std::optional<engine::FakeReply> OneReply(const nlohmann::json* section, const std::string& at,
                                          std::string& error) {
    if (!section->is_object()) {
        error = at + ": expected an object";
        return std::nullopt;
    }
    // Fields left out keep these defaults, so an empty object describes a 200 reply with an empty
    // body.
    engine::FakeReply reply = engine::FakeReply::Reply(200, "");
    for (auto it = section->begin(); it != section->end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        std::string place = at + "/" + key;
        // A known key is accepted only with the right type and range; otherwise it falls through
        // to the branch that lists the names. A status of 99 is thus "not a valid value", while a
        // misspelt key is an "unknown field". Integers are range-checked as long long before they
        // are narrowed to int.
        if (key == "datetime" && value.is_string()) {
            reply.body = nlohmann::json{{"datetime", value}}.dump();
        } else if (key == "status" && value.is_number_integer() && value.get<long long>() >= 100 &&
                   value.get<long long>() <= 599) {
            reply.status = value.get<int>();
        } else if (key == "body" && value.is_string()) {
            reply.body = value.get<std::string>();
        } else if (key == "unreachable" && value.is_boolean()) {
            reply.unreachable = value.get<bool>();
        } else if (key == "delaySeconds" && value.is_number() && value.get<double>() >= 0) {
            reply.delaySeconds = value.get<double>();
        } else if (key == "delayFrames" && value.is_number_integer() &&
                   value.get<long long>() >= 0 && value.get<long long>() <= 1000000000) {
            reply.delayFrames = value.get<int>();
        } else if (key == "error" && value.is_string() && !value.get<std::string>().empty()) {
            reply.error = value.get<std::string>();
        } else if (key == "datetime" || key == "status" || key == "body" || key == "unreachable" ||
                   key == "delaySeconds" || key == "delayFrames" || key == "error") {
            error = place + ": " + value.dump() + " is not a valid value";
            return std::nullopt;
        } else {
            error = place + ": unknown field";
            return std::nullopt;
        }
    }
    // Both fields write reply.body, so accepting the pair would silently drop one of them.
    if (section->contains("datetime") && section->contains("body")) {
        error = at + ": give \"datetime\" or \"body\", not both";
        return std::nullopt;
    }
    return reply;
}

}  // namespace

std::optional<std::vector<engine::FakeReply>> WorldTimeReply::FromSection(
    const nlohmann::json* section, std::string& error) {
    // No section at all is not an error: it gives one unreachable reply, which Install then
    // repeats for each request.
    if (!section) return std::vector{engine::FakeReply::Unreachable()};
    const std::string at = std::string("/") + kSection;
    std::vector<engine::FakeReply> replies;
    if (!section->is_array()) {
        auto reply = OneReply(section, at, error);
        if (!reply) return std::nullopt;
        replies.push_back(std::move(*reply));
        return replies;
    }
    // Install computes size() - 1, which would wrap for an empty list, so that list is refused
    // here.
    if (section->empty()) {
        error = at + ": expected at least one reply";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < section->size(); ++i) {
        // The index becomes part of the error's place, as in "/worldTime/1/status" for the second
        // reply.
        auto reply = OneReply(&(*section)[i], at + "/" + std::to_string(i), error);
        if (!reply) return std::nullopt;
        replies.push_back(std::move(*reply));
    }
    return replies;
}

void WorldTimeReply::Install(std::vector<engine::FakeReply> replies) {
    // The count lives behind a shared pointer because the lambda's own captures are const, and so
    // that copies of the responder go on counting together.
    auto asked = std::make_shared<std::size_t>(0);
    engine::Http::SetResponder([replies = std::move(replies),
                                asked](const std::string& url) -> std::optional<engine::FakeReply> {
        if (!IsWorldTimeUrl(url)) return std::nullopt;
        // The turn stops at the last index: with two replies, successive requests get 0, 1, 1, 1.
        std::size_t turn = std::min((*asked)++, replies.size() - 1);
        return replies[turn];
    });
}
