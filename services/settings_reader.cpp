/*
 * Turns JSON sections into Settings, writing what it can read over the values already there.
 * ReadSettings hands the known sections to one Reader, whose methods pass down a place such as
 * "/kit/rewarded/then", so a problem names the exact spot. A problem doesn't end the pass: reading
 * goes on with the next key, and the caller gets the problems in the order they were found. The
 * caller must pass in a Settings that already holds the defaults, since absent keys write nothing.
 */
#include "services/settings_reader.h"

#include <cstdint>
#include <set>

namespace services {
namespace {

class Reader {
  public:
    std::vector<std::string> problems;

    void Problem(const std::string& place, const std::string& reason) {
        problems.push_back(place + ": " + reason);
    }

    // Flags keys outside `known`; false when `json` is not an object at all.
    bool Object(const nlohmann::json& json, const std::string& place,
                const std::set<std::string>& known) {
        if (!json.is_object()) {
            Problem(place, "expected an object, found " + json.dump());
            return false;
        }
        // An unknown key is reported but doesn't fail the object, so the known keys beside it are
        // still read.
        for (const auto& [key, value] : json.items())
            if (!known.count(key)) Problem(place + "/" + key, "unknown key");
        return true;
    }

    void Kit(const nlohmann::json& json, const std::string& place, KitSettings& kit) {
        // This list and the checks below must agree: a key that is read but not listed would take
        // effect and still be reported as unknown.
        if (!Object(json, place,
                    {"readyAfter", "consent", "remote", "uaStream", "rewardItem", "rewarded",
                     "interstitial", "banner"}))
            return;
        // On a const json, operator[] with a missing key is undefined behaviour, so the contains
        // check must stay in front of the lookup, here and in the other readers.
        if (json.contains("readyAfter")) ReadyAfter(json["readyAfter"], place + "/readyAfter", kit);
        if (json.contains("consent")) Consent(json["consent"], place + "/consent", kit);
        if (json.contains("remote")) Remote(json["remote"], place + "/remote", kit);
        if (json.contains("uaStream")) UaStream(json["uaStream"], place + "/uaStream", kit);
        if (json.contains("rewardItem")) RewardItem(json["rewardItem"], place + "/rewardItem", kit);
        if (json.contains("rewarded")) Ads(json["rewarded"], place + "/rewarded", kit.rewarded);
        if (json.contains("interstitial"))
            Ads(json["interstitial"], place + "/interstitial", kit.interstitial);
        if (json.contains("banner")) Ads(json["banner"], place + "/banner", kit.banner);
    }

    // Null and "never" empty the value, which differs from leaving the key out: that keeps the
    // time already set. 0 is accepted, while -1 and the text "2" are problems.
    void ReadyAfter(const nlohmann::json& json, const std::string& place, KitSettings& kit) {
        if (json.is_null() || json == "never")
            kit.readyAfter.reset();
        else if (json.is_number() && json.get<double>() >= 0)
            kit.readyAfter = json.get<double>();
        else
            Problem(place, "expected seconds (0 or more), null or \"never\", found " + json.dump());
    }

    // Takes a name or a whole number. An unknown name, a number out of range and a wrong type all
    // fall through to the one problem at the end, with the consent unchanged.
    void Consent(const nlohmann::json& json, const std::string& place, KitSettings& kit) {
        if (json.is_string()) {
            if (auto status = VeskKit::UserStatusFromName(json.get<std::string>())) {
                kit.consent = *status;
                return;
            }
        } else if (json.is_number_integer()) {
            auto value = json.get<long long>();
            // The number is cast straight to the enum, so this range must follow the enum's values
            // if they change.
            if (value >= 0 && value <= 3) {
                kit.consent = static_cast<VeskKit::UserStatus>(value);
                return;
            }
        }
        Problem(place, "expected NotSet, Applies, DoesNotApply or Unknown (or 0 to 3), found " +
                           json.dump());
    }

    // For example, {"a": 1.5, "b": "x", "c": null, "d": []} stores a as "1.5" and b as "x", skips
    // c silently and reports d.
    void Remote(const nlohmann::json& json, const std::string& place, KitSettings& kit) {
        if (!json.is_object()) {
            Problem(place, "expected an object of remote variables, found " + json.dump());
            return;
        }
        // Cleared only once the value is known to be an object, so a wrong type keeps the old
        // list. From here on the new list replaces the old one, with no merging by name.
        kit.remote.clear();
        for (const auto& [name, value] : json.items()) {
            if (value.is_null()) continue;  // absent, as if not listed
            if (value.is_object() || value.is_array()) {
                Problem(place + "/" + name,
                        "expected a text, number or bool, found " + value.dump());
                continue;
            }
            // Remote variables are texts: a number or bool stands for its JSON spelling.
            std::string text = value.is_string() ? value.get<std::string>() : value.dump();
            kit.remote.emplace_back(name, std::move(text));
        }
    }

    void UaStream(const nlohmann::json& json, const std::string& place, KitSettings& kit) {
        if (!json.is_array()) {
            Problem(place, "expected an array of event names, found " + json.dump());
            return;
        }
        // Gathered aside, then put in place of the whole old list. ["a", 5] reports
        // "/kit/uaStream/1" and leaves just "a"; an empty array is valid and leaves no names, not
        // even the default one.
        std::vector<std::string> names;
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (json[i].is_string())
                names.push_back(json[i].get<std::string>());
            else
                Problem(place + "/" + std::to_string(i), "expected an event name");
        }
        kit.uaStream = std::move(names);
    }

    // Label and amount are checked apart, so a bad one doesn't stop the other from being stored.
    // Only the types are checked: an empty label or an amount of 0 is accepted.
    void RewardItem(const nlohmann::json& json, const std::string& place, KitSettings& kit) {
        if (!Object(json, place, {"label", "amount"})) return;
        if (json.contains("label")) {
            if (json["label"].is_string())
                kit.rewardLabel = json["label"].get<std::string>();
            else
                Problem(place + "/label", "expected a text");
        }
        if (json.contains("amount")) {
            if (Int(json["amount"]))
                kit.rewardAmount = json["amount"].get<int>();
            else
                Problem(place + "/amount", "expected a whole number");
        }
    }

    // A bare array is short for an object with only "outcomes", so ["skip"] and {"outcomes":
    // ["skip"]} give the same plans. The short form has no extra step in its places: the first
    // entry is "/kit/rewarded/0", not "/kit/rewarded/outcomes/0".
    void Ads(const nlohmann::json& json, const std::string& place, AdFormatSettings& ads) {
        if (json.is_array()) {
            Outcomes(json, place, ads);
            return;
        }
        if (!Object(json, place, {"outcomes", "then", "seconds", "unit"})) return;
        if (json.contains("outcomes")) {
            if (json["outcomes"].is_array())
                Outcomes(json["outcomes"], place + "/outcomes", ads);
            else
                Problem(place + "/outcomes", "expected an array of outcomes");
        }
        // Read into the plan already there, so parts that aren't given keep their values.
        if (json.contains("then")) Plan(json["then"], place + "/then", ads.then);
        if (json.contains("seconds")) {
            if (json["seconds"].is_number() && json["seconds"].get<double>() >= 0)
                ads.seconds = json["seconds"].get<double>();
            else
                Problem(place + "/seconds", "expected seconds (0 or more)");
        }
        if (json.contains("unit")) {
            if (json["unit"].is_string())
                ads.unit = json["unit"].get<std::string>();
            else
                Problem(place + "/unit", "expected a text");
        }
    }

    void Outcomes(const nlohmann::json& json, const std::string& place, AdFormatSettings& ads) {
        // The array replaces the old list, and an empty one leaves every request to the `then`
        // plan.
        ads.outcomes.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            // A fresh plan per entry, so a click or time given for one ad doesn't leak into the
            // next.
            AdPlan plan;
            // An entry that cannot be read still takes its turn, with the default plan.
            Plan(json[i], place + "/" + std::to_string(i), plan);
            ads.outcomes.push_back(plan);
        }
    }

    // A bare text is short for an outcome alone: "skip" reads the same as {"outcome": "skip"}. In
    // an object a missing outcome is a problem, yet the other keys still apply: over a default
    // plan, {"clicked": true} gives a clicked ad with the Reward outcome and one problem.
    void Plan(const nlohmann::json& json, const std::string& place, AdPlan& plan) {
        if (json.is_string()) {
            Outcome(json, place, plan);
            return;
        }
        if (!Object(json, place, {"outcome", "clicked", "seconds", "errorCode"})) return;
        if (json.contains("outcome"))
            Outcome(json["outcome"], place + "/outcome", plan);
        else
            Problem(place, "missing \"outcome\"");
        if (json.contains("clicked")) {
            if (json["clicked"].is_boolean())
                plan.clicked = json["clicked"].get<bool>();
            else
                Problem(place + "/clicked", "expected true or false");
        }
        // Set only when given, because an empty value means the format's default time, while 0 is
        // a time of its own.
        if (json.contains("seconds")) {
            if (json["seconds"].is_number() && json["seconds"].get<double>() >= 0)
                plan.seconds = json["seconds"].get<double>();
            else
                Problem(place + "/seconds", "expected seconds (0 or more)");
        }
        if (json.contains("errorCode")) {
            if (Int(json["errorCode"]))
                plan.errorCode = json["errorCode"].get<int>();
            else
                Problem(place + "/errorCode", "expected a whole number");
        }
    }

    // Checks for a text itself because it also gets the raw "outcome" value of an object, which
    // may be of any type. An unknown name and a wrong type end in the same problem, and
    // plan.outcome keeps its value.
    void Outcome(const nlohmann::json& json, const std::string& place, AdPlan& plan) {
        if (json.is_string())
            if (auto outcome = AdOutcomeFromName(json.get<std::string>())) {
                plan.outcome = *outcome;
                return;
            }
        Problem(place, "expected reward, skip, fail or nofill, found " + json.dump());
    }

    void FacebookSection(const nlohmann::json& json, const std::string& place,
                         FacebookSettings& fb) {
        if (!Object(json, place, {"init"})) return;
        if (!json.contains("init")) return;
        const auto& init = json["init"];
        // Matches against the names from FacebookInitName, so the spellings live in one place. A
        // new enum value can't be read until it joins this list.
        for (FacebookInit value :
             {FacebookInit::Succeed, FacebookInit::Fail, FacebookInit::AlreadyInitialized})
            if (init.is_string() && init.get<std::string>() == FacebookInitName(value)) {
                fb.init = value;
                return;
            }
        Problem(place + "/init", "expected ok, fail or already, found " + init.dump());
    }

    void FirebaseSection(const nlohmann::json& json, const std::string& place,
                         FirebaseSettings& fire) {
        if (!Object(json, place, {"available", "status"})) return;
        if (json.contains("available")) {
            if (json["available"].is_boolean())
                fire.status = json["available"].get<bool>()
                                  ? Firebase::DependencyStatus::Available
                                  : Firebase::DependencyStatus::UnavailableOther;
            else
                Problem(place + "/available", "expected true or false");
        }
        // Read after "available", so a good status wins: {"available": true, "status":
        // "UnavailableOther"} ends as UnavailableOther. With an unknown name, whatever "available"
        // set stays.
        if (json.contains("status")) {
            const auto& status = json["status"];
            auto named = status.is_string()
                             ? Firebase::DependencyStatusFromName(status.get<std::string>())
                             : std::nullopt;
            if (named)
                fire.status = *named;
            else
                Problem(place + "/status",
                        "expected a dependency status name such as "
                        "Available or UnavailableOther, found " +
                            status.dump());
        }
    }

  private:
    static bool Int(const nlohmann::json& json) {
        // The parser keeps 2.0 as a floating-point number, so it is refused just like 2.5.
        if (!json.is_number_integer()) return false;
        auto value = json.get<long long>();
        return value >= INT32_MIN && value <= INT32_MAX;
    }
};

}  // namespace

// The scenario registration and the file check both take their names from here, so a section added
// to ReadSettings must be listed too, or a settings file that uses it gets an unknown-section
// problem.
const std::vector<std::string>& SettingsSections() {
    static const std::vector<std::string> names{"kit", "facebook", "firebase"};
    return names;
}

// Sections with other names are passed over without a problem, and an absent section leaves its
// part of the settings as it was.
std::vector<std::string> ReadSettings(const nlohmann::json& sections, Settings& settings) {
    Reader reader;
    if (!sections.is_object()) {
        // The JSON pointer to a whole document is the empty string, so this problem starts with ":
        // ".
        reader.Problem("", "expected an object of sections, found " + sections.dump());
        return reader.problems;
    }
    if (sections.contains("kit")) reader.Kit(sections["kit"], "/kit", settings.kit);
    if (sections.contains("facebook"))
        reader.FacebookSection(sections["facebook"], "/facebook", settings.facebook);
    if (sections.contains("firebase"))
        reader.FirebaseSection(sections["firebase"], "/firebase", settings.firebase);
    return reader.problems;
}

}  // namespace services
