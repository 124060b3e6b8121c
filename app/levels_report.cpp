// `pirouette levels report`: every level played many times by each player model, headless,
// in parallel worker processes; per level and skill the success rate, coins, tutu size,
// multiplier and seconds.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/levels_commands.h"
#include "app/options.h"
#include "game/scenes/balance.h"
#include "game/scenes/level_loader.h"
#include "game/scenes/level_trial.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int ReportUsage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette levels report [FILES] [--skill careful,casual,expert] "
                 "[--runs N] [--seed N] [--jobs N] [--csv OUT] [--targets]\n");
    return to == stdout ? 0 : 2;
}

// One playthrough to do. Level and skill are indices because a worker inherits the same vectors
// through the fork, so nothing has to be sent to it.
struct Job {
    int level = 0;  // index into the loaded levels
    int skill = 0;  // index into the skills
    int run = 0;
};

// Travels through a pipe as raw bytes, so it must stay trivially copyable: a string or vector
// inside would arrive as pointers into the worker's memory. The job index tells the parent which
// playthrough the outcome belongs to.
struct Result {
    int job = 0;
    TrialOutcome outcome;
};

// Depends on the base and the run but not on level or skill, so run 5 has the same seed for each
// of them and the skills are compared on equal terms. Base 1 gives 1000003 for run 0 and 1000004
// for run 1.
std::uint64_t SeedOf(std::uint64_t base, int run) {
    return base * 1000003u + static_cast<std::uint64_t>(run);
}

// 1, 2, ... from level_NN.json, the build index from bonus_NN.json, else the list position.
int LevelNumber(const std::filesystem::path& file, int position) {
    std::string stem = file.stem().string();
    for (const char* prefix : {"level_", "bonus_"})
        if (stem.rfind(prefix, 0) == 0) {
            // stoi drops leading zeros and stops at the first non-digit, so "level_07" gives 7. A
            // name without a number, such as "level_test", throws and ends up at the list
            // position.
            try {
                return std::stoi(stem.substr(std::string(prefix).size()));
            } catch (...) {
            }
        }
    return position + 1;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped until
        // nothing is left.
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Runs every job, split over `workers` forked processes that send their results back
// through pipes; the engine keeps one world per process, so processes rather than threads.
std::optional<std::vector<Result>> RunJobs(const std::vector<Job>& jobs,
                                           const std::vector<LevelData>& levels,
                                           const std::vector<const AutopilotSkill*>& skills,
                                           std::uint64_t seed, int workers) {
    auto play = [&](int index) {
        const Job& job = jobs[index];
        return Result{
            index, LevelTrial::Play(levels[job.level], *skills[job.skill], SeedOf(seed, job.run))};
    };
    std::vector<Result> results;
    // A single worker plays in this process, without fork or pipes, and its results are already in
    // job order.
    if (workers <= 1) {
        for (int i = 0; i < static_cast<int>(jobs.size()); ++i) results.push_back(play(i));
        return results;
    }
    std::vector<pid_t> children;
    std::vector<pollfd> pipes;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return std::nullopt;
        // Pending stdio text would be copied into the child by the fork and could then be printed
        // twice.
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) return std::nullopt;
        if (pid == 0) {
            close(fds[0]);
            // Jobs are dealt out in turn, which spreads long levels over the workers: of 8 jobs
            // and 3 workers, worker 1 plays 1, 4 and 7.
            for (int i = w; i < static_cast<int>(jobs.size()); i += workers) {
                Result result = play(i);
                if (!WriteAll(fds[1], &result, sizeof result)) _exit(1);
            }
            // _exit ends the child without running the destructors and exit handlers it inherited
            // from the parent.
            _exit(0);
        }
        // The parent must give up its write end before the next fork. While any copy stays open
        // the pipe never reports its end, and the reading loop below would wait forever.
        close(fds[1]);
        children.push_back(pid);
        pipes.push_back({fds[0], POLLIN, 0});
    }
    // A read can end in the middle of a Result, so the bytes are gathered per pipe and cut into
    // results after the pipes are closed.
    std::vector<std::string> buffers(pipes.size());
    std::size_t open = pipes.size();
    // The pipes are emptied before the children are waited for: a worker blocked on a full pipe
    // would never exit.
    while (open > 0) {
        if (poll(pipes.data(), pipes.size(), -1) < 0) return std::nullopt;
        for (std::size_t p = 0; p < pipes.size(); ++p) {
            if (pipes[p].fd < 0 || !(pipes[p].revents & (POLLIN | POLLHUP))) continue;
            char chunk[4096];
            ssize_t n = read(pipes[p].fd, chunk, sizeof chunk);
            if (n > 0) {
                buffers[p].append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            // Nothing more to read, or a read error. poll skips negative descriptors, so the entry
            // can stay in place and the indices still match the buffers.
            close(pipes[p].fd);
            pipes[p].fd = -1;
            --open;
        }
    }
    bool ok = true;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    for (const std::string& buffer : buffers)
        for (std::size_t at = 0; at + sizeof(Result) <= buffer.size(); at += sizeof(Result)) {
            // Copied out byte by byte, since a position in the buffer need not be aligned for a
            // Result.
            Result result;
            std::copy_n(buffer.data() + at, sizeof result, reinterpret_cast<char*>(&result));
            results.push_back(result);
        }
    // The count catches a worker that stopped short, as an incomplete Result at a buffer's end is
    // left out above.
    if (!ok || results.size() != jobs.size()) return std::nullopt;
    return results;
}

}  // namespace

// Returns 2 for bad options, 1 when levels don't load, a worker fails, the CSV can't be written or
// a requested target is missed, and 0 otherwise.
int RunLevelsReport(const std::vector<std::string>& args) {
    if (HelpAsked(args)) return ReportUsage(stdout);
    // 1. Options.
    Options options(args);
    std::string skillList = options.Value("--skill").value_or("careful,casual,expert");
    auto runsText = options.Value("--runs");
    auto seedText = options.Value("--seed");
    auto jobsText = options.Value("--jobs");
    auto csvPath = options.Value("--csv");
    bool targets = options.Flag("--targets");
    if (!options.error().empty()) {
        std::fprintf(stderr, "pirouette levels report: %s\n", options.error().c_str());
        return ReportUsage();
    }
    // hardware_concurrency may answer 0 when it doesn't know; the clamp turns that into one
    // worker, and caps the default at six. --jobs may go beyond that.
    int runs = 20,
        workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    std::uint64_t seed = 1;
    try {
        if (runsText) runs = std::stoi(*runsText);
        if (seedText) seed = std::stoull(*seedText);
        if (jobsText) workers = std::stoi(*jobsText);
    } catch (...) {
        std::fprintf(stderr, "pirouette levels report: --runs, --seed and --jobs take numbers\n");
        return ReportUsage();
    }
    if (runs < 1 || workers < 1) {
        std::fprintf(stderr, "pirouette levels report: --runs and --jobs must be at least 1\n");
        return ReportUsage();
    }
    std::vector<const AutopilotSkill*> skills;
    // Splits at the commas. For "careful,expert" the names start at 0 and 8, then `at` becomes 15,
    // past the size of 14, and the loop ends. The <= means that a trailing comma yields an empty
    // name, which is looked up like the others.
    for (std::size_t at = 0; at <= skillList.size();) {
        std::size_t comma = std::min(skillList.find(',', at), skillList.size());
        std::string name = skillList.substr(at, comma - at);
        const AutopilotSkill* skill = AutopilotSkill::Named(name);
        if (!skill) {
            std::fprintf(stderr,
                         "pirouette levels report: unknown skill \"%s\" (careful, casual, "
                         "expert)\n",
                         name.c_str());
            return 2;
        }
        skills.push_back(skill);
        at = comma + 1;
    }

    // 2. The levels, checked as the game loads them.
    std::vector<std::filesystem::path> files = LevelFilesOrShipped(options.rest());
    if (files.empty()) return 1;
    std::vector<LevelData> levels;
    bool bad = false;
    for (const auto& file : files) {
        std::vector<LevelError> errors;
        if (auto level = LevelLoader::LoadFile(file, errors)) {
            levels.push_back(std::move(*level));
            continue;
        }
        bad = true;
        for (const LevelError& error : errors)
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
    }
    // Stopping on any bad file also keeps `levels` and `files` the same length, which the rows
    // below need to pair them by index.
    if (bad) return 1;

    // 3. Every run of every level by every skill.
    std::vector<Job> jobs;
    // A job's place is (level * skills + skill) * runs + run: with 3 skills and 20 runs, level 1,
    // skill 2, run 5 is job 105.
    for (int l = 0; l < static_cast<int>(levels.size()); ++l)
        for (int s = 0; s < static_cast<int>(skills.size()); ++s)
            for (int r = 0; r < runs; ++r) jobs.push_back({l, s, r});
    workers = std::min<int>(workers, static_cast<int>(jobs.size()));
    auto results = RunJobs(jobs, levels, skills, seed, workers);
    if (!results) {
        std::fprintf(stderr, "pirouette levels report: a worker process failed\n");
        return 1;
    }

    // 4. Summed up per level and skill, printed, written, held against the targets.
    std::vector<std::vector<TrialOutcome>> grouped(levels.size() * skills.size());
    // The results come in worker by worker. Sorting by job makes the order inside a group, and so
    // the summary, independent of the number of workers.
    std::sort(results->begin(), results->end(),
              [](const Result& a, const Result& b) { return a.job < b.job; });
    for (const Result& result : *results) {
        const Job& job = jobs[result.job];
        // One group per level and skill, row by row: level 1, skill 2 of 3 is group 5. The rows
        // are built with the same formula.
        grouped[job.level * skills.size() + job.skill].push_back(result.outcome);
    }
    std::vector<BalanceRow> rows;
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (std::size_t s = 0; s < skills.size(); ++s) {
            BalanceRow row = Balance::Summarize(grouped[l * skills.size() + s]);
            row.file = files[l].filename().string();
            row.name = levels[l].name;
            row.level = LevelNumber(files[l], static_cast<int>(l));
            row.skill = skills[s]->name;
            rows.push_back(row);
        }
    std::fputs(Balance::Table(rows).c_str(), stdout);
    if (csvPath) {
        std::ofstream csv(*csvPath);
        csv << Balance::Csv(rows);
        if (!csv) {
            std::fprintf(stderr, "pirouette levels report: cannot write %s\n", csvPath->c_str());
            return 1;
        }
    }
    // Targets are looked at, and can change the exit status, only when asked for.
    if (!targets) return 0;
    std::vector<std::string> missed = Balance::MissedTargets(rows);
    for (const std::string& miss : missed)
        std::fprintf(stderr, "target missed: %s\n", miss.c_str());
    if (missed.empty()) std::printf("every target holds\n");
    return missed.empty() ? 0 : 1;
}
