/*
 * Finds options by name and removes them from the argument list, so that what remains after the
 * calls is positional or unknown.
 */
#include "app/options.h"

#include <algorithm>

std::optional<std::string> Options::Value(const std::string& name) {
    auto it = std::find(args_.begin(), args_.end(), name);
    if (it == args_.end()) return std::nullopt;
    if (it + 1 == args_.end()) {
        // The name is removed too, so it isn't also reported as an unknown argument.
        error_ = name + " needs a value";
        args_.erase(it);
        return std::nullopt;
    }
    std::string value = *(it + 1);
    args_.erase(it, it + 2);
    return value;
}

bool Options::Flag(const std::string& name) {
    auto it = std::find(args_.begin(), args_.end(), name);
    if (it == args_.end()) return false;
    args_.erase(it);
    return true;
}

bool HelpAsked(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}
