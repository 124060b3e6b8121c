/*
 * Turns a recorded trace into an HTML page, checking the arguments, reading and then writing, and
 * stops at the first failure: status 2 for bad arguments or a trace that cannot be read, 1 when
 * the page cannot be written.
 */
#include <cstdio>
#include <filesystem>

#include "app/commands.h"
#include "app/options.h"
#include "report/html_report.h"
#include "report/trace_reader.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int ReportUsage(std::FILE* to = stderr) {
    std::fprintf(to, "usage: pirouette report TRACE.jsonl --html OUT.html\n");
    return to == stdout ? 0 : 2;
}

}  // namespace

int RunTraceReport(const std::vector<std::string>& args) {
    if (HelpAsked(args)) return ReportUsage(stdout);
    Options options(args);
    auto htmlPath = options.Value("--html");
    if (!options.error().empty() || !htmlPath || options.rest().size() != 1) {
        // Only an options error has a reason to print; a missing --html or a wrong number of
        // traces gets the usage alone.
        if (!options.error().empty())
            std::fprintf(stderr, "pirouette report: %s\n", options.error().c_str());
        return ReportUsage();
    }
    const std::string& tracePath = options.rest().front();
    std::string error;
    auto records = report::ReadTrace(tracePath, error);
    if (!records) {
        std::fprintf(stderr, "pirouette report: %s\n", error.c_str());
        return 2;
    }
    // Only the file name is passed on as the source: `runs/a.jsonl` becomes `a.jsonl`.
    std::string source = std::filesystem::path(tracePath).filename().string();
    if (!report::WriteHtmlReport(*records, source, *htmlPath, error)) {
        std::fprintf(stderr, "pirouette report: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
