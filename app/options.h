#pragma once
// Command-line options of the form --name VALUE and --flag, in any order.
#include <optional>
#include <string>
#include <vector>

// Whether the arguments ask for the usage: "--help" or "-h" anywhere among them.
bool HelpAsked(const std::vector<std::string>& args);

class Options {
  public:
    explicit Options(const std::vector<std::string>& args) : args_(args) {}

    // Takes "--name VALUE" out of the arguments.
    std::optional<std::string> Value(const std::string& name);
    // Takes "--name" out of the arguments.
    bool Flag(const std::string& name);
    // What no Value or Flag call took.
    const std::vector<std::string>& rest() const { return args_; }
    const std::string& error() const { return error_; }

  private:
    std::vector<std::string> args_;
    std::string error_;
};
