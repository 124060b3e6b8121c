// `pirouette prefs`: inspect and edit saved progress in the player's store file.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefValue;

constexpr const char* kUsage =
    "usage: pirouette prefs list [--data-dir DIR]\n"
    "       pirouette prefs get KEY [--data-dir DIR]\n"
    "       pirouette prefs set KEY (--int N | --float X | --text S) [--data-dir DIR]\n"
    "       pirouette prefs delete KEY [--data-dir DIR]\n";

// Usage mistakes end with 2, which keeps them apart from the 1 of a missing key or a store that
// fails.
int UsageError(const std::string& reason) {
    std::fprintf(stderr, "pirouette prefs: %s\n%s", reason.c_str(), kUsage);
    return 2;
}

struct Request {
    std::string action;
    std::string key;
    bool hasKey = false;
    // Parse lets this through only for `set`, and there it is certain to be filled.
    std::optional<PrefValue> value;
    std::optional<std::filesystem::path> dataDir;
};

template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    // from_chars takes no leading blank or plus sign and reports overflow, and the end check
    // refuses leftovers: "12x" stops at the x, so nothing is returned.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// JSON-quoted, so blanks, tabs and line breaks inside a text stay visible.
std::string Quoted(const std::string& text) {
    // The replace handler puts a substitution character in place of invalid UTF-8, where the
    // default handler would throw on a damaged text.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Shown(const PrefValue& value, bool quoteText) {
    if (auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (auto* real = std::get_if<float>(&value)) {
        // to_chars gives the shortest form that reads back as the same float, so 0.1f shows as
        // 0.1; 32 characters are ample for it.
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return std::string(buffer, result.ptr);
    }
    auto& text = std::get<std::string>(value);
    return quoteText ? Quoted(text) : text;
}

// Reads the arguments; on a usage error returns the exit status to end with.
std::optional<int> Parse(const std::vector<std::string>& args, Request& request) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool valueOption = arg == "--int" || arg == "--float" || arg == "--text";
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--data-dir" || valueOption) {
            if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
            // The next argument is taken whatever it looks like, so `--int -5` and `--text --help`
            // give values and not options.
            const std::string& given = args[++i];
            if (arg == "--data-dir") {
                if (given.empty()) return UsageError("--data-dir needs a folder");
                request.dataDir = given;
                continue;
            }
            // A second value is refused even when it repeats the same option, while a repeated
            // --data-dir just replaces the earlier one.
            if (request.value) return UsageError("give one of --int, --float or --text");
            if (arg == "--int") {
                auto number = ParseWhole<int>(given);
                if (!number) return UsageError("--int needs a whole number, not \"" + given + "\"");
                request.value = *number;
            } else if (arg == "--float") {
                auto real = ParseWhole<float>(given);
                if (!real) return UsageError("--float needs a number, not \"" + given + "\"");
                request.value = *real;
            } else {
                request.value = given;
            }
            continue;
        }
        // A lone "-" passes as a positional argument, being one character long.
        if (arg.size() > 1 && arg[0] == '-') return UsageError("unknown option " + arg);
        positional.push_back(arg);
    }
    if (positional.empty()) return UsageError("missing the action");
    request.action = positional[0];
    bool wantsKey =
        request.action == "get" || request.action == "set" || request.action == "delete";
    if (request.action != "list" && !wantsKey)
        return UsageError("unknown action \"" + request.action + "\"");
    // The action counts as one: `get a b` makes three against a limit of two and is refused naming
    // b, and `list a` makes two against one.
    if (positional.size() > (wantsKey ? 2u : 1u))
        return UsageError("unexpected argument \"" + positional.back() + "\"");
    if (wantsKey) {
        if (positional.size() < 2) return UsageError(request.action + " needs a KEY");
        request.key = positional[1];
        request.hasKey = true;
        if (request.key.empty()) return UsageError("KEY must not be empty");
    }
    if (request.action == "set" && !request.value)
        return UsageError("set needs --int N, --float X or --text S");
    if (request.action != "set" && request.value)
        return UsageError("--int, --float and --text go with set only");
    return std::nullopt;
}

}  // namespace

int RunPrefs(const std::vector<std::string>& args) {
    Request request;
    // --help also ends here, with status 0, so a status being present does not mean failure.
    if (auto status = Parse(args, request)) return *status;

    // `list` and `get` take the read-only path through the file below; `set` and `delete` open the
    // store for writing.
    bool reading = request.action == "list" || request.action == "get";
    if (request.dataDir) engine::App::SetDataDir(*request.dataDir);
    // Reading a store that was never written shows it empty, without creating anything.
    std::filesystem::path file =
        (request.dataDir && reading ? *request.dataDir : engine::App::persistentDataPath()) /
        PlayerPrefs::kFileName;
    // An absent store counts as an empty one: list prints nothing and succeeds, while get fails as
    // it does for any unknown key.
    if (reading && !std::filesystem::exists(file)) {
        if (request.action == "list") return 0;
        std::fprintf(stderr, "pirouette prefs: no key \"%s\" in %s\n", request.key.c_str(),
                     file.c_str());
        return 1;
    }

    std::string error;
    // Reading never changes the file, so a store in a read-only folder can still be read.
    auto store = reading ? engine::SqlitePrefsStore::OpenToRead(file, &error)
                         : engine::SqlitePrefsStore::Open(file, &error);
    if (!store) {
        std::fprintf(stderr, "pirouette prefs: %s\n", error.c_str());
        return 1;
    }
    // Taken before the move, which leaves `store` empty; the write error is read through this
    // reference later.
    const engine::SqlitePrefsStore& opened = *store;
    PlayerPrefs::Use(std::move(store));

    int status = 0;
    if (request.action == "list") {
        for (auto& entry : PlayerPrefs::Entries())
            std::printf("%s\t%s\t%s\n", Quoted(entry.key).c_str(),
                        std::string(engine::PrefKindName(engine::KindOf(entry.value))).c_str(),
                        Shown(entry.value, true).c_str());
    } else if (request.action == "get") {
        // Text goes out raw and by length, so a zero byte inside it does not cut it short as %s
        // would.
        if (auto value = PlayerPrefs::Get(request.key)) {
            std::string shown = Shown(*value, false);
            std::fwrite(shown.data(), 1, shown.size(), stdout);
            std::fputc('\n', stdout);
        } else {
            std::fprintf(stderr, "pirouette prefs: no key \"%s\" in %s\n", request.key.c_str(),
                         file.c_str());
            status = 1;
        }
    } else {
        // The store's own log line speaks of a game session; the command says it once here.
        engine::LogCapture quiet;
        // Delete is tested first because its request carries no value; past it the action is
        // `set`, so `*request.value` is filled.
        if (request.action == "delete")
            PlayerPrefs::DeleteKey(request.key);
        else if (auto* number = std::get_if<int>(&*request.value))
            PlayerPrefs::SetInt(request.key, *number);
        else if (auto* real = std::get_if<float>(&*request.value))
            PlayerPrefs::SetFloat(request.key, *real);
        else
            PlayerPrefs::SetString(request.key, std::get<std::string>(*request.value));
        // A failed write is noticed here only through the store's error text, which has to be read
        // before the store is detached below.
        if (!opened.lastWriteError().empty()) {
            std::fprintf(stderr, "pirouette prefs: %s; nothing was changed\n",
                         opened.lastWriteError().c_str());
            status = 1;
        }
    }
    // `opened` must not be used past this point, as PlayerPrefs lets go of the store.
    PlayerPrefs::Use(nullptr);
    return status;
}
