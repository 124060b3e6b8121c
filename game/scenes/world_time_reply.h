#pragma once
// The world-time service as a headless run sees it: the scenario's "worldTime" section
// says what the service answers, and without one it is unreachable, so runs never depend
// on the network.
//
//     "worldTime": {"datetime": "2021-03-04T05:06:07.123456+02:00"}   a good reply
//     "worldTime": {"status": 503, "body": "busy"}                     any reply
//     "worldTime": {"unreachable": true}                               no reply
// with optional "delaySeconds" and "delayFrames" before the answer shows.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/http.h"

class WorldTimeReply {
  public:
    static constexpr const char* kSection = "worldTime";
    // The service's path; requests to any host ending in it are answered.
    static constexpr const char* kPath = "/api/ip";

    // Lets scenarios carry the section.
    static void Allow();
    // The reply a section describes; empty with `error` set (a JSON pointer and a reason)
    // when the section is malformed.
    static std::optional<engine::FakeReply> FromSection(const nlohmann::json* section,
                                                        std::string& error);
    // Answers world-time requests with `reply` from now on.
    static void Install(const engine::FakeReply& reply);
    static bool IsWorldTimeUrl(const std::string& url);
};
