// Everything the host shows or writes for the user: debug output, the report
// window, alerts, dialog-manager calls and the host's own notes. The last
// keptReportLines lines are kept (tests read them) and, when echo is on, every
// line is printed to standard error with its kind as prefix, e.g.
// "[debug] importFiles Start!". Nothing here
// ever waits for a user: an alert answers its default button at once.
#ifndef HOSTSIM_REPORTS_H
#define HOSTSIM_REPORTS_H

#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace hostsim {

enum class ReportKind {
    Debug,  // "[debug] "  the host's debug output (DBPrintf)
    Report, // "[report] " a line in the report window (ACAPI_WriteReport)
    Alert,  // "[alert] "  an alert: "<title>: <text>" and " | <detail>" when there is one
    Dialog, // "[dg] "     a dialog-manager call and its arguments
    Host,   // "[host] "   the host's own notes: loading, entry points, caught exceptions
    Script, // "[script] " an error in the driving script
};

const char* reportPrefix(ReportKind kind);

// A day of imports must not fill the memory with report lines.
constexpr std::size_t keptReportLines = 10000;

struct ReportLine {
    ReportKind kind;
    std::string text;
};

class Reports {
public:
    // Null: record only.
    void setEcho(std::FILE* stream);

    // Text as DBPrintf produced it: whole lines are recorded as they end,
    // a last unended part waits for the rest of its line.
    void debugOutput(const std::string& text);
    // Records what is left of an unended debug line.
    void flush();

    void add(ReportKind kind, const std::string& text);

    // The kept tail, oldest first.
    std::vector<ReportLine> lines() const;
    std::vector<std::string> texts(ReportKind kind) const;
    bool contains(ReportKind kind, const std::string& text) const;
    void clear();

private:
    void addLocked(ReportKind kind, const std::string& text);

    mutable std::mutex mutex;
    std::FILE* echo = nullptr;
    std::string pendingDebug;
    std::deque<ReportLine> recorded;
};

} // namespace hostsim

#endif
