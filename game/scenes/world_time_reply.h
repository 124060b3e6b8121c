#pragma once
// The world-time service as a headless run sees it: the scenario's "worldTime" section
// says what the service answers, and without one it is unreachable, so runs never depend
// on the network.
//
//     "worldTime": {"datetime": "2021-03-04T05:06:07.123456+02:00"}   a good reply
//     "worldTime": {"status": 503, "body": "busy"}                     any reply
//     "worldTime": {"unreachable": true}                               no reply
// with optional "delaySeconds" and "delayFrames" before the answer shows, and "error" for
// the network's reason when unreachable. A list of such replies answers the requests in
// order (a recording has them so); requests after the list get its last reply.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http.h"

class WorldTimeReply {
  public:
    static constexpr const char* kSection = "worldTime";
    // The service's path; requests to any host ending in it are answered.
    static constexpr const char* kPath = "/api/ip";

    // Lets scenarios carry the section.
    static void Allow();
    // The replies a section describes, in request order; empty with `error` set (a JSON
    // pointer and a reason) when the section is malformed.
    static std::optional<std::vector<engine::FakeReply>> FromSection(const nlohmann::json* section,
                                                                     std::string& error);
    // Answers world-time requests with `replies` from now on.
    static void Install(std::vector<engine::FakeReply> replies);
    static bool IsWorldTimeUrl(const std::string& url);
};
