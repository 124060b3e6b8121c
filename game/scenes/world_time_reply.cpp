#include "game/scenes/world_time_reply.h"

#include "engine/sim/scenario.h"

void WorldTimeReply::Allow() {
    engine::AllowScenarioSection(kSection);
}

bool WorldTimeReply::IsWorldTimeUrl(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string tail = kPath;
    return path.size() >= tail.size() &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<engine::FakeReply> WorldTimeReply::FromSection(const nlohmann::json* section,
                                                             std::string& error) {
    if (!section) return engine::FakeReply::Unreachable();
    const std::string at = std::string("/") + kSection;
    if (!section->is_object()) {
        error = at + ": expected an object";
        return std::nullopt;
    }
    engine::FakeReply reply = engine::FakeReply::Reply(200, "");
    for (auto it = section->begin(); it != section->end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        std::string place = at + "/" + key;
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
                   value.get<long long>() >= 0 && value.get<long long>() <= 100000) {
            reply.delayFrames = value.get<int>();
        } else if (key == "datetime" || key == "status" || key == "body" || key == "unreachable" ||
                   key == "delaySeconds" || key == "delayFrames") {
            error = place + ": " + value.dump() + " is not a valid value";
            return std::nullopt;
        } else {
            error = place + ": unknown field";
            return std::nullopt;
        }
    }
    if (section->contains("datetime") && section->contains("body")) {
        error = at + ": give \"datetime\" or \"body\", not both";
        return std::nullopt;
    }
    return reply;
}

void WorldTimeReply::Install(const engine::FakeReply& reply) {
    engine::Http::SetResponder([reply](const std::string& url) -> std::optional<engine::FakeReply> {
        if (IsWorldTimeUrl(url)) return reply;
        return std::nullopt;
    });
}
